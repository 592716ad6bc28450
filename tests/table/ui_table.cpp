// The main window: its controls and menus as built, the game's buttons under the mouse, the pop-up menu,
// the presses that toggle the analysis view, and the exit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "support/case_print.h"
#include "support/seams.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

// A twip is 1/1440 inch, which makes 15 twips a pixel at 96 dots per inch. The result is rounded
// to the nearest pixel, not cut off: 729 twips are 48.6 and give 49, while 500 are 33.3 and give
// 33. Expected places and sizes in these tests go through this one function.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }
QPoint PxPoint(int left, int top) { return {Px(left), Px(top)}; }

QString Name(const char* base, int k) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(k); }

// A group box keeps its caption as a title, so it needs a branch of its own. QAbstractButton
// covers push buttons, check boxes and radio buttons. Another kind of widget gives a text that no
// row expects, so a control of the wrong type fails instead of passing with an empty caption.
QString Caption(QWidget* w) {
  if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  return QStringLiteral("<no caption>");
}

// ---- The window as built ----

struct ControlRow {
  // One expected control. The place is relative to the parent, as QWidget::pos() reports it, so a
  // control inside a frame counts from the corner of the frame and not of the table.
  QString name;
  const char* parent;  // a frame's name, or nullptr for the table itself
  const char* caption;  // nullptr: not checked
  const char* tip;      // nullptr: not checked
  int left, top, width, height;  // twips; width -1: only the place is given
  bool shown;
  bool enabled;
};

constexpr const char* kPileTip = "Click the card to use it to replace a card in your Stack";
constexpr const char* kSmackTip = "Press this button to swap the positions of 2 cards in your opponent's Stack";
constexpr const char* kTakeTip = "Press this button to take a card from your opponent's Stack, and swap it for 1 of yours";

// "5", "10", ..., "100": the caption of range label k as built.
const char* RangeCaption(int k) {
  // The rows keep plain `const char*` captions, so the strings must outlive this call. The static
  // vector is built once and never changed, which keeps the returned pointers valid. Index 0 stays
  // empty because the labels count from 1.
  static const std::vector<std::string> captions = [] {
    std::vector<std::string> c(21);
    for (int i = 1; i <= 20; ++i) c[static_cast<size_t>(i)] = std::to_string(5 * i);
    return c;
  }();
  return captions[static_cast<size_t>(k)].c_str();
}

