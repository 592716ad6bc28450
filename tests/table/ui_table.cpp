// The main window: its controls and menus as built, the life of a game on the table, the pop-up
// menu, the analysis view, the exit and the sound commands.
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
#include "support/seams.h"
#include "table/engine/card_model.h"
#include "table/frmGame.h"
#include "support/case_print.h"
#include "widgets/table_widgets.h"

namespace {

int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }
QPoint PxPoint(int left, int top) { return {Px(left), Px(top)}; }

QString Name(const char* base, int k) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(k); }

QString Caption(QWidget* w) {
  if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  return QStringLiteral("<no caption>");
}

// ---- Random draws for the shuffle ----

float Pick(int j) { return (static_cast<float>(j) - 0.5f) / 100.0f; }  // Int(100 r) + 1 = j

std::vector<float> StayDraws() {  // the deck keeps its order
  std::vector<float> r;
  for (int i = 1; i <= 100; ++i) r.push_back(Pick(i));
  return r;
}

// A mixed deck, then the coin toss that gives you the first move.
std::vector<float> MixedDealYouFirst() {
  SeededRandom source(99);
  std::vector<float> r;
  for (int i = 1; i <= 100; ++i) r.push_back(source.Next());
  r.push_back(0.25f);
  return r;
}

// A table on a replayed random source.
struct ReplayFixture {
  explicit ReplayFixture(bool load = true)
      : random(new ReplayRandom), f(std::unique_ptr<RandomSource>(random), load) {}
  ReplayRandom* random;
  GameFixture f;
  frmGame& w() { return f.w(); }
  void Deal(std::vector<float> draws) {
    random->Replay(std::move(draws));
    random->draws = 0;
    random->reseeds = 0;
    w().StartNewGame();
  }
};

void SelectModes(frmGame& w, bool fast, bool learn) {
  (fast ? w.optFastModeOn : w.optFastModeOff)->setChecked(true);
  (learn ? w.optLearnModeOn : w.optLearnModeOff)->setChecked(true);
}

std::vector<std::string> ClickSequence(const std::string& folder) {
  return {"DeviceType=WaveAudio", "FileName=" + folder + "/click.wav", "Open", "From=0", "Wait=1", "Play"};
}

std::vector<std::string> ResultSequence(const std::string& folder, const std::string& file) {
  return {"Close", "DeviceType=WaveAudio", "FileName=" + folder + "/" + file, "Open", "From=0", "Wait=1", "Play",
          "Close"};
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- The window as built ----

struct ControlRow {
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
  static const std::vector<std::string> captions = [] {
    std::vector<std::string> c(21);
    for (int i = 1; i <= 20; ++i) c[static_cast<size_t>(i)] = std::to_string(5 * i);
    return c;
  }();
  return captions[static_cast<size_t>(k)].c_str();
}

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
    const int top = 360 * (k - 1);
    const bool wide = k == 1 || k == 10 || k == 20;
    const char* range = RangeCaption(k);
    rows.push_back({Name("lblCardA", k), nullptr, "", nullptr, 2400, 720 + top, 1335, 375, k <= 10, false});
    rows.push_back({Name("lblCardB", k), nullptr, "", nullptr, 7440, 720 + top, 1335, 375, k <= 10, false});
    rows.push_back({Name("lblRangeA", k), nullptr, range, nullptr, 3728, 840 + top, 615, 255, false, true});
    rows.push_back(
        {Name("lblRangeB", k), nullptr, range, nullptr, wide ? 6675 : 6800, 840 + top, wide ? 735 : 615, 255, false, true});
    rows.push_back({Name("lblGoodBad", k), nullptr, "", nullptr, 8820, 840 + top, 255, 255, false, true});
  }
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
    const bool remote = index++ >= 22;  // the last four start enabled
    rows.push_back({QLatin1String(n.name), nullptr, n.caption, nullptr, n.left, 2640, n.width, 855, false, remote});
  }
  return rows;
}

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
    EXPECT_EQ(!c->isHidden(), row.shown);
    EXPECT_EQ(c->isEnabled(), row.enabled);
  }
}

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
    EXPECT_EQ(line.left(), 0);
    EXPECT_EQ(line.right(), box->width() - 1);
    EXPECT_EQ(line.bottom(), box->height() - 1);
    EXPECT_GE(caption.top(), 0);
    EXPECT_LT(caption.top(), line.top()) << "the caption stands in the top line";
    EXPECT_GT(caption.bottom(), line.top());
    const QRect inside = line.adjusted(2, 2, -2, -2);  // an etched line is two pixels wide
    for (QWidget* c : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (c->isHidden()) continue;
      EXPECT_TRUE(inside.contains(c->geometry())) << c->objectName().toStdString();
      EXPECT_FALSE(caption.intersects(c->geometry())) << c->objectName().toStdString();
    }
  }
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
  f.frame.margins = QMargins(4, 23, 4, 4);
  frmGame& w = f.w();
  w.Form_Load();
  EXPECT_EQ(w.size(), QSize(Px(9105) - 8, Px(5235) - 27));
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  w.chkStackem->setChecked(true);
  const int tall = w.screen()->geometry().height() < 601 ? 8580 : 8825;
  EXPECT_EQ(w.size(), QSize(Px(9105) - 8, Px(tall) - 27));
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
  EXPECT_EQ(w.lblStackTitleB->text(), QStringLiteral("Opponent's Stack"));
  EXPECT_EQ(w.Engine().cards.DrawCount, 79);
  EXPECT_EQ(w.Engine().cards.Stack[2][11], 101);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_TRUE(w.lblCardA[k]->text().isEmpty());
    EXPECT_FALSE(w.lblCardA[k]->isEnabled());
  }
  EXPECT_FALSE(w.lblDiscardPile->isEnabled());
  EXPECT_FALSE(w.lblDrawPile->isEnabled());
  EXPECT_TRUE(w.cmdNew->isVisible());
  EXPECT_FALSE(w.cmdQuit->isVisible());
  // Every control lies inside the window.
  for (QWidget* c : w.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isHidden()) continue;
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

