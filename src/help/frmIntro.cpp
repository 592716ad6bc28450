/*
 * Runs the seven-page introduction: a set object creates pages on demand, and each page builds its
 * texts, picture labels and buttons from tables indexed by its number. Next and Back load the
 * neighbouring page, hand it the state of the check box, close the current page and then show the
 * other. Closing clears the page's slot in the set, so the next request creates a fresh page.
 * Pictures are fetched when a page is shown and kept in the set, so a recreated page reuses them.
 * The check box measures, lays out and paints its wrapped caption with one and the same font
 * search.
 */
#include "help/frmIntro.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <vector>

#include "common/twips.h"
#include "help/help_links.h"
#include "help/intro_pictures.h"

namespace {

// One text of a page: its place in twips and its words.
struct PageText {
  int left, top, width, height;
  const char* text;
};

// Indexed by page number, so slot 0 is only a filler.
const char* const kCaptions[kIntroPages + 1] = {
    nullptr,
    "QuikHelp - 1 of 7 - The Object Of The Game",
    "QuikHelp - 2 of 7 - Game Setup",
    "QuikHelp - 3 of 7 - How To Start The Game",
    "QuikHelp - 4 of 7 - Play Options",
    "QuikHelp - 5 of 7 - Your Opponent",
    "QuikHelp - 6 of 7 - Fast Mode and Learn Mode",
    "QuikHelp - 7 of 7 - Taking Your Turn",
};

// The texts of each page, column by column and top to bottom.
const std::vector<PageText>& Texts(int page) {
  // Built on the first call and kept. Entry 0 is empty so that a page number is its own index.
  // lblText has slots 1 to 9 for these, so a page can have nine texts at most, as page 4 has; page
  // 5 must stay at three, because its link takes slot 4.
  static const std::vector<PageText> texts[kIntroPages + 1] = {
      {},
      {
          {120, 240, 2760, 1215,
           "The object of Tumbrelvane is to build a Stack of cards in numerical order, from the lowest card at "
           "the top to the highest card at the bottom."},
          {120, 1560, 2760, 495, "You win if you finish before your opponent."},
          {4560, 240, 4125, 735,
           "You can play against the computer, or against a human opponent over the internet."},
          {4560, 1200, 4125, 735, "With its many Play Options, Tumbrelvane is several games in one."},
      },
      {
          {120, 240, 2760, 735, "The Tumbrelvane deck has 100 cards. They are numbered from 1 to 100."},
          {120, 1200, 2760, 735, "You and your opponent each begin with a Stack of 10 randomly selected cards."},
          {4500, 300, 1680, 495, "A card is face up on the Discard Pile."},
          {4500, 1020, 1680, 735, "The rest are face down on the Draw Pile."},
          {4500, 1800, 4185, 735, "Use the two piles to replace the cards in your Stack that you don't want."},
      },
      {
          {2040, 240, 3000, 255, "To start playing..."},
          {2040, 960, 3600, 495, "select any Play Options you want (or leave them all blank)..."},
          {2040, 2400, 3000, 255, "select your Opponent..."},
          {2040, 3060, 3000, 255, "turn Fast Mode on or off..."},
          {2040, 3600, 3000, 255, "turn Learn Mode on or off..."},
          {2040, 4140, 3000, 255, "click Start New Game."},
      },
      {
          {2040, 120, 6645, 495,
           "Play Options change the way the game is played. You can combine them any way you like."},
          {2040, 660, 6645, 255, "Click the boxes to select them, or leave them all blank."},
          {2040, 1020, 6645, 390, "Stackem - You play with a stack of 20 cards instead of 10."},
          {2040, 1425, 6645, 390, "Backem - A Stack in order from highest to lowest also wins."},
          {2040, 1830, 6645, 390, "Placem - You place your cards yourself instead of having them dealt."},
          {2040, 2235, 6645, 390, "Switchem - You swap two of your own cards once, at the beginning."},
          {2040, 2640, 6645, 390, "Smackem - You swap two cards in your opponent's Stack, once, at any time."},
          {2040, 3045, 6645, 390, "Takem - You take a card of your opponent's for one of yours, once, at any time."},
          {2040, 3450, 6645, 390, "Random - You play with a randomly selected combination of the options."},
      },
      {
          {2160, 240, 6525, 255, "Select your opponent by clicking a circle."},
          {2160, 1320, 6525, 255, "If you select Human opponent, a setup button will appear."},
          {2160, 1740, 6525, 495,
           "The Help file has the instructions for setting up communication with a human opponent."},
      },
      {
          {120, 960, 4200, 255, "Turn Fast Mode on or off by clicking a circle."},
          {120, 1320, 4200, 495, "When Fast Mode is on, you move by clicking on 2 cards."},
          {120, 1920, 4200, 735,
           "When Fast Mode is off, you also confirm each move with a button. This gives you a chance to check "
           "the cards you clicked."},
          {120, 2760, 4200, 495, "Keep Fast Mode off until you are familiar with Tumbrelvane."},
          {4590, 960, 4095, 255, "Turn Learn Mode on or off by clicking a circle."},
          {4590, 1320, 4095, 495, "When Learn Mode is on, your opponent's cards are visible throughout the game."},
          {4590, 1920, 4095, 495, "When Learn Mode is off, your opponent's cards are hidden."},
          {4590, 2520, 4095, 495, "Playing the computer with Learn Mode on is a good way to learn the game."},
      },
      {
          {3720, 240, 4965, 495, "When it's your turn, a card will appear on the Discard Pile."},
          {3720, 840, 4965, 495, "To take it, click it, then click the card in your Stack that you want to replace."},
          {3720, 1440, 4965, 975,
           "Otherwise, click the Draw Pile to uncover its top card. Then either click the card in your Stack that "
           "you want to replace, or click the Discard Pile to put the drawn card there."},
          {3720, 2640, 4965, 495, "When Fast Mode is off, a button appears that completes your move."},
      },
  };
  return texts[page];
}

// The buttons share their top and size and differ in left: 5160, 6120 and 7080 are 960 apart,
// which leaves 105 twips between buttons 855 wide.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const char* tip, int left) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(TwipRect(left, 4080, 855, 375));
  button->setToolTip(QString::fromUtf8(tip));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

WrappingCheckBox::WrappingCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {}

// Asks the current style for both sizes, so the text starts clear of the indicator in whatever
// style is running.
int WrappingCheckBox::TextIndent() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
         style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
}