// Builds the expected table in three parts: the single controls, the numbered labels of the 20
// slots, and the notices. cmdNew and cmdQuit share one place and size, and only cmdNew is shown at
// the start. chkPlacem and chkRandom have the table as parent although they stand over the Play
// Options frame, so their places are in table coordinates.
std::vector<ControlRow> ControlRows() {
  std::vector<ControlRow> rows = {
      {"frmPlayOptions", nullptr, "Play Options", nullptr, 240, 15, 1695, 1980, true, true},
      {"chkStackem", "frmPlayOptions", "&Stackem", "Check to play with 20 cards in a Stack instead of 10", 120, 240,
       -1, -1, true, true},
      {"chkBackem", "frmPlayOptions", "&Backem", "Check to allow Stacks in descending order", 120, 480, -1, -1, true,
       true},
      {"chkSwitchem", "frmPlayOptions", "S&witchem",
       "Check to swap the positions of 2 of the cards in your Stack before play starts", 120, 960, -1, -1, true, true},
      {"chkSmackem", "frmPlayOptions", "S&mackem",
       "Check to let you swap the positions of 2 of the cards in your opponent's Stack during the game", 120, 1200, -1,
       -1, true, true},
      {"chkTakem", "frmPlayOptions", "&Takem",
       "Check to let you take a card from your opponent's Stack, in exchange for 1 of your cards, during the game", 120,
       1440, -1, -1, true, true},
      {"chkPlacem", nullptr, "&Placem", "Check to place your cards in your Stack instead of having them dealt to you",
       360, 729, -1, -1, true, true},
      {"chkRandom", nullptr, "&Random", "Check to play with a randomly selected set of Play Options", 360, 1699, -1, -1,
       true, true},
      {"frmOpponent", nullptr, "&Opponent", nullptr, 240, 2007, 1695, 778, true, true},
      {"optVsComputer", "frmOpponent", "Computer", "Click to play vs computer opponent", 120, 240, -1, -1, true, true},
      {"optVsHuman", "frmOpponent", "Human", "Click to play vs human opponent", 120, 480, -1, -1, true, true},
      {"cmdSetupRemoteOpponent", "frmOpponent", "S&etup",
       "Click here to set up a connection with your opponent over the internet", 1050, 500, 615, 255, false, true},
      {"frmFastMode", nullptr, "&Fast Mode", nullptr, 240, 2807, 1695, 540, true, true},
      {"optFastModeOn", "frmFastMode", "On", "Click to complete a move by clicking on 2 cards", 120, 240, -1, -1, true,
       true},
      {"optFastModeOff", "frmFastMode", "Off", "Click to confirm your move after clicking on 2 cards", 840, 240, -1, -1,
       true, true},
      {"frmLearnMode", nullptr, "&Learn Mode", nullptr, 240, 3361, 1695, 540, true, true},
      {"optLearnModeOn", "frmLearnMode", "On", "Click to learn how to play by watching how your oppoent plays", 120,
       240, -1, -1, true, true},
      {"optLearnModeOff", "frmLearnMode", "Off", "Click to turn Learn Mode off", 840, 240, -1, -1, true, true},
      {"cmdNew", nullptr, "Start &New Game", "Press this button to start a new game", 240, 3960, 1695, 375, true, true},
      {"cmdQuit", nullptr, "&Quit This Game",
       "Press this button to quit the current game and select play options for a new game", 240, 3960, 1695, 375,
       false, false},
      {"lblStackTitleA", nullptr, "Your Stack", nullptr, 2640, 240, 855, 495, true, true},
      {"lblStackTitleB", nullptr, "Computer's Stack", nullptr, 7440, 240, 1335, 495, true, true},
      {"lblDiscard", nullptr, "Discard Pile", kPileTip, 4680, 480, 1815, 615, true, true},
      {"lblDiscardPile", nullptr, "", kPileTip, 4920, 720, 1335, 375, true, false},
      {"lblDraw", nullptr, "Draw Pile", kPileTip, 4680, 1200, 1815, 615, true, true},
      {"lblDrawPile", nullptr, "", kPileTip, 4920, 1440, 1335, 375, true, false},
      {"lblMoveCountA", nullptr, "", "This is the number of moves you have made in the current game", 4560, 2040, 255,
       255, true, true},
      {"lblMoveCount", nullptr, "- Move Count -",
       "This shows the number of moves each player has made in the current game", 4920, 2040, 1335, 255, false, true},
      {"lblMoveCountB", nullptr, "", "This is the number of moves your opponent has made in the current game", 6360,
       2040, 255, 255, true, true},
      {"cmdSetupSmackemA", nullptr, "Smackem", kSmackTip, 4200, 3600, 1215, 375, false, true},
      {"cmdSetupSmackemB", nullptr, "Smackem", kSmackTip, 5760, 3600, 1215, 375, false, true},
      {"cmdSetupTakemA", nullptr, "Takem", kTakeTip, 4200, 3960, 1215, 375, false, true},
      {"cmdSetupTakemB", nullptr, "Takem", kTakeTip, 5760, 3960, 1215, 375, false, true},
  };
  for (int k = 1; k <= 20; ++k) {
    // The slots are 360 twips apart, 24 pixels, while a card is 375 high, 25 pixels, so
    // neighbouring cards overlap by one pixel line. Slot 10 starts at 720 + 3240 = 3960. Slots 11
    // to 20 exist from the start but are hidden until they are needed for a Stack of 20.
    const int top = 360 * (k - 1);
    // Three range labels on the computer's side are wider and start further left, yet end at the
    // same pixel as the others: 6675 twips is pixel 445 and 445 + 49 = 494, and 6800 twips is
    // pixel 453 and 453 + 41 = 494.
    const bool wide = k == 1 || k == 10 || k == 20;
    const char* range = RangeCaption(k);
    rows.push_back({Name("lblCardA", k), nullptr, "", nullptr, 2400, 720 + top, 1335, 375, k <= 10, false});
    rows.push_back({Name("lblCardB", k), nullptr, "", nullptr, 7440, 720 + top, 1335, 375, k <= 10, false});
    rows.push_back({Name("lblRangeA", k), nullptr, range, nullptr, 3728, 840 + top, 615, 255, false, true});
    rows.push_back(
        {Name("lblRangeB", k), nullptr, range, nullptr, wide ? 6675 : 6800, 840 + top, wide ? 735 : 615, 255, false, true});
    rows.push_back({Name("lblGoodBad", k), nullptr, "", nullptr, 8820, 840 + top, 255, 255, false, true});
  }
  // The notices share their top, their height and the hidden start, so a row gives only what
  // differs. A null caption means that the text is not checked here.
  struct Notice {
    const char* name;
    int left, width;
    const char* caption;
  };
  const Notice notices[] = {
      {"cmdPlayA", 4200, 1935, "Click here to complete your move"},
      {"cmdPlayB", 5040, 1935, "Click here to complete your opponent's move"},
      {"cmdCTakesDiscard", 4800, 2175, "Computer will take the      Discard Pile card.    Click here to continue."},
      {"cmdCTakesDraw", 4800, 2175, "Computer will take the      Draw Pile card.    Click here to continue."},
      {"cmdCTakesNothing", 4800, 2175, "Computer doesn't want either card.    Click here to continue."},
      {"cmdBackemC", 4680, 2295, "Computer will reverse its direction.  Click here to continue."},
      {"cmdPlacemA", 4200, 2295, nullptr},
      {"cmdPlacemB", 4800, 2175, "Opponent will take the Draw Pile Card.  Click here to continue."},
      {"cmdPlacemC", 4800, 2175, "Computer will take the Draw Pile card.  Click here to continue."},
      {"cmdSwitchemA", 4200, 2295, nullptr},
      {"cmdSwitchemB", 4680, 2295, nullptr},
      {"cmdSwitchemC", 4560, 2415, "Computer will swap the positions of 2 of its cards.  Click here to continue."},
      {"cmdSmackemA", 4200, 2535, nullptr},
      {"cmdSmackemB", 4440, 2535, "Opponent will swap the positions of 2 of your cards.  Click here to continue."},
      {"cmdSmackemC", 4200, 2775, "Computer will swap the positions of 2 cards in your stack.  Click here to continue."},
      {"cmdTakemA", 4200, 2535, nullptr},
      {"cmdTakemB", 4440, 2535, "Opponent will swap 1 of your cards for 1 of his.  Click here to continue."},
      {"cmdTakemC", 4440, 2535, "Computer will swap one of its cards for one of yours.  Click here to continue."},
      {"cmdAWins", 4200, 1815, "    You win.    Click here to continue."},
      {"cmdBWins", 5160, 1815, "Opponent wins.  Click here to continue."},
      {"cmdCWins", 5040, 1935, "Computer wins.  Click here to continue."},
      {"cmdBothWin", 4560, 1815, "Game ends in a tie.  Click here to continue."},
      {"cmdClickHere", 4200, 1335, "Click here to continue."},
      {"cmdInvitationRejected", 4200, 1935, "Invitation rejected.  Click here to continue."},
      {"cmdQuitReceived", 4200, 1935, "Opponent has quit the game.  Click here to continue."},
      {"cmdExitReceived", 4200, 2175, "Opponent has exited the program.  Click here to continue."},
  };
  int index = 0;
  for (const Notice& n : notices) {
    // The test goes by position: entries 0 to 21 start disabled, and cmdClickHere at index 22 is
    // the first that starts enabled. A notice added to or removed from the list above the last
    // four shifts them, and the 22 has to change with it.
    const bool remote = index++ >= 22;  // the last four start enabled
    rows.push_back({QLatin1String(n.name), nullptr, n.caption, nullptr, n.left, 2640, n.width, 855, false, remote});
  }
  return rows;
}