void ExpectMenu(QMenu* menu, const std::vector<MenuRow>& rows) {
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(rows.size())) << menu->title().toStdString();
  for (size_t i = 0; i < rows.size(); ++i) {
    const MenuRow& row = rows[i];
    QAction* a = actions[static_cast<qsizetype>(i)];
    SCOPED_TRACE(row.caption);
    if (std::string(row.caption) == "-") {
      EXPECT_TRUE(a->isSeparator());
      continue;
    }
    EXPECT_EQ(a->text(), QString::fromUtf8(row.caption));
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

// ---- A game's life on the table ----

TEST(TableLifeCycle, ResetLocksTheSettingsBlanksTheTableAndResetsTheGame) {
  GameFixture f;
  frmGame& w = f.w();
  for (QCheckBox* box : {w.chkBackem, w.chkSmackem, w.chkTakem}) box->setChecked(true);
  SelectModes(w, true, false);
  // Leftovers of an earlier game.
  w.Engine().lblCardA[15]->setText("x");
  w.Engine().lblCardB[3]->setText("x");
  w.Engine().cmdAWins->show();
  w.Engine().cmdTakemC->show();
  w.Engine().cmdClickHere->show();
  w.Engine().cards.DrawIndex = 9;
  w.Engine().cards.UnwantedCount = 8;
  GameState& g = w.Engine().game;
  g.CurrentPlayer = 2;
  g.GameResult = 3;
  g.OrderScoreA = g.OrderScoreB = 5;
  g.MoveCountA = g.MoveCountB = 7;
  g.PlacedCountA = g.PlacedCountB = 3;
  g.PlacemPhase = true;
  g.SwitchemReceived = g.SmackemUsedA = g.SmackemUsedB = g.TakemUsedA = g.TakemUsedB = 1;
  g.CompFirstTurn = false;
  g.ComputerReversed = g.CompTakesCard = true;
  g.SelectedSlot = 4;

  w.Engine().ShuffleAndDeal();
  w.Engine().ResetTableForNewGame();

  // Group 1: the settings are locked.
  for (QWidget* c : std::initializer_list<QWidget*>{w.chkStackem, w.chkBackem, w.chkPlacem, w.chkSwitchem, w.chkSmackem,
                                                    w.chkTakem, w.chkRandom, w.optVsHuman, w.optVsComputer,
                                                    w.cmdSetupRemoteOpponent, w.optLearnModeOn, w.optLearnModeOff,
                                                    w.optFastModeOn, w.optFastModeOff})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  for (QAction* a : {w.mnuOptionsStackem, w.mnuOptionsBackem, w.mnuOptionsPlacem, w.mnuOptionsSwitchem,
                     w.mnuOptionsSmackem, w.mnuOptionsTakem, w.mnuOptionsRandom, w.mnuSetupRemoteOpponent, w.mnuVsHuman,
                     w.mnuVsComputer, w.mnuLearnModeOn, w.mnuLearnModeOff, w.mnuFastModeOn, w.mnuFastModeOff})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  // Group 2: the game commands.
  EXPECT_FALSE(w.cmdNew->isVisible());
  EXPECT_FALSE(w.cmdNew->isEnabled());
  for (QAction* a : {w.mnuFileNewGame, w.mnuOptionsAdvancedSettings, w.mnuPopupFileNewGame, w.mnuPopupAdvancedSettings})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(w.cmdQuit->isVisible());
  EXPECT_TRUE(w.cmdQuit->isEnabled());
  EXPECT_TRUE(w.mnuFileQuitGame->isEnabled());
  // Group 3: the options in play carry the emphasis (bold), the others not.
  for (QCheckBox* box : {w.chkBackem, w.chkSmackem, w.chkTakem}) EXPECT_TRUE(box->font().bold());
  for (QCheckBox* box : {w.chkStackem, w.chkPlacem, w.chkSwitchem}) EXPECT_FALSE(box->font().bold());
  // Group 4: the set-up buttons of the checked options, shown and disabled.
  for (QPushButton* b : {w.cmdSetupSmackemA, w.cmdSetupSmackemB, w.cmdSetupTakemA, w.cmdSetupTakemB}) {
    EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }
  // Group 5: the game's notices are hidden; the remote-play notices are left alone.
  for (const Control* b : w.Engine().gameNotices) EXPECT_FALSE(b->isVisible()) << b->name();
  EXPECT_TRUE(w.cmdClickHere->isVisible());
  // Group 6: the piles.
  EXPECT_EQ(w.Engine().cards.DrawIndex, 1);
  EXPECT_EQ(w.Engine().cards.UnwantedCount, 0);
  // Group 7: the table, all 20 rows of both Stacks.
  for (int k = 1; k <= 20; ++k) {
    for (CardLabel* card : {w.lblCardA[k], w.lblCardB[k]}) {
      EXPECT_TRUE(card->text().isEmpty()) << card->objectName().toStdString();
      EXPECT_FALSE(card->isEnabled()) << card->objectName().toStdString();
    }
  }
  EXPECT_TRUE(w.lblDiscardPile->text().isEmpty());
  EXPECT_FALSE(w.lblDiscardPile->isEnabled());
  EXPECT_EQ(w.lblDrawPile->text(), QStringLiteral("     ?     "));
  EXPECT_FALSE(w.lblDrawPile->isEnabled());
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(w.lblGoodBad[k]->text(), QString(QLatin1Char(w.Engine().slotModel.SlotMark[k])));
    for (QLabel* l : {w.lblGoodBad[k], w.lblRangeA[k], w.lblRangeB[k]}) EXPECT_FALSE(l->isVisible());
  }
  // The state.
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(g.GameResult, 0);
  EXPECT_EQ(g.OrderScoreA, 0);
  EXPECT_EQ(g.OrderScoreB, 0);
  EXPECT_EQ(g.MoveCountA, 0);
  EXPECT_EQ(g.MoveCountB, 0);
  EXPECT_EQ(g.PlacedCountA, 0);
  EXPECT_EQ(g.PlacedCountB, 0);
  EXPECT_FALSE(g.PlacemPhase);
  EXPECT_FALSE(g.ComputerReversed);
  EXPECT_FALSE(g.CompTakesCard);
  EXPECT_EQ(g.SelectedSlot, 0);
  EXPECT_TRUE(g.CompFirstTurn);
  EXPECT_EQ(g.SwitchemReceived + g.SmackemUsedA + g.SmackemUsedB + g.TakemUsedA + g.TakemUsedB, 0);
  EXPECT_EQ(w.Engine().cards.Stack[2][0], 0);
  EXPECT_EQ(w.Engine().cards.Stack[2][11], 101);
  EXPECT_TRUE(w.Engine().SavedFastMode);
  EXPECT_FALSE(w.Engine().SavedLearnMode);
  for (QLabel* l : {w.lblMoveCountA, w.lblMoveCountB}) EXPECT_EQ(l->text(), QStringLiteral(" 0"));
  for (QLabel* l : {w.lblMoveCount, w.lblMoveCountA, w.lblMoveCountB}) EXPECT_TRUE(l->isVisible());
}