int WrappingCheckBox::LineRoom(qsizetype line) const { return width() - (line == 0 ? TextIndent() : 0); }

QStringList WrappingCheckBox::Lines(const QFont& font) const {
  const QFontMetrics metrics(font);
  QStringList lines;
  for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = lines.isEmpty() ? QString() : lines.last() + QLatin1Char(' ') + word;
    // The first word of a line is placed without being measured, so a word too wide for its line
    // still gets one; Fits() is what rejects it.
    if (!lines.isEmpty() && metrics.horizontalAdvance(longer) <= LineRoom(lines.size() - 1))
      lines.last() = longer;
    else
      lines << word;
  }
  return lines;
}

bool WrappingCheckBox::Fits(const QFont& font) const {
  const QFontMetrics metrics(font);
  const QStringList lines = Lines(font);
  // Two lines are the limit even in a tall box, and a low box may hold only one.
  if (lines.size() > 2 || metrics.lineSpacing() * lines.size() > height()) return false;
  for (int i = 0; i < lines.size(); ++i)
    if (metrics.horizontalAdvance(lines[i]) > LineRoom(i)) return false;
  return true;
}

// Keeps the widget's own font if it fits, else tries the condensed one from the same size
// downwards in half points: from 8 points that is 8, 7.5, 7, 6.5 and 6.
QFont WrappingCheckBox::CaptionFont() const {
  if (Fits(font())) return font();
  QFont narrow(QStringLiteral("DejaVu Sans Condensed"));
  narrow.setStyleHint(QFont::SansSerif);
  for (qreal size = font().pointSizeF(); size >= 6.0; size -= 0.5) {
    narrow.setPointSizeF(size);
    if (Fits(narrow)) return narrow;
  }
  // Nothing fitted, so the last size tried is used although the caption overruns its room.
  return narrow;
}