// Looks up each control by its object name and compares it with its row. A missing control ends
// the test at once, because the checks after it would use a null pointer. The trace adds the
// control's name to a failure, which would otherwise give only the line in the loop.
TEST(TableWindow, EveryControlStandsAsBuilt) {
  GameFixture f(nullptr, false);
  frmGame& w = f.w();
  for (const ControlRow& row : ControlRows()) {
    SCOPED_TRACE(row.name.toStdString());
    QWidget* c = FindWidget(&w, row.name);
    ASSERT_NE(c, nullptr);
    QWidget* parent = row.parent ? FindWidget(&w, QLatin1String(row.parent)) : w.centralWidget();
    EXPECT_EQ(c->parentWidget(), parent);
    if (row.caption) {
      EXPECT_EQ(Caption(c), QString::fromUtf8(row.caption));
    }
    if (row.tip) {
      EXPECT_EQ(c->toolTip(), QString::fromUtf8(row.tip));
    }
    EXPECT_EQ(c->pos(), PxPoint(row.left, row.top));
    if (row.width >= 0) {
      EXPECT_EQ(c->size(), QSize(Px(row.width), Px(row.height)));
    }
    // isHidden() tells whether the control itself is hidden. isVisible() would also be false for a
    // shown control whose window or frame is not on the screen, so it could not tell the two kinds
    // of row apart.
    EXPECT_EQ(!c->isHidden(), row.shown);
    EXPECT_EQ(c->isEnabled(), row.enabled);
  }
}