// The computer's direction is drawn at the reset only under Placem and Backem against the computer;
// the range labels then follow this game's direction, not the last one's.
struct ReversalDrawCase {
  const char* name;
  bool placem, backem, vsComputer;
  float r;
  bool reversed;
  int draws;
};

void PrintTo(const ReversalDrawCase& c, std::ostream* os) {
  CaseFields(os)("placem", c.placem)("backem", c.backem)("vsComputer", c.vsComputer)("r", c.r)(
      "reversed", c.reversed)("draws", c.draws);
}

class TableReversalDraw : public ::testing::TestWithParam<ReversalDrawCase> {};

QString RangeCaption(int low, int high) {
  auto bound = [](int v) { return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v); };
  return bound(low) + QLatin1Char('-') + bound(high);
}

TEST_P(TableReversalDraw, DrawnOnlyUnderPlacemAndBackemVsComputer) {
  const ReversalDrawCase c = GetParam();
  ReplayFixture r;
  frmGame& w = r.w();
  w.chkPlacem->setChecked(c.placem);
  w.chkBackem->setChecked(c.backem);
  if (!c.vsComputer) w.optVsHuman->setChecked(true);
  // The last game built descending, and its range labels are mirrored.
  w.Engine().game.ComputerReversed = true;
  w.Engine().ShowSlotRanges();
  r.random->Replay({c.r});
  r.random->draws = 0;
  r.random->reseeds = 0;
  w.Engine().ResetTableForNewGame();
  EXPECT_EQ(w.Engine().game.ComputerReversed, c.reversed);
  EXPECT_EQ(r.random->draws, c.draws);
  EXPECT_EQ(r.random->reseeds, c.draws);
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(w.lblRangeB[c.reversed ? 11 - k : k]->text(),
              RangeCaption(w.Engine().slotModel.SlotLow[k], w.Engine().slotModel.SlotHigh[k]))
        << "internal slot " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Resets, TableReversalDraw,
    ::testing::Values(ReversalDrawCase{"BelowHalfDescends", true, true, true, 0.49f, true, 1},
                      ReversalDrawCase{"HalfAscends", true, true, true, 0.5f, false, 1},
                      ReversalDrawCase{"PlacemOnly", true, false, true, 0.1f, false, 0},
                      ReversalDrawCase{"BackemOnly", false, true, true, 0.1f, false, 0},
                      ReversalDrawCase{"VsHuman", true, true, false, 0.1f, false, 0}),
    CaseName{});