// Centres the block of lines vertically. Two lines of 13 pixels in a box 41 high start at (41 -
// 26) / 2 = 7, so the lines stand at 7 and 20.
QList<QRect> WrappingCheckBox::CaptionLineRects() const {
  const QFont f = CaptionFont();
  const QFontMetrics metrics(f);
  const QStringList lines = Lines(f);
  const int spacing = metrics.lineSpacing();
  const int top = (height() - spacing * static_cast<int>(lines.size())) / 2;
  QList<QRect> rects;
  for (int i = 0; i < lines.size(); ++i) {
    const int left = i == 0 ? TextIndent() : 0;
    rects << QRect(left, top + spacing * i, metrics.horizontalAdvance(lines[i]), spacing);
  }
  return rects;
}

// The base class reacts only to the area where the style would put its own indicator and label,
// which does not match the wrapped layout.
bool WrappingCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void WrappingCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The same font gives the lines here and the rectangles in CaptionLineRects(), so lines[i]
  // belongs in rects[i].
  const QFont f = CaptionFont();
  const QStringList lines = Lines(f);
  const QList<QRect> rects = CaptionLineRects();
  // The indicator stands level with the first line.
  const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
  const int indicatorHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
  // An empty caption has no first line, so the indicator then goes to the middle of the box.
  // Otherwise a first line at 7 that is 13 high has its centre at 13, and an indicator 13 high
  // starts at 13 - 6 = 7.
  const int firstMiddle = rects.isEmpty() ? height() / 2 : rects.first().center().y();
  option.rect = QRect(0, firstMiddle - indicatorHeight / 2, indicator, indicatorHeight);
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
  painter.setFont(f);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  QRect focusArea;
  for (int i = 0; i < lines.size(); ++i) {
    painter.drawText(rects[i], Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines[i]);
    focusArea |= rects[i];
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // One pixel of air on both sides of the text, cut to the widget so that the frame is not drawn
    // outside it.
    focus.rect = focusArea.adjusted(-1, 0, 1, 0) & rect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

void frmIntro::FillPictures() {
  // A page can receive more than one show event, but its labels need filling only once.
  if (picturesFilled_) return;
  picturesFilled_ = true;
  // Index 0 is unused; Picture[n] is null where the page has no picture n.
  const std::array<QPixmap, 4>& pictures = quikHelp_.Pictures(Page);
  for (std::size_t n = 1; n <= 3; ++n)
    if (QLabel* picture = Picture[n]) picture->setPixmap(pictures[n]);
}

void frmIntro::showEvent(QShowEvent* event) {
  FillPictures();
  QWidget::showEvent(event);
}

// The page number must be 1 to 7, as it indexes the tables unchecked. The set lists the page only
// after this constructor returns, so nothing called from here can find the page through Page().
frmIntro::frmIntro(int page, QuikHelp& quikHelp, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      Page(page),
      quikHelp_(quikHelp) {
  setObjectName(QStringLiteral("frmIntro%1").arg(page, 2, 10, QLatin1Char('0')));
  // Closing also schedules the deletion. Qt defers it to the event loop, so a handler that calls
  // close() can still finish its work on this object.
  setAttribute(Qt::WA_DeleteOnClose);
  QFont windowFont(QStringLiteral("DejaVu Sans"), 8);
  windowFont.setStyleHint(QFont::SansSerif);
  setFont(windowFont);
  setWindowTitle(QString::fromUtf8(kCaptions[page]));
  setFixedSize(Px(8805), Px(4575));

  for (int n = 1; n <= 3; ++n) {
    const QRect place = IntroPictures::PlaceTwips(page, n);
    // No such picture on this page: Picture[n] stays null and FillPictures() passes over it.
    if (place.width() == 0) continue;
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture%1").arg(n));
    picture->setGeometry(TwipRect(place.x(), place.y(), place.width(), place.height()));
    Picture[static_cast<std::size_t>(n)] = picture;
  }
  int n = 0;
  for (const PageText& t : Texts(page)) {
    auto* label = new QLabel(QString::fromUtf8(t.text), this);
    label->setObjectName(QStringLiteral("lblText%1").arg(++n));
    label->setGeometry(TwipRect(t.left, t.top, t.width, t.height));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblText[static_cast<std::size_t>(n)] = label;
  }
  // The three texts of page 5 fill slots 1 to 3, so the link follows them in slot 4.
  if (page == 5) {
    lblText4 = new LinkLabel(QStringLiteral("Open the Help file now."), this);
    lblText4->setObjectName(QStringLiteral("lblText4"));
    lblText4->setGeometry(TwipRect(2160, 2280, 2175, 255));
    lblText[4] = lblText4;
    connect(lblText4, &LinkLabel::clicked, this, &frmIntro::lblText4_Click);
  }

  cmdBack = MakeButton(this, "cmdBack", "< Back", "Click here to return to the previous screen", 5160);
  cmdNext = MakeButton(this, "cmdNext", "Next >", "Click here to continue the game introduction", 6120);
  cmdPlay = MakeButton(this, "cmdPlay", "Play", "Click here to quit the game introduction and start playing", 7080);
  chkShowNextTime = new WrappingCheckBox(QStringLiteral("Show next time"), this);
  chkShowNextTime->setObjectName(QStringLiteral("chkShowNextTime"));
  chkShowNextTime->setGeometry(TwipRect(8040, 3960, 735, 615));
  chkShowNextTime->setToolTip(
      QStringLiteral("Check this box to show the game introduction the next time you start the program."));
  // Set before toggled is connected, so this starting value does not reach m1.ShowQuikHelp.
  // OpenFirstPage(), cmdNext_Click() and cmdBack_Click() set the actual state afterwards.
  chkShowNextTime->setChecked(true);
  cmdBack->setEnabled(page > 1);
  cmdNext->setEnabled(page < kIntroPages);
  DefaultButton()->setDefault(true);  // drawn as the default, as Enter presses it
  // Tab goes from Next to Play, the check box and then Back, unlike the order in which the
  // controls were created.
  setTabOrder(cmdNext, cmdPlay);
  setTabOrder(cmdPlay, chkShowNextTime);
  setTabOrder(chkShowNextTime, cmdBack);

  connect(cmdBack, &QPushButton::clicked, this, &frmIntro::cmdBack_Click);
  connect(cmdNext, &QPushButton::clicked, this, &frmIntro::cmdNext_Click);
  connect(cmdPlay, &QPushButton::clicked, this, &frmIntro::cmdPlay_Click);
  connect(chkShowNextTime, &QCheckBox::toggled, this, &frmIntro::chkShowNextTime_Click);
  // The filter sees Backspace and Space before these two controls handle the keys themselves.
  cmdNext->installEventFilter(this);
  chkShowNextTime->installEventFilter(this);
  // Comes last because it sets the focus: on Next, or on the check box on page 7, where Next is
  // disabled.
  Form_Load();
}

// Page 1 sits over the main window; a later page takes the place of the page before it.
void frmIntro::Form_Load() {
  // The page before is found only while it is still listed, so cmdNext_Click() has to load the new
  // page before it closes the old one.
  const frmIntro* before = Page > 1 ? quikHelp_.Page(Page - 1) : nullptr;
  if (before != nullptr) {
    move(before->pos());
  } else {
    const QPoint main = FrameGeometry(*quikHelp_.mainWindow, quikHelp_.platform.frame).topLeft();
    // The offset of 3050 to the right and 2600 down is in twips, so the corner is converted to
    // twips and the sum back to pixels.
    move(PxOf(TwipsOf(main.x()) + 3050), PxOf(TwipsOf(main.y()) + 2600));
  }
  (Page == kIntroPages ? static_cast<QWidget*>(chkShowNextTime) : cmdNext)->setFocus();
}

void frmIntro::ShowPage() {
  // show() does nothing for a page that is already visible, which happens when page 1 is asked for
  // again or Next leads to a page still open. Such a page has to be raised and activated instead.
  const bool wasShown = isVisible();
  show();
  if (wasShown) {
    raise();
    activateWindow();
  }
}

void frmIntro::cmdNext_Click() {
  if (Page >= kIntroPages) return;
  // Loading before close() lets the new page copy this one's position in Form_Load().
  frmIntro* next = quikHelp_.LoadPage(Page + 1);
  next->chkShowNextTime->setChecked(chkShowNextTime->isChecked());
  close();
  next->ShowPage();
}

// Mirrors cmdNext_Click(), but has to place the page itself.
void frmIntro::cmdBack_Click() {
  if (Page <= 1) return;
  frmIntro* before = quikHelp_.LoadPage(Page - 1);
  before->chkShowNextTime->setChecked(chkShowNextTime->isChecked());
  // Form_Load() takes its place from the page with the next lower number, not from this one. Going
  // back from 3 to 2, it would look for page 1, which is normally closed by then, and fall back on
  // the main window.
  before->move(pos());
  close();
  before->ShowPage();
}

void frmIntro::cmdPlay_Click() { close(); }

void frmIntro::chkShowNextTime_Click() {
  // Runs on setChecked() too. A new page starts checked, so handing it an unchecked box comes
  // through here and stores false once more, which changes nothing.
  quikHelp_.m1.ShowQuikHelp = chkShowNextTime->isChecked();
  SyncShowQuikHelp(quikHelp_.m1);
}

void frmIntro::lblText4_Click() {
  lblText4->MarkVisited();
  OpenHelpDocument(quikHelp_.platform);
}

bool frmIntro::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  // On page 1 there is nothing to go back to, and the key goes on to the base class.
  if (watched == cmdNext && key == Qt::Key_Backspace && Page > 1) {
    cmdBack_Click();
    return true;
  }
  if (watched == chkShowNextTime) {
    // For the check box, Backspace is used up on page 1 as well.
    if (key == Qt::Key_Backspace) {
      if (Page > 1) cmdBack_Click();
      return true;
    }
    // Space acts as Next here, or as Play on page 7. Returning true keeps the key from the check
    // box, which would otherwise toggle.
    if (key == Qt::Key_Space) {
      // The page goes at once, so the box keeps its value.
      if (Page < kIntroPages)
        cmdNext_Click();
      else
        cmdPlay_Click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Enter presses the focused button, or the page's default one; Esc presses Play.
void frmIntro::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      cmdPlay->click();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      event->accept();
      // With the check box or nothing focused, the cast gives null and the default button is
      // pressed: Next on pages 1 to 6, Play on page 7.
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      (focused != nullptr && focused->isEnabled() ? focused : DefaultButton())->click();
      return;
    }
    default:
      QWidget::keyPressEvent(event);
  }
}

void frmIntro::closeEvent(QCloseEvent* event) {
  // The deletion comes later, so the QPointer in the set would still find this page for a while.
  // Clearing the slot now keeps LoadPage() from returning a page that is about to go.
  quikHelp_.Forget(this);
  event->accept();
}

// Being a child of the main window, the set is destroyed along with it.
QuikHelp::QuikHelp(Module1& module1, Platform& platform_, QWidget* mainWindow_)
    : QObject(mainWindow_), m1(module1), platform(platform_), mainWindow(mainWindow_) {}

QuikHelp::~QuikHelp() = default;

// An index outside 1 to 7 gives null, so callers can ask for a neighbour without checking the
// range.
frmIntro* QuikHelp::Page(int k) const {
  return k >= 1 && k <= kIntroPages ? pages_[static_cast<std::size_t>(k)].data() : nullptr;
}

// Unlike Page(), this needs k from 1 to 7, since a new page is stored under k unchecked;
// cmdNext_Click() and cmdBack_Click() test for the ends first.
frmIntro* QuikHelp::LoadPage(int k) {
  if (frmIntro* page = Page(k)) return page;
  auto* page = new frmIntro(k, *this, mainWindow);
  pages_[static_cast<std::size_t>(k)] = page;
  return page;
}

void QuikHelp::OpenFirstPage() {
  frmIntro* first = LoadPage(1);
  // Applies to a page 1 that is already open as well, so its box follows the setting again.
  first->chkShowNextTime->setChecked(m1.ShowQuikHelp);
  first->ShowPage();
}

void QuikHelp::Forget(const frmIntro* page) {
  auto& slot = pages_[static_cast<std::size_t>(page->Page)];
  // Clears the slot only if it still holds this very page, so another page listed under the same
  // number stays.
  if (slot == page) slot = nullptr;
}

// Draws the pictures of a page once and keeps them as long as the set lives. A reopened page 5
// therefore shows the remote setup as it was when the pictures were drawn.
const std::array<QPixmap, 4>& QuikHelp::Pictures(int k) {
  const auto page = static_cast<std::size_t>(k);
  if (!picturesDrawn_[page]) {
    picturesDrawn_[page] = true;
    if (mainWindow != nullptr) pictures_[page] = IntroPictures::Draw(k, *mainWindow, m1.RemoteSetUp);
  }
  return pictures_[page];
}