// Checks the starting state that the row table has no columns for: ticks, fonts, alignment and
// word wrap. These are also the defaults behind the expected ticks in the Options menu further
// down.
TEST(TableWindow, BoxesButtonsAndCardLabelsStartAsBuilt) {
  GameFixture f(nullptr, false);
  frmGame& w = f.w();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tumbrelvane"));
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  for (QCheckBox* box : {w.chkStackem, w.chkBackem, w.chkPlacem, w.chkSwitchem, w.chkSmackem, w.chkTakem, w.chkRandom})
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_TRUE(w.optVsComputer->isChecked());
  EXPECT_FALSE(w.optVsHuman->isChecked());
  EXPECT_TRUE(w.optFastModeOn->isChecked());
  EXPECT_FALSE(w.optFastModeOff->isChecked());
  EXPECT_FALSE(w.optLearnModeOn->isChecked());
  EXPECT_TRUE(w.optLearnModeOff->isChecked());
  EXPECT_TRUE(w.cmdNew->isDefault());
  EXPECT_TRUE(w.StatusBar1->isHidden());

  std::vector<CardLabel*> cards = {w.lblDiscardPile, w.lblDrawPile};
  for (int k = 1; k <= 20; ++k) cards.insert(cards.end(), {w.lblCardA[k], w.lblCardB[k]});
  for (CardLabel* card : cards) {
    SCOPED_TRACE(card->objectName().toStdString());
    EXPECT_TRUE(card->font().bold());
    EXPECT_EQ(card->font().pointSize(), 12);
    // The mask drops the vertical part of the alignment, so the comparison does not depend on how
    // the text is placed between top and bottom.
    EXPECT_EQ(card->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(card->SelectionMark(), 0);
  }
  for (QPushButton* result : {static_cast<QPushButton*>(w.cmdAWins), static_cast<QPushButton*>(w.cmdBWins),
                              static_cast<QPushButton*>(w.cmdCWins), static_cast<QPushButton*>(w.cmdBothWin)}) {
    EXPECT_TRUE(result->font().bold());
    EXPECT_DOUBLE_EQ(result->font().pointSizeF(), 9.75);
  }
  struct Aligned {
    QLabel* label;
    Qt::Alignment horizontal;
  };
  for (const Aligned& a : {Aligned{w.lblStackTitleA, Qt::AlignHCenter}, Aligned{w.lblStackTitleB, Qt::AlignHCenter},
                           Aligned{w.lblDiscard, Qt::AlignHCenter}, Aligned{w.lblDraw, Qt::AlignHCenter},
                           Aligned{w.lblMoveCount, Qt::AlignHCenter}, Aligned{w.lblMoveCountA, Qt::AlignRight},
                           Aligned{w.lblRangeB[5], Qt::AlignRight}, Aligned{w.lblGoodBad[5], Qt::AlignHCenter}})
    EXPECT_EQ(a.label->alignment() & Qt::AlignHorizontal_Mask, a.horizontal) << a.label->objectName().toStdString();
  EXPECT_TRUE(w.lblStackTitleA->wordWrap());
  EXPECT_TRUE(w.lblStackTitleB->wordWrap());
}

// Measures the text of each card value from 1 to 100 in the card's own font. contentsRect() leaves
// out the label's border, so a text that would run into the border fails too.
TEST(TableWindow, CardTextsFitTheCardLabels) {
  GameFixture f;
  frmGame& w = f.w();
  const QFontMetrics card(w.lblCardA[1]->font());
  const int inside = w.lblCardA[1]->contentsRect().width();
  for (int v = 1; v <= 100; ++v) EXPECT_LE(card.horizontalAdvance(w.Text(v)), inside) << v;
}

// A frame's line runs round its whole size with the caption in the top line; every control inside it,
// and the two boxes that stand over the Play Options frame, stay clear of the line.
TEST(TableWindow, FramesRunRoundTheirWholeSizeClearOfTheirControls) {
  GameFixture f;
  frmGame& w = f.w();
  w.optVsHuman->setChecked(true);  // shows the Setup button
  // QGroupBox fills its style option in a protected method, so the lambda builds an equal one by
  // hand. The caption, its alignment and both sub-controls are set because the style uses them to
  // place the frame line. Without them the rectangles could differ from what the box paints.
  const auto frameOf = [](QGroupBox* box, QStyle::SubControl part) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, part, box);
  };
  for (QGroupBox* box : {w.frmPlayOptions, w.frmOpponent, w.frmFastMode, w.frmLearnMode}) {
    SCOPED_TRACE(box->objectName().toStdString());
    const QRect line = frameOf(box, QStyle::SC_GroupBoxFrame);
    const QRect caption = frameOf(box, QStyle::SC_GroupBoxLabel);
    // QRect::right() and bottom() give the last pixel inside, hence the width and height minus 1.
    // The two caption checks together say that the caption begins above the line and ends below
    // it, so the line meets the text and does not pass over or under it.
    EXPECT_EQ(line.left(), 0);
    EXPECT_EQ(line.right(), box->width() - 1);
    EXPECT_EQ(line.bottom(), box->height() - 1);
    EXPECT_GE(caption.top(), 0);
    EXPECT_LT(caption.top(), line.top()) << "the caption stands in the top line";
    EXPECT_GT(caption.bottom(), line.top());
    const QRect inside = line.adjusted(2, 2, -2, -2);  // an etched line is two pixels wide
    // Takes direct children only, because geometry() is relative to the parent and deeper widgets
    // would be measured from another origin. Hidden controls are skipped. The Setup button is
    // among those checked because the switch to a human opponent has shown it.
    for (QWidget* c : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (c->isHidden()) continue;
      EXPECT_TRUE(inside.contains(c->geometry())) << c->objectName().toStdString();
      EXPECT_FALSE(caption.intersects(c->geometry())) << c->objectName().toStdString();
    }
  }
  // The two boxes belong to the table and not to the frame, so the loop above does not reach them.
  // The frame's inner rectangle is moved by the frame's own position to bring both sides into
  // table coordinates.
  const QRect options = w.frmPlayOptions->geometry();
  const QRect inside = frameOf(w.frmPlayOptions, QStyle::SC_GroupBoxFrame).translated(options.topLeft()).adjusted(2, 2, -2, -2);
  for (QCheckBox* box : {w.chkPlacem, w.chkRandom}) EXPECT_TRUE(inside.contains(box->geometry())) << box->objectName().toStdString();
}