struct NewGameCase {
  const char* name;
  bool byButton;  // cmdNew clicked (with the click sound) or the menu item
  bool learn;
};

void PrintTo(const NewGameCase& c, std::ostream* os) { CaseFields(os)("byButton", c.byButton)("learn", c.learn); }

class TableNewGame : public ::testing::TestWithParam<NewGameCase> {};

TEST_P(TableNewGame, DealsAndShowsYourStackThenWaitsForYourMove) {
  const NewGameCase c = GetParam();
  ReplayFixture r;
  frmGame& w = r.w();
  SelectModes(w, false, c.learn);
  r.random->Replay(MixedDealYouFirst());
  r.f.wave.Clear();
  if (c.byButton)
    QTest::mouseClick(w.cmdNew, Qt::LeftButton);
  else
    w.mnuFileNewGame->trigger();
  ASSERT_EQ(w.Engine().game.GameResult, 0) << "the mixed deal was dealt in order";
  EXPECT_EQ(r.f.wave.calls,
            c.byButton ? ClickSequence(r.f.platform->programFolder) : std::vector<std::string>{});
  EXPECT_GE(r.random->reseeds, 1);
  EXPECT_EQ(w.Engine().game.CurrentPlayer, 1);
  for (int s = 1; s <= 10; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(w.lblCardA[s]->text(), w.Text(w.Engine().cards.Stack[1][s]));
    EXPECT_EQ(w.lblCardA[s]->text().size(), 12);
    EXPECT_TRUE(w.lblCardA[s]->isVisible());
    EXPECT_TRUE(w.lblCardA[s]->isEnabled());
    EXPECT_EQ(w.lblCardB[s]->text(), w.Text(w.Engine().cards.Stack[2][s]));
    EXPECT_EQ(w.lblCardB[s]->isVisible(), c.learn);
    EXPECT_FALSE(w.lblCardB[s]->isEnabled());
  }
  EXPECT_EQ(w.lblDiscardPile->text(), w.Text(w.Engine().cards.DiscardTop));
  EXPECT_TRUE(w.lblDiscardPile->isEnabled());
  EXPECT_EQ(w.lblDrawPile->text(), QStringLiteral("     ?     "));
  EXPECT_TRUE(w.lblDrawPile->isEnabled());
  EXPECT_EQ(w.Engine().cards.DrawIndex, 1);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, 10));
  EXPECT_TRUE(w.cmdQuit->isVisible());
  EXPECT_FALSE(w.cmdNew->isVisible());
  for (const Control* b : w.Engine().gameNotices) EXPECT_FALSE(b->isVisible()) << b->name();
}

INSTANTIATE_TEST_SUITE_P(Starts, TableNewGame,
                         ::testing::Values(NewGameCase{"Button", true, false}, NewGameCase{"Menu", false, false},
                                           NewGameCase{"ButtonLearn", true, true}),
                         CaseName{});

struct QuitCase {
  const char* name;
  bool byButton;
};

void PrintTo(const QuitCase& c, std::ostream* os) { CaseFields(os)("byButton", c.byButton); }

class TableQuit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(TableQuit, ReturnsTheTableToIdleAndRevealsTheCards) {
  const QuitCase c = GetParam();
  ReplayFixture r;
  frmGame& w = r.w();
  for (QCheckBox* box : {w.chkBackem, w.chkSmackem}) box->setChecked(true);
  SelectModes(w, true, false);
  r.Deal(MixedDealYouFirst());
  ASSERT_EQ(w.Engine().game.GameResult, 0);
  // The analysis view in the game overrides the modes; the quit puts back the ones of the game's start.
  w.ToggleAnalysisView();
  ASSERT_FALSE(w.Engine().FastMode);
  w.Engine().game.MoveCountA = 4;
  w.Engine().StatusPanel[2]->setText("event");
  w.Engine().StatusPanel[4]->setText("message");
  w.m1.IsHost = false;
  r.f.wave.Clear();

  if (c.byButton)
    QTest::mouseClick(w.cmdQuit, Qt::LeftButton);
  else
    w.mnuFileQuitGame->trigger();

  EXPECT_EQ(r.f.wave.calls, c.byButton ? ClickSequence(r.f.platform->programFolder) : std::vector<std::string>{});
  for (QWidget* c2 : std::initializer_list<QWidget*>{w.chkStackem, w.chkBackem, w.chkPlacem, w.chkSwitchem,
                                                     w.chkSmackem, w.chkTakem, w.chkRandom, w.optVsHuman,
                                                     w.optVsComputer, w.optLearnModeOn, w.optLearnModeOff,
                                                     w.optFastModeOn, w.optFastModeOff})
    EXPECT_TRUE(c2->isEnabled()) << c2->objectName().toStdString();
  for (QCheckBox* box : {w.chkBackem, w.chkSmackem}) {
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->font().bold()) << "in-play emphasis left on " << box->objectName().toStdString();
  }
  for (QAction* a : {w.mnuOptionsStackem, w.mnuOptionsBackem, w.mnuOptionsPlacem, w.mnuOptionsSwitchem,
                     w.mnuOptionsSmackem, w.mnuOptionsTakem, w.mnuOptionsRandom, w.mnuVsHuman, w.mnuVsComputer,
                     w.mnuLearnModeOn, w.mnuLearnModeOff, w.mnuFastModeOn, w.mnuFastModeOff, w.mnuFileNewGame,
                     w.mnuOptionsAdvancedSettings, w.mnuPopupFileNewGame, w.mnuPopupAdvancedSettings})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_FALSE(w.mnuFileQuitGame->isEnabled());
  EXPECT_EQ(w.lblStackTitleB->text(), QStringLiteral("Computer's Stack"));
  for (const Control* b : w.Engine().gameNotices) EXPECT_FALSE(b->isVisible()) << b->name();
  for (QPushButton* b : {w.cmdSetupSmackemA, w.cmdSetupSmackemB}) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isEnabled());
  }
  EXPECT_FALSE(w.cmdSetupTakemA->isVisible());
  EXPECT_TRUE(w.cmdNew->isVisible());
  EXPECT_TRUE(w.cmdNew->isEnabled());
  EXPECT_EQ(w.focusWidget(), w.cmdNew);
  EXPECT_FALSE(w.cmdQuit->isVisible());
  EXPECT_FALSE(w.cmdQuit->isEnabled());
  for (QLabel* l : {w.lblMoveCount, w.lblMoveCountA, w.lblMoveCountB}) EXPECT_FALSE(l->isVisible());
  EXPECT_EQ(w.Engine().game.MoveCountA, 0);
  EXPECT_EQ(w.lblMoveCountA->text(), QStringLiteral(" 0"));
  EXPECT_EQ(w.lblMoveCountB->text(), QStringLiteral(" 0"));
  // A game quit before its end turns every card face up, disabled.
  for (int s = 1; s <= 10; ++s) {
    EXPECT_TRUE(w.lblCardB[s]->isVisible());
    EXPECT_EQ(w.lblCardB[s]->text(), w.Text(w.Engine().cards.Stack[2][s]));
    EXPECT_FALSE(w.lblCardA[s]->isEnabled());
    EXPECT_FALSE(w.lblCardB[s]->isEnabled());
  }
  EXPECT_FALSE(w.lblDiscardPile->isEnabled());
  EXPECT_FALSE(w.lblDrawPile->isEnabled());
  EXPECT_EQ(w.Engine().game.GameResult, 0);
  EXPECT_EQ(w.Engine().game.CurrentPlayer, 1);
  EXPECT_TRUE(w.Engine().FastMode);
  EXPECT_FALSE(w.Engine().LearnMode);
  EXPECT_TRUE(w.optFastModeOn->isChecked());
  EXPECT_TRUE(w.optLearnModeOff->isChecked());
  EXPECT_TRUE(w.Engine().AnalysisView) << "quitting does not end the analysis view";
  for (int i = 2; i <= 4; ++i) EXPECT_TRUE(w.StatusPanel[static_cast<size_t>(i)]->text().isEmpty()) << i;
  EXPECT_TRUE(w.m1.IsHost);
}