TEST(TableWindow, NoticeCaptionsFitTheirButtons) {
  GameFixture f;
  frmGame& w = f.w();
  std::vector<NoticeButton*> notices = GameNoticeButtons(w);
  notices.insert(notices.end(), {w.cmdClickHere, w.cmdInvitationRejected, w.cmdQuitReceived, w.cmdExitReceived});
  for (NoticeButton* b : notices) {
    if (b->text().isEmpty()) continue;
    SCOPED_TRACE(b->objectName().toStdString());
    // The caption is split by NoticeLines, joined with line breaks and measured with word wrap in
    // the area it is meant for. boundingRect() may return a rectangle larger than the one it was
    // given, and that is how a caption with too many lines, or a word too wide, shows up here.
    const QRect area = b->CaptionArea();
    const QRect text = QFontMetrics(b->CaptionFont()).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap,
                                                            NoticeLines(b->text()).join(QLatin1Char('\n')));
    EXPECT_TRUE(area.contains(text)) << "text " << text.height() << " px high in " << area.height();
  }
}

// Under a frame of known size the window measures its twips with title bar and borders, in both
// layouts, and follows a frame that the desktop reports other than expected once the window is shown.
TEST(TableWindow, OuterSizeIncludesTheFrame) {
  GameFixture f(nullptr, false);
  // The margins are 4 + 4 = 8 pixels across and 23 + 4 = 27 down. They are set before the test
  // calls Form_Load itself, so the first sizing already has them. The outer size of 9105 by 5235
  // twips is 607 by 349 pixels, which leaves 599 by 322 for the window without its frame.
  f.frame.margins = QMargins(4, 23, 4, 4);
  frmGame& w = f.w();
  w.Form_Load();
  EXPECT_EQ(w.size(), QSize(Px(9105) - 8, Px(5235) - 27));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  w.chkStackem->setChecked(true);
  // The tall layout has two heights: 8580 twips, 572 pixels, on a screen less than 601 pixels
  // high, and 8825 twips, 588 pixels, on others. The test asks the screen it runs on, so it checks
  // the branch that applies there and not both.
  const int tall = w.screen()->geometry().height() < 601 ? 8580 : 8825;
  EXPECT_EQ(w.size(), QSize(Px(9105) - 8, Px(tall) - 27));
  // The new margins add up to 4 across and 32 down. Changing them does nothing by itself, so the
  // window is moved and the events are processed to make it look at its frame again. The last
  // check shows that the new frame is also used when the layout goes back to the short one: 603 by
  // 317 pixels.
  f.frame.margins = QMargins(2, 30, 2, 2);
  w.move(w.pos() + QPoint(5, 5));
  QCoreApplication::processEvents();
  EXPECT_EQ(w.size(), QSize(Px(9105) - 4, Px(tall) - 32));
  w.chkStackem->setChecked(false);
  EXPECT_EQ(w.size(), QSize(Px(9105) - 4, Px(5235) - 32));
}

TEST(TableWindow, LoadShowsTheIdleTableAtItsSize) {
  GameFixture f;
  frmGame& w = f.w();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.size(), QSize(607, 349));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  // Every control lies inside the window.
  for (QWidget* c : w.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isHidden()) continue;
    // The controls' geometry is relative to the central widget, which lies below the menu bar.
    // mapTo() turns the corner into window coordinates, so that the height of the menu bar counts
    // in the comparison.
    const QRect inWindow(c->mapTo(&w, QPoint(0, 0)), c->size());
    EXPECT_TRUE(w.rect().contains(inWindow)) << c->objectName().toStdString();
  }
}

// ---- Menus ----

struct MenuRow {
  const char* caption;  // "-" for a separator
  char shortcut;        // Ctrl + this letter, or 0
  bool ticked;
  bool enabled;
};

// Compares a menu with its rows in order, separators included. The sizes are asserted first
// because the loop uses one index for both lists. A failure of that assertion ends only this
// helper, and the test goes on with its next menu.
void ExpectMenu(QMenu* menu, const std::vector<MenuRow>& rows) {
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(rows.size())) << menu->title().toStdString();
  for (size_t i = 0; i < rows.size(); ++i) {
    const MenuRow& row = rows[i];
    QAction* a = actions[static_cast<qsizetype>(i)];
    SCOPED_TRACE(row.caption);
    // A separator has no caption or state worth comparing, so the other fields of its row are
    // placeholders that are never read.
    if (std::string(row.caption) == "-") {
      EXPECT_TRUE(a->isSeparator());
      continue;
    }
    EXPECT_EQ(a->text(), QString::fromUtf8(row.caption));
    // Qt numbers its letter keys in a row from Key_A, so 'N' gives Key_A + 13, which is Key_N. A
    // row with 0 expects an empty sequence, which means that an item that gained a shortcut by
    // mistake fails as well.
    const QKeySequence shortcut =
        row.shortcut ? QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (row.shortcut - 'A'))) : QKeySequence();
    EXPECT_EQ(a->shortcut(), shortcut);
    EXPECT_EQ(a->isChecked(), row.ticked);
    EXPECT_EQ(a->isEnabled(), row.enabled);
  }
}