INSTANTIATE_TEST_SUITE_P(Quits, TableQuit, ::testing::Values(QuitCase{"Button", true}, QuitCase{"Menu", false}),
                         CaseName{});

TEST(TableQuitRandom, KeepsTheSixOptionsLockedAndCleared) {
  GameFixture f;
  frmGame& w = f.w();
  w.chkRandom->setChecked(true);
  w.StartNewGame();
  w.QuitGame();
  for (int option = 1; option <= kOptionCount; ++option) {
    EXPECT_FALSE(w.chkOption[static_cast<size_t>(option)]->isChecked()) << option;
    EXPECT_FALSE(w.chkOption[static_cast<size_t>(option)]->isEnabled()) << option;
    EXPECT_FALSE(w.mnuOption[static_cast<size_t>(option)]->isEnabled()) << option;
  }
  EXPECT_TRUE(w.chkRandom->isEnabled());
  EXPECT_TRUE(w.mnuOptionsRandom->isEnabled());
  EXPECT_EQ(w.m1.StackSize, 10);
}

TEST(TableNewGameVsHuman, WaitsBlankWithQuitShownButDisabled) {
  GameFixture f;
  frmGame& w = f.w();
  w.optVsHuman->setChecked(true);
  f.wave.Clear();
  w.StartNewGame();
  EXPECT_TRUE(w.cmdQuit->isVisible());
  EXPECT_FALSE(w.cmdQuit->isEnabled());
  EXPECT_FALSE(w.mnuFileQuitGame->isEnabled());
  EXPECT_FALSE(w.mnuPopupFileQuitGame->isEnabled());
  EXPECT_FALSE(w.cmdNew->isVisible());
  for (int s = 1; s <= 10; ++s) {
    EXPECT_TRUE(w.lblCardA[s]->text().isEmpty()) << s;
    EXPECT_FALSE(w.lblCardA[s]->isEnabled()) << s;
  }
  EXPECT_FALSE(w.lblDiscardPile->isEnabled());
  EXPECT_TRUE(f.wave.calls.empty());
}

// ---- A Stack dealt in order ----

struct OrderedDealCase {
  const char* name;
  std::vector<float> draws;
  const char* button;
  const char* caption;
  const char* sound;
};

void PrintTo(const OrderedDealCase& c, std::ostream* os) {
  CaseFields(os)("draws", c.draws)("button", c.button)("caption", c.caption)("sound", c.sound);
}

std::vector<float> YourStackInOrder() {
  std::vector<float> r = StayDraws();
  r[1] = Pick(4);  // i = 2 swaps with 4: the opponent's first two cards are 4, 2
  return r;
}

class TableOrderedDeal : public ::testing::TestWithParam<OrderedDealCase> {};

TEST_P(TableOrderedDeal, EndsTheGameAtOnceWithItsResult) {
  const OrderedDealCase& c = GetParam();
  ReplayFixture r;
  frmGame& w = r.w();
  SelectModes(w, true, false);
  r.f.wave.Clear();
  r.Deal(c.draws);
  EXPECT_EQ(r.random->draws, 100) << "something after the deal drew a number (a coin toss?)";

  auto* button = qobject_cast<NoticeButton*>(FindWidget(&w, QLatin1String(c.button)));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
  for (NoticeButton* b : GameNoticeButtons(w)) {
    if (b == button) continue;
    EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
  }
  EXPECT_EQ(r.f.wave.calls, ResultSequence(r.f.platform->programFolder, c.sound));
  for (int s = 1; s <= 10; ++s) {
    EXPECT_EQ(w.lblCardA[s]->text(), w.Text(w.Engine().cards.Stack[1][s]));
    EXPECT_TRUE(w.lblCardB[s]->isVisible());
    EXPECT_EQ(w.lblCardB[s]->text(), w.Text(w.Engine().cards.Stack[2][s]));
    EXPECT_FALSE(w.lblCardA[s]->isEnabled());
  }
  EXPECT_FALSE(w.lblDiscardPile->isEnabled());
  EXPECT_FALSE(w.lblDrawPile->isEnabled());
  EXPECT_EQ(w.Engine().game.MoveCountA + w.Engine().game.MoveCountB, 0);

  // Its click sounds and returns the table to idle.
  r.f.wave.Clear();
  button->click();
  EXPECT_EQ(r.f.wave.calls, ClickSequence(r.f.platform->programFolder));
  EXPECT_FALSE(button->isVisible());
  EXPECT_TRUE(w.cmdNew->isVisible());
  EXPECT_EQ(w.Engine().game.GameResult, 0);
  EXPECT_EQ(w.lblCardB[1]->text(), w.Text(w.Engine().cards.Stack[2][1]));
}