TEST(TableMenus, ItemsShortcutsAndTicksAsBuilt) {
  GameFixture f(nullptr, false);
  frmGame& w = f.w();
  QStringList bar;
  for (QAction* a : w.menuBar()->actions()) bar << a->text();
  EXPECT_EQ(bar, (QStringList{"File", "Options", "Statistics", "Help"}));
  // Statistics is the third entry of the bar and has no menu under it, so it acts as a command of
  // its own. The other menus are compared item by item below.
  EXPECT_EQ(w.menuBar()->actions()[2], w.mnuStats);
  EXPECT_EQ(w.mnuStats->menu(), nullptr);

  ExpectMenu(w.mnuFile, {{"Start &New Game", 'N', false, true},
                         {"&Quit This Game", 'Q', false, false},
                         {"E&xit Program", 'X', false, true}});
  ExpectMenu(w.mnuOptions, {{"&Stackem", 'S', false, true},
                            {"&Backem", 'B', false, true},
                            {"&Placem", 'P', false, true},
                            {"S&witchem", 'W', false, true},
                            {"S&mackem", 'M', false, true},
                            {"&Takem", 'T', false, true},
                            {"&Random", 'R', false, true},
                            {"-", 0, false, true},
                            {"vs Computer", 'O', true, true},
                            {"vs Human", 0, false, true},
                            {"S&et Up Opponent/Communication", 'E', false, false},
                            {"-", 0, false, true},
                            {"Fast Mode On", 'F', true, true},
                            {"Fast Mode Off", 0, false, true},
                            {"-", 0, false, true},
                            {"Learn Mode On", 'L', false, true},
                            {"Learn Mode Off", 0, true, true},
                            {"-", 0, false, true},
                            {"Ad&vanced Settings", 'V', false, true}});
  ExpectMenu(w.mnuHelp, {{"&How To Play", 'H', false, true},
                         {"Q&uikHelp", 'U', false, true},
                         {"Tumb&relvane Website", 'K', false, true},
                         {"&About Tumbrelvane", 'A', false, true}});
  // The pop-up menu is not on the bar and has no shortcuts.
  ExpectMenu(w.mnuPopupForm, {{"Start &New Game", 0, false, true},
                              {"Quit This Game", 0, false, false},
                              {"E&xit Program", 0, false, true},
                              {"Ad&vanced Settings", 0, false, true},
                              {"Statistics", 0, false, true},
                              {"&How To Play", 0, false, true},
                              {"Q&uikHelp", 0, false, true},
                              {"Tumb&relvane Website", 0, false, true},
                              {"&About Tumbrelvane", 0, false, true}});
  for (QAction* a : w.menuBar()->actions()) EXPECT_NE(a->menu(), w.mnuPopupForm);
}

// ---- The game's buttons under the mouse ----

// Start New Game and Quit This Game take the mouse; after the quit, by the button or the menu, the focus
// is on Start New Game again.
TEST(TableButtons, MouseStartsAndQuitsAndTheQuitFocusesStartNewGame) {
  // Each way of quitting gets a fresh fixture with the same deal, so the second pass does not
  // depend on what the first left behind. The assertion on GameResult matters because a game that
  // had already ended would not test a quit in the middle of play.
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton);
    GameFixture f(std::make_unique<ReplayRandom>(MixedDealYouFirst(99)));
    frmGame& w = f.w();
    QTest::mouseClick(w.cmdNew, Qt::LeftButton);
    ASSERT_TRUE(w.cmdQuit->isVisible());
    ASSERT_EQ(w.Engine().game.GameResult, 0);
    if (byButton)
      QTest::mouseClick(w.cmdQuit, Qt::LeftButton);
    else
      w.mnuFileQuitGame->trigger();
    EXPECT_TRUE(w.cmdNew->isVisible());
    EXPECT_FALSE(w.cmdQuit->isVisible());
    // focusWidget() gives the child that has, or would get, the focus of this window. The check
    // therefore holds even when the desktop has not made the test window active.
    EXPECT_EQ(w.focusWidget(), w.cmdNew);
  }
}

// ---- Presses on the table: pop-up menu and analysis view ----

QPoint Centre(frmGame& w, QWidget* c) { return c->mapTo(&w, c->rect().center()); }
// The point is pixel (147, 100) of the table. It lies in the gap between the option frames, which
// end at 240 + 1695 = 1935 twips, and your cards, which start at 2400. A press here meets no
// control and reaches the table itself.
QPoint Background(frmGame& w) { return w.centralWidget()->mapTo(&w, PxPoint(2200, 1500)); }

// Runs a press; returns the visible items of the pop-up menu it opened (closing it), or {"<none>"}.
QStringList PopupAfter(const std::function<void()>& press, const std::function<void(QMenu*)>& choose = {}) {
  QStringList items{QStringLiteral("<none>")};
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    items.clear();
    for (QAction* a : menu->actions())
      if (a->isVisible() && !a->isSeparator()) items << a->text();
    if (choose) choose(menu);
    menu->close();
  });
  press();
  QApplication::processEvents();
  return items;
}

TEST(TablePopup, ShowsTheCommandsThatTheGameAllows) {
  GameFixture f(std::make_unique<ReplayRandom>(MixedDealYouFirst(99)));
  frmGame& w = f.w();
  // The items that stay the same in and out of a game. When idle, Start New Game goes in front and
  // Advanced Settings after Exit Program, at index 2 once the first is in. In a game, Quit This
  // Game takes the front place and Advanced Settings is absent. The lists are compared in order,
  // so the insert positions matter.
  const QStringList always = {"E&xit Program", "Statistics", "&How To Play", "Q&uikHelp", "Tumb&relvane Website",
                              "&About Tumbrelvane"};
  QStringList idle = always;
  idle.insert(0, "Start &New Game");
  idle.insert(2, "Ad&vanced Settings");
  const QPoint at = Background(w);
  // The click goes to the window and not to a widget, so Qt finds the receiver from the point, as
  // it does for a real mouse. A click sent straight to the table would not show whether a control
  // lies in the way.
  auto rightPress = [&] { QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, at); };
  EXPECT_EQ(PopupAfter(rightPress), idle);

  w.StartNewGame();
  ASSERT_EQ(w.Engine().game.GameResult, 0);
  QStringList inGame = always;
  inGame.insert(0, "Quit This Game");
  EXPECT_EQ(PopupAfter(rightPress), inGame);

  // A chosen item runs its twin before the press returns.
  PopupAfter([&] { w.Form_MouseDown(Qt::RightButton, 0, QPoint(10, 10)); },
             [&](QMenu*) { w.mnuPopupFileQuitGame->trigger(); });
  EXPECT_TRUE(w.cmdNew->isVisible());
  EXPECT_FALSE(w.cmdQuit->isVisible());
  EXPECT_EQ(PopupAfter(rightPress), idle);
}

// Sends to each kind of control the two presses that have an effect on the bare table: Ctrl+Alt
// with the left button, and the right button. Neither may toggle the analysis view or open the
// pop-up menu. Disabled controls are in the list because Qt can pass a mouse event that a widget
// does not accept on to its parent.
TEST(TablePopup, PressesOnControlsNeverReachTheTable) {
  GameFixture f;
  frmGame& w = f.w();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The point used for the frame, pixel (4, 120) from its corner, lies near its left edge and
  // clear of the check boxes, so the press meets the frame itself and not one of the boxes in or
  // over it.
  QWidget* frameInside = w.frmPlayOptions;
  struct Target {
    const char* what;
    QPoint at;
  };
  const std::vector<Target> targets = {
      {"disabled card", Centre(w, w.lblCardA[1])},
      {"disabled opponent card", Centre(w, w.lblCardB[4])},
      {"disabled Discard Pile", Centre(w, w.lblDiscardPile)},
      {"disabled Draw Pile", Centre(w, w.lblDrawPile)},
      {"label", Centre(w, w.lblStackTitleA)},
      {"button", Centre(w, w.cmdNew)},
      {"check box", Centre(w, w.chkStackem)},
      {"frame", frameInside->mapTo(&w, PxPoint(60, 1800))},
  };
  const QPoint away = Background(w);
  for (const Target& t : targets) {
    SCOPED_TRACE(t.what);
    // Makes sure that some control lies under the point. On bare background the checks below would
    // be testing the wrong thing.
    ASSERT_EQ(w.childAt(t.at) != nullptr, true);
    // Press on the control, release on the background, so that no button or box is clicked.
    QTest::mousePress(w.windowHandle(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, t.at);
    QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, away);
    EXPECT_FALSE(w.Engine().AnalysisView);
    const QStringList opened = PopupAfter([&] {
      QTest::mousePress(w.windowHandle(), Qt::RightButton, {}, t.at);
      QTest::mouseRelease(w.windowHandle(), Qt::RightButton, {}, away);
    });
    EXPECT_EQ(opened, QStringList{"<none>"});
  }
  // Shows that the presses had no side effect of their own: the box was not ticked and no game was
  // started, although both controls were pressed.
  EXPECT_FALSE(w.chkStackem->isChecked());
  EXPECT_FALSE(w.cmdQuit->isVisible());
}

struct ToggleCase {
  const char* name;
  Qt::KeyboardModifiers modifiers;
  Qt::MouseButton button;
  bool toggles;
};