INSTANTIATE_TEST_SUITE_P(
    Deals, TableOrderedDeal,
    ::testing::Values(OrderedDealCase{"YouWin", YourStackInOrder(), "cmdAWins", "    You win.    Click here to continue.",
                                      "win.wav"},
                      // Zero draws deal 100, 1, 2, ...: the computer gets 1, 3, ..., 19.
                      OrderedDealCase{"ComputerWins", {0.0f}, "cmdCWins", "Computer wins.  Click here to continue.",
                                      "lose.wav"},
                      OrderedDealCase{"Tie", StayDraws(), "cmdBothWin", "Game ends in a tie.  Click here to continue.",
                                      "tie.wav"}),
    CaseName{});

// ---- The piles on the table ----

TEST(TablePiles, LastDrawPileCardShowsTheReshuffleNoticeOnce) {
  ReplayFixture r;
  frmGame& w = r.w();
  r.Deal(MixedDealYouFirst());
  ASSERT_EQ(w.Engine().game.GameResult, 0);
  r.random->reseeds = 0;
  for (int used = 1; used <= 79; ++used) {
    SCOPED_TRACE(used);
    ASSERT_EQ(r.f.modal.notices.size(), 0);
    // A pass: the old Discard Pile card is covered, the drawn card goes face up.
    w.Engine().PushDiscardToUnwanted();
    w.Engine().DiscardDrawCard();
    w.Engine().AdvanceDrawPile();
    EXPECT_EQ(w.lblDiscardPile->text(), w.Text(w.Engine().cards.DiscardTop));
    EXPECT_TRUE(w.lblDiscardPile->isVisible());
    EXPECT_EQ(w.lblDrawPile->text(), QStringLiteral("     ?     "));
    ASSERT_TRUE(CardsConserved(w.Engine().cards, 10));
  }
  EXPECT_EQ(r.f.modal.notices, QStringList{"Tumbrelvane|Shuffling Unwanted Pile"});
  EXPECT_EQ(r.random->reseeds, 1);
  EXPECT_EQ(w.Engine().cards.DrawIndex, 1);
  EXPECT_EQ(w.Engine().cards.UnwantedCount, 0);
}

// ---- Presses on the table: pop-up menu and analysis view ----

QPoint Centre(frmGame& w, QWidget* c) { return c->mapTo(&w, c->rect().center()); }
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
  ReplayFixture r;
  frmGame& w = r.w();
  const QStringList always = {"E&xit Program", "Statistics", "&How To Play", "Q&uikHelp", "Tumb&relvane Website",
                              "&About Tumbrelvane"};
  QStringList idle = always;
  idle.insert(0, "Start &New Game");
  idle.insert(2, "Ad&vanced Settings");
  const QPoint at = Background(w);
  auto rightPress = [&] { QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, at); };
  EXPECT_EQ(PopupAfter(rightPress), idle);

  r.Deal(MixedDealYouFirst());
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

TEST(TablePopup, PressesOnControlsNeverReachTheTable) {
  GameFixture f;
  frmGame& w = f.w();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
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
  EXPECT_FALSE(w.chkStackem->isChecked());
  EXPECT_FALSE(w.cmdQuit->isVisible());
}