// GoogleTest finds this function by the type of its argument and uses it to describe the case in
// its messages. The held keys are joined with a plus sign, so the first case prints as Ctrl+Alt,
// and a case without keys gives an empty text.
void PrintTo(const ToggleCase& c, std::ostream* os) {
  std::string keys;
  for (const auto& [key, name] :
       {std::pair{Qt::ShiftModifier, "Shift"}, {Qt::ControlModifier, "Ctrl"}, {Qt::AltModifier, "Alt"}})
    if (c.modifiers & key) keys += (keys.empty() ? "" : "+") + std::string(name);
  CaseFields(os)("modifiers", keys)("button", c.button == Qt::LeftButton ? "left" : "right")("toggles", c.toggles);
}

class TableAnalysisPress : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(TableAnalysisPress, OnlyCtrlAltLeftPressTogglesTheView) {
  const ToggleCase c = GetParam();
  GameFixture f;
  frmGame& w = f.w();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QPoint at = Background(w);
  ASSERT_EQ(w.childAt(at), w.centralWidget());
  // Two presses are needed to tell a toggle from a switch that only turns on. A case that toggles
  // must show the view after the first press and hide it after the second, and the other cases
  // must stay off both times.
  for (int press = 1; press <= 2; ++press) {
    // The click is wrapped because one case uses the right button, which opens the pop-up menu.
    // Without the timer in PopupAfter that menu would stay open and hold up the test.
    PopupAfter([&] { QTest::mouseClick(w.windowHandle(), c.button, c.modifiers, at); });
    EXPECT_EQ(w.Engine().AnalysisView, c.toggles && press == 1) << "press " << press;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, TableAnalysisPress,
    ::testing::Values(ToggleCase{"CtrlAlt", Qt::ControlModifier | Qt::AltModifier, Qt::LeftButton, true},
                      ToggleCase{"CtrlAltShift", Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
                                 Qt::LeftButton, false},
                      ToggleCase{"Ctrl", Qt::ControlModifier, Qt::LeftButton, false},
                      ToggleCase{"Alt", Qt::AltModifier, Qt::LeftButton, false},
                      ToggleCase{"Plain", Qt::NoModifier, Qt::LeftButton, false},
                      ToggleCase{"CtrlAltRight", Qt::ControlModifier | Qt::AltModifier, Qt::RightButton, false}),
    CaseName{});

// The analysis view's labels and the modes with their buttons and ticks.
// ---- Exit ----

struct ExitCase {
  // The way out is stored as a function so that one test body serves menu items and the close box
  // alike. The name labels the case in the test list and in messages.
  const char* name;
  std::function<void(frmGame&)> exit;
};

// The way out is the case's name.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class TableExit : public ::testing::TestWithParam<ExitCase> {};

// Three values of the same counter tell the sources apart. The file holds 7 wins, this copy holds
// 3 in memory, and after the exit both must be 7. If the exit wrote its own record the file would
// show 3, and the other copy's results would be lost.
TEST_P(TableExit, RunsOnceClosesTheSoundAndWritesTheSettings) {
  GameFixture f;
  frmGame& w = f.w();
  w.chkBackem->setChecked(true);
  w.StartNewGame();  // an exit in a game neither quits nor counts it
  // Another copy of the program wrote its statistics meanwhile; this copy's are older.
  StatsRecord other;
  other.Kind[1].Wins[8] = 7;
  other.Kind[2].Ties[1] = 2;
  ASSERT_TRUE(SaveStats(f.module1.IniPath, other));
  f.module1.Stats.Kind[1].Wins[8] = 3;
  // Starting the game may already have reached the player, so the recorded calls are cleared and
  // the count below covers only the exit.
  f.wave.Clear();
  GetParam().exit(w);
  int closes = 0;
  // The comparison adds 1 for each recorded "Close". The count must be exactly 1: none would leave
  // the sound open, and two would mean that the exit ran again, for example once for the command
  // and once for the closing window.
  for (const std::string& call : f.wave.calls) closes += call == "Close";
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(w.isVisible());
  ASSERT_FALSE(f.module1.IniPath.empty());
  EXPECT_TRUE(std::filesystem::exists(f.module1.IniPath));
  // The statistics go back as the file held them just before the exit.
  StatsRecord stored;
  // Reads the file into a new record instead of looking at the memory, so the checks show what was
  // really written. The ties of another kind are checked as well, to show that the record came
  // back as a whole and not just the one counter that differed.
  LoadStats(f.module1.IniPath, stored);
  EXPECT_EQ(stored.Kind[1].Wins[8], 7);
  EXPECT_EQ(stored.Kind[2].Ties[1], 2);
  EXPECT_EQ(f.module1.Stats.Kind[1].Wins[8], 7);
}

INSTANTIATE_TEST_SUITE_P(Ways, TableExit,
                         ::testing::Values(ExitCase{"FileMenu", [](frmGame& w) { w.mnuFileExit->trigger(); }},
                                           ExitCase{"PopupMenu", [](frmGame& w) { w.mnuPopupFileExit->trigger(); }},
                                           ExitCase{"CloseBox", [](frmGame& w) { w.close(); }}),
                         CaseName{});

}  // namespace