struct ToggleCase {
  const char* name;
  Qt::KeyboardModifiers modifiers;
  Qt::MouseButton button;
  bool toggles;
};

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
  for (int press = 1; press <= 2; ++press) {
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
void ExpectView(frmGame& w, bool on, bool fast, bool learn) {
  EXPECT_EQ(w.Engine().AnalysisView, on);
  EXPECT_EQ(w.Engine().FastMode, fast);
  EXPECT_EQ(w.Engine().LearnMode, learn);
  EXPECT_TRUE((fast ? w.optFastModeOn : w.optFastModeOff)->isChecked());
  EXPECT_TRUE((learn ? w.optLearnModeOn : w.optLearnModeOff)->isChecked());
  EXPECT_EQ(w.mnuFastModeOn->isChecked(), fast);
  EXPECT_EQ(w.mnuFastModeOff->isChecked(), !fast);
  EXPECT_EQ(w.mnuLearnModeOn->isChecked(), learn);
  EXPECT_EQ(w.mnuLearnModeOff->isChecked(), !learn);
  EXPECT_EQ(w.StatusBar1->isVisible(), on);
  for (int s = 1; s <= 10; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(w.lblRangeA[s]->isVisible(), on);
    EXPECT_EQ(w.lblRangeB[s]->isVisible(), on);
    EXPECT_EQ(w.lblGoodBad[s]->isVisible(), on);
    EXPECT_EQ(w.lblGoodBad[s]->text(), QString(QLatin1Char(w.Engine().slotModel.SlotMark[s])));
    EXPECT_EQ(w.lblCardB[s]->isVisible(), learn);
    EXPECT_FALSE(w.lblCardB[s]->isEnabled());
  }
  EXPECT_FALSE(w.lblRangeA[11]->isVisible());
}

TEST(TableAnalysisView, InAGameForcesLearnModeOnAndPutsTheModesBack) {
  ReplayFixture r;
  frmGame& w = r.w();
  SelectModes(w, true, false);
  r.Deal(MixedDealYouFirst());
  ASSERT_EQ(w.Engine().game.GameResult, 0);
  ASSERT_FALSE(w.lblCardB[1]->isVisible());

  w.Form_MouseDown(Qt::LeftButton, 6, QPoint(10, 10));
  ExpectView(w, true, false, true);
  EXPECT_TRUE(w.Engine().SavedFastMode) << "the view must not touch the saved modes";
  EXPECT_FALSE(w.Engine().SavedLearnMode);

  w.Form_MouseDown(Qt::LeftButton, 6, QPoint(10, 10));
  ExpectView(w, false, true, false);
  EXPECT_EQ(w.Engine().game.GameResult, 0);
  EXPECT_TRUE(w.lblCardA[1]->isEnabled()) << "the view does not stop the game";
}

TEST(TableAnalysisView, TurnedOnWhileIdleItsModesAreTheNextGamesSavedModes) {
  GameFixture f;
  frmGame& w = f.w();
  SelectModes(w, true, false);
  w.ToggleAnalysisView();
  ExpectView(w, true, false, true);
  w.StartNewGame();
  EXPECT_FALSE(w.Engine().SavedFastMode);
  EXPECT_TRUE(w.Engine().SavedLearnMode);
  w.QuitGame();
  ExpectView(w, true, false, true);
}

TEST(TableAnalysisView, MarksStandBesideTheirCardsWhenTheComputerBuildsDescending) {
  GameFixture f;
  frmGame& w = f.w();
  w.StartNewGame();
  w.Engine().game.ComputerReversed = true;
  for (int s = 1; s <= 10; ++s) w.Engine().slotModel.SlotMark[s] = '0';
  w.Engine().slotModel.SlotMark[1] = '1';
  w.Engine().slotModel.SlotMark[2] = 'R';
  w.ToggleAnalysisView();
  for (int s = 1; s <= 10; ++s) {
    EXPECT_TRUE(w.lblGoodBad[s]->isVisible()) << s;
    EXPECT_EQ(w.lblGoodBad[11 - s]->text(), QString(QLatin1Char(w.Engine().slotModel.SlotMark[s]))) << s;
  }
}

// ---- Exit ----

struct ExitCase {
  const char* name;
  std::function<void(frmGame&)> exit;
};

// The way out is the case's name.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class TableExit : public ::testing::TestWithParam<ExitCase> {};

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
  f.wave.Clear();
  GetParam().exit(w);
  int closes = 0;
  for (const std::string& call : f.wave.calls) closes += call == "Close";
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(w.isVisible());
  ASSERT_FALSE(f.module1.IniPath.empty());
  EXPECT_TRUE(std::filesystem::exists(f.module1.IniPath));
  // The statistics go back as the file held them just before the exit.
  StatsRecord stored;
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

// ---- Sounds ----

TEST(TableSounds, ClickLeavesTheDeviceOpenAndResultSoundsCloseIt) {
  GameFixture f;
  frmGame& w = f.w();
  const std::string folder = f.platform->programFolder;
  f.wave.Clear();
  w.Engine().PlayClickSound();
  w.Engine().PlayClickSound();
  EXPECT_EQ(f.wave.calls, Join(ClickSequence(folder), ClickSequence(folder)));

  struct Result {
    void (TableEngine::*play)();
    const char* file;
  };
  for (const Result& result : {Result{&TableEngine::PlayWinSound, "win.wav"}, Result{&TableEngine::PlayLoseSound, "lose.wav"},
                               Result{&TableEngine::PlayTieSound, "tie.wav"}}) {
    SCOPED_TRACE(result.file);
    f.wave.Clear();
    (w.Engine().*result.play)();
    w.Engine().PlayClickSound();  // the next click opens its file anew
    EXPECT_EQ(f.wave.calls, Join(ResultSequence(folder, result.file), ClickSequence(folder)));
  }
}

}  // namespace
