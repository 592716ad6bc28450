// QuikHelp's seven pages, the About box and the Help menu's documents and addresses.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QUrl>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/product.h"
#include "common/shell.h"
#include "common/twips.h"
#include "help/frmAbout.h"
#include "help/frmIntro.h"
#include "help/help_links.h"
#include "help/intro_pictures.h"
#include "settings/settings_file.h"
#include "support/seams.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

// Lets the pages that closed go away.
void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The one QuikHelp page on screen, or null.
frmIntro* ShownPage(frmGame& w) {
  // Goes through all the pages rather than stopping at the first hit, so that a second visible
  // page is noticed; with two on screen the higher-numbered one is returned. Page(k) is null for a
  // page that is not loaded, and a loaded page may be hidden, so both are tested.
  frmIntro* shown = nullptr;
  for (int k = 1; k <= kIntroPages; ++k)
    if (frmIntro* page = w.IntroPages().Page(k); page != nullptr && page->isVisible()) {
      EXPECT_EQ(shown, nullptr) << "two pages on screen";
      shown = page;
    }
  return shown;
}

// Gives 0 when no page is on screen, so that tests can compare numbers without reading through a
// null page.
int ShownPageNumber(frmGame& w) {
  frmIntro* page = ShownPage(w);
  return page ? page->Page : 0;
}

// Replaces the whole settings file. The stream is a temporary, closed at the end of this
// statement, so the text is on disk before the caller goes on to load the form.
void WriteSettings(GameFixture& f, const std::string& options) {
  std::ofstream(SettingsFilePath(f.folder.path().toStdString())) << options;
}

// Gives the text after the first line start that matches, in whatever section it stands; 16 is the
// length of "SetShowQuikHelp=". A missing file or line gives an empty string, which equals neither
// "0" nor "1" and so fails the tests' comparisons.
std::string StoredShowQuikHelp(const std::string& folder) {
  std::ifstream in(SettingsFilePath(folder));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("SetShowQuikHelp=", 0) == 0) return line.substr(16);
  return "";
}

// A second run of the program on the same program folder.
struct Restart {
  explicit Restart(GameFixture& f)
      : platform{*f.random, f.modal, f.wave, f.folder.path().toStdString(), f.shell, f.frame}, game(module1, platform) {
    // Loading in the constructor means that the start-up's decision about page 1 has been taken
    // once a Restart exists.
    game.Form_Load();
  }
  // The order of these members matters: they are built as declared, so module1 and platform exist
  // when game's constructor receives them, and game is destroyed first. The Module1 is a new one,
  // with nothing carried over from the fixture's.
  Module1 module1;
  Platform platform;
  frmGame game;
};

}  // namespace

TEST(QuikHelp, PagesInOrderWithTheirCaptionsAndButtons) {
  GameFixture f;
  frmGame& w = f.w();
  const char* captions[] = {"QuikHelp - 1 of 7 - The Object Of The Game", "QuikHelp - 2 of 7 - Game Setup",
                            "QuikHelp - 3 of 7 - How To Start The Game", "QuikHelp - 4 of 7 - Play Options",
                            "QuikHelp - 5 of 7 - Your Opponent", "QuikHelp - 6 of 7 - Fast Mode and Learn Mode",
                            "QuikHelp - 7 of 7 - Taking Your Turn"};
  // Relies on the fixture having put page 1 on screen. Each pass but the last ends by pressing
  // Next, which gives the following pass its page.
  for (int k = 1; k <= kIntroPages; ++k) {
    frmIntro* page = ShownPage(w);
    ASSERT_NE(page, nullptr) << k;
    EXPECT_EQ(page->Page, k);
    EXPECT_EQ(page->objectName(), QStringLiteral("frmIntro0%1").arg(k));
    EXPECT_EQ(page->windowTitle(), QString::fromUtf8(captions[k - 1]));
    EXPECT_EQ(page->cmdBack->isEnabled(), k > 1);
    EXPECT_EQ(page->cmdNext->isEnabled(), k < kIntroPages);
    // Next is disabled on the last page, so the focus starts on the box there. The cast gives both
    // branches of the conditional one pointer type.
    EXPECT_EQ(page->focusWidget(), k < kIntroPages ? static_cast<QWidget*>(page->cmdNext) : page->chkShowNextTime);
    EXPECT_EQ(page->chkShowNextTime->text(), QStringLiteral("Show next time"));
    // The caption stands on two lines inside the box; the default button is drawn as the default.
    const QList<QRect> lines = page->chkShowNextTime->CaptionLineRects();
    EXPECT_EQ(lines.size(), 2);
    for (const QRect& line : lines) EXPECT_TRUE(page->chkShowNextTime->rect().contains(line)) << k;
    EXPECT_EQ(page->cmdNext->isDefault(), k < kIntroPages);
    EXPECT_EQ(page->cmdPlay->isDefault(), k == kIntroPages);
    EXPECT_FALSE(page->cmdBack->isDefault());
    // Every control lies inside the page and every text has the room its lines need.
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // A child's geometry is in its parent's coordinates, so only direct children can be held
      // against the page's own rectangle.
      EXPECT_TRUE(page->rect().contains(child->geometry())) << k << " " << child->objectName().toStdString();
      auto* label = qobject_cast<QLabel*>(child);
      if (label != nullptr && !label->text().isEmpty()) {
        // heightForWidth is the height the text takes when laid out at the label's present width;
        // a larger value than the label's height would mean lines cut off.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << k << " " << label->text().toStdString();
      }
      if (label != nullptr && label->objectName().startsWith(QLatin1String("Picture"))) {
        // Equal sizes mean that the picture is neither stretched nor cropped by its label.
        EXPECT_EQ(label->pixmap().size(), label->size()) << k;
      }
    }
    // Read before the click: once Next has been pressed and Settle has run, page points to a
    // deleted object.
    const QPoint at = page->pos();
    if (k < kIntroPages) {
      page->cmdNext->click();
      Settle();
      EXPECT_EQ(w.IntroPages().Page(k), nullptr) << "page left is unloaded";
      ASSERT_NE(ShownPage(w), nullptr);
      EXPECT_EQ(ShownPage(w)->pos(), at) << "next page opens where the last one was";
    }
  }
  // The loop does not press Next on page 7, so that page is still open here and its Play button
  // ends the walk.
  ShownPage(w)->cmdPlay->click();
  Settle();
  EXPECT_EQ(ShownPage(w), nullptr);
}

// The texts that every page shows word for word, its pictures' places and the controls all pages share.
TEST(QuikHelp, EveryPageHasItsTextsPicturesAndControls) {
  // What one page must show. The texts are a selection, not the page's full wording, while the
  // pictures are the complete list: a picture beyond it is a failure.
  struct PageCase {
    std::vector<const char*> texts;
    std::vector<QRect> pictures;  // twips
  };
  // Entry 0 is empty so that pages[k] belongs to page k. The pictures inside an entry count from
  // 0, so Picture[n] is compared with pictures[n - 1].
  const PageCase pages[kIntroPages + 1] = {
      {},
      {{"You win if you finish before your opponent."}, {{3000, 120, 1350, 3630}}},
      {{"The Tumbrelvane deck has 100 cards. They are numbered from 1 to 100.",
        "A card is face up on the Discard Pile.", "The rest are face down on the Draw Pile."},
       {{3000, 120, 1365, 3635}, {6240, 120, 1565, 1410}}},
      {{"To start playing...", "select any Play Options you want (or leave them all blank)...",
        "select your Opponent...", "turn Fast Mode on or off...", "turn Learn Mode on or off...",
        "click Start New Game."},
       {{120, 120, 1755, 4335}}},
      {{"Stackem - You play with a stack of 20 cards instead of 10."}, {{120, 120, 1755, 1995}}},
      {{"Select your opponent by clicking a circle.", "If you select Human opponent, a setup button will appear.",
        "Open the Help file now."},
       {{120, 120, 1710, 765}, {120, 1200, 1710, 765}}},
      {{"Turn Fast Mode on or off by clicking a circle.", "When Fast Mode is on, you move by clicking on 2 cards.",
        "Turn Learn Mode on or off by clicking a circle.", "When Learn Mode is off, your opponent's cards are hidden."},
       {{120, 240, 1755, 540}, {4590, 240, 1740, 555}}},
      {{"When it's your turn, a card will appear on the Discard Pile."},
       {{120, 120, 1365, 3660}, {1920, 120, 1545, 1395}, {1680, 2880, 1935, 885}}},
  };
  struct Shared {
    const char* name;
    const char* caption;
    const char* tip;
    QRect place;  // twips
  };
  const Shared shared[] = {
      {"cmdBack", "< Back", "Click here to return to the previous screen", {5160, 4080, 855, 375}},
      {"cmdNext", "Next >", "Click here to continue the game introduction", {6120, 4080, 855, 375}},
      {"cmdPlay", "Play", "Click here to quit the game introduction and start playing", {7080, 4080, 855, 375}},
      {"chkShowNextTime", "Show next time",
       "Check this box to show the game introduction the next time you start the program.", {8040, 3960, 735, 615}},
  };
  const auto px = [](const QRect& t) { return TwipRect(t.x(), t.y(), t.width(), t.height()); };
  GameFixture f;
  for (int k = 1; k <= kIntroPages; ++k) {
    SCOPED_TRACE(k);
    // Loads each page directly instead of walking to it, so a fault in the buttons cannot hide a
    // fault in a page's contents. The page is closed at the end of the pass.
    frmIntro* page = f.w().IntroPages().LoadPage(k);
    page->ShowPage();
    EXPECT_EQ(page->size(), QSize(Px(8805), Px(4575)));
    QStringList shown;
    for (const QLabel* label : page->findChildren<QLabel*>()) shown << label->text();
    // The list's contains compares whole label texts, so a label that merely includes the sentence
    // does not pass.
    for (const char* text : pages[k].texts) EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    for (std::size_t n = 1; n <= 3; ++n) {
      const QLabel* picture = page->Picture[n];
      // Slots without a picture must be null. Page 1 lists one picture, so n = 1 is compared in
      // full and n = 2 and 3 must be null; page 7 lists three and fills every slot.
      if (n > pages[k].pictures.size()) {
        EXPECT_EQ(picture, nullptr) << n;
        continue;
      }
      ASSERT_NE(picture, nullptr) << n;
      EXPECT_EQ(picture->objectName(), QStringLiteral("Picture%1").arg(n));
      EXPECT_EQ(picture->geometry(), px(pages[k].pictures[n - 1])) << n;
      EXPECT_FALSE(picture->pixmap().isNull()) << n;
    }
    for (const Shared& c : shared) {
      // Push buttons and the check box share the base QAbstractButton, so one lookup by object
      // name serves all four controls. Renaming a control breaks this search.
      auto* control = page->findChild<QAbstractButton*>(QLatin1String(c.name));
      ASSERT_NE(control, nullptr) << c.name;
      EXPECT_EQ(control->text(), QString::fromUtf8(c.caption));
      EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.tip));
      EXPECT_EQ(control->geometry(), px(c.place)) << c.name;
    }
    // The link label exists on page 5 alone; on other pages the pointer is null, so code that uses
    // it has to test it first.
    EXPECT_EQ(page->lblText4 != nullptr, k == 5);
    if (page->lblText4 != nullptr) {
      EXPECT_EQ(page->lblText4->geometry(), TwipRect(2160, 2280, 2175, 255));
    }
    page->close();
  }
}

TEST(QuikHelp, KeysWalkForwardBackAndEnd) {
  struct Step {
    const char* what;
    std::function<void(frmIntro&)> press;
    int pageBefore;
    int pageAfter;  // 0: the introduction has ended
  };
  // The steps form one chain on a single window: each pageBefore is the pageAfter of the step
  // above. The pages run 1, 1, 1, 2, 1, 2, 3, 4, 5, 4, 5, 6, 7, 6, 7 and then 0, so a step
  // inserted or moved needs its neighbours adjusted.
  const std::vector<Step> steps = {
      {"Backspace on page 1 does nothing", [](frmIntro& p) { QTest::keyClick(p.cmdNext, Qt::Key_Backspace); }, 1, 1},
      {"Backspace on page 1's box does nothing",
       [](frmIntro& p) { QTest::keyClick(p.chkShowNextTime, Qt::Key_Backspace); }, 1, 1},
      {"Enter presses Next", [](frmIntro& p) { QTest::keyClick(p.cmdNext, Qt::Key_Return); }, 1, 2},
      {"Backspace on Next goes back", [](frmIntro& p) { QTest::keyClick(p.cmdNext, Qt::Key_Backspace); }, 2, 1},
      {"Space on the box goes forward", [](frmIntro& p) { QTest::keyClick(p.chkShowNextTime, Qt::Key_Space); }, 1,
       2},
      {"Enter on the box presses Next", [](frmIntro& p) { QTest::keyClick(p.chkShowNextTime, Qt::Key_Enter); }, 2,
       3},
      {"Enter", [](frmIntro& p) { QTest::keyClick(p.cmdNext, Qt::Key_Return); }, 3, 4},
      {"Enter", [](frmIntro& p) { QTest::keyClick(p.cmdNext, Qt::Key_Return); }, 4, 5},
      {"Backspace on the box goes back",
       [](frmIntro& p) { QTest::keyClick(p.chkShowNextTime, Qt::Key_Backspace); }, 5, 4},
      {"Space", [](frmIntro& p) { QTest::keyClick(p.chkShowNextTime, Qt::Key_Space); }, 4, 5},
      {"Space", [](frmIntro& p) { QTest::keyClick(p.chkShowNextTime, Qt::Key_Space); }, 5, 6},
      {"Enter", [](frmIntro& p) { QTest::keyClick(p.cmdNext, Qt::Key_Return); }, 6, 7},
      {"Backspace on page 7's box goes back",
       [](frmIntro& p) { QTest::keyClick(p.chkShowNextTime, Qt::Key_Backspace); }, 7, 6},
      {"Space", [](frmIntro& p) { QTest::keyClick(p.chkShowNextTime, Qt::Key_Space); }, 6, 7},
      {"Space on page 7's box ends", [](frmIntro& p) { QTest::keyClick(p.chkShowNextTime, Qt::Key_Space); }, 7, 0},
  };
  GameFixture f;
  frmGame& w = f.w();
  for (const Step& s : steps) {
    // No pageBefore is 0, so passing this also guarantees that ShownPage below is not null.
    ASSERT_EQ(ShownPageNumber(w), s.pageBefore) << s.what;
    frmIntro* page = ShownPage(w);
    s.press(*page);
    Settle();
    EXPECT_EQ(ShownPageNumber(w), s.pageAfter) << s.what;
    // A Qt check box normally toggles on Space. Here Space moves to the next page instead, so the
    // setting has to be unchanged after every step.
    EXPECT_TRUE(w.m1.ShowQuikHelp) << s.what << ": keys never change the box";
  }
  // Enter on page 7 presses Play; Esc presses Play on any page.
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    for (int k : {3, 7}) {
      // The chain above ended the introduction, so each case loads its own page. On page 3 the key
      // goes to the page itself, on page 7 to the box.
      frmIntro* page = w.IntroPages().LoadPage(k);
      page->ShowPage();
      QTest::keyClick(k == 7 ? static_cast<QWidget*>(page->chkShowNextTime) : page, static_cast<Qt::Key>(key));
      Settle();
      // Return on page 3 is the one case of the four that leads on to another page. That page is
      // closed by hand so that the next case starts with none on screen.
      if (key == Qt::Key_Return && k == 3) {
        EXPECT_EQ(ShownPageNumber(w), 4);
        ShownPage(w)->close();
        Settle();
      } else {
        EXPECT_EQ(ShownPageNumber(w), 0) << key << " on page " << k;
      }
    }
  }
}

TEST(QuikHelp, BackMovesThePageOntoTheOneLeft) {
  GameFixture f;
  frmGame& w = f.w();
  // No Settle is needed between these clicks: ShownPage looks for the visible page, and a page
  // that was left is hidden even if its deletion is still to come.
  for (int k = 1; k < 3; ++k) ShownPage(w)->cmdNext->click();
  frmIntro* third = ShownPage(w);
  ASSERT_EQ(third->Page, 3);
  // Moved relative to where it stands, so the test does not depend on the start position. From
  // here on the positions add up: page 4 opens at this offset of (40, -25), is moved by (7, 9),
  // and page 3 must come back at (47, -16) from its first place.
  third->move(third->pos() + QPoint(40, -25));
  const QPoint moved = third->pos();
  third->cmdNext->click();
  Settle();
  EXPECT_EQ(ShownPage(w)->pos(), moved);
  ShownPage(w)->move(moved + QPoint(7, 9));
  ShownPage(w)->cmdBack->click();
  Settle();
  // Page 3 is looked up again because the object behind third was unloaded when Next left it.
  ASSERT_EQ(ShownPageNumber(w), 3);
  EXPECT_EQ(ShownPage(w)->pos(), moved + QPoint(7, 9));
}

// A second walk from the menu reaches a page of the first walk: that page keeps its place and takes the box.
TEST(QuikHelp, ASecondWalkShowsAnExistingPageWhereItIs) {
  GameFixture f;
  frmGame& w = f.w();
  ShownPage(w)->cmdNext->click();
  Settle();
  frmIntro* second = w.IntroPages().Page(2);
  ASSERT_NE(second, nullptr);
  // The offset sets page 2 apart from page 1's place; otherwise a page that kept its position
  // could not be told from one moved onto page 1.
  second->move(second->pos() + QPoint(90, 70));
  const QPoint secondAt = second->pos();
  w.mnuHelpQuikHelp->trigger();
  frmIntro* first = w.IntroPages().Page(1);
  ASSERT_NE(first, nullptr);
  // Page 1 of the new walk is placed from the main window's corner, not from where the first walk
  // had got to.
  EXPECT_EQ(first->pos(), w.pos() + QPoint(Px(3050), Px(2600)));
  // A real click near the box's left edge at half its height, so the change runs through the box's
  // own mouse handling instead of being set from code.
  QTest::mouseClick(first->chkShowNextTime, Qt::LeftButton, {}, QPoint(3, first->chkShowNextTime->height() / 2));
  ASSERT_FALSE(w.m1.ShowQuikHelp);
  first->cmdNext->click();
  Settle();
  // The same pointer shows that the loaded page was reused, not replaced. It was opened with its
  // box checked, so the unchecked box below must have been brought up to date on showing.
  EXPECT_EQ(w.IntroPages().Page(2), second);
  EXPECT_EQ(second->pos(), secondAt);
  EXPECT_FALSE(second->chkShowNextTime->isChecked());
  EXPECT_EQ(w.IntroPages().Page(1), nullptr);
}

// Under a frame, page 1 at start-up stands by the main window's frame, though that window has only just
// been shown and reports its client area's corner; opened again from the menu it stands there too.
TEST(QuikHelp, FirstPageStandsByTheMainWindowsFrame) {
  // With false the fixture leaves the form unloaded, which gives the test time to write the
  // settings file that loading reads.
  GameFixture f(nullptr, false);
  WriteSettings(f, "[WindowPosition]\nLeft=1500\nTop=1200\n[Options]\nSetShowQuikHelp=1\n");
  LoadFramed(f, QMargins(4, 23, 4, 4));
  frmGame& w = f.w();
  // The stored corner plus page 1's offset, added in twips before converting: 4550 across and 3800
  // down. The frame's margins have no part in it; measured from the client area's corner instead,
  // the page would stand 4 pixels further right and 23 lower.
  const QPoint place(Px(1500 + 3050), Px(1200 + 2600));
  ASSERT_NE(ShownPage(w), nullptr);
  EXPECT_EQ(ShownPage(w)->pos(), place);
  ShownPage(w)->cmdPlay->click();
  Settle();
  w.mnuHelpQuikHelp->trigger();
  ASSERT_NE(ShownPage(w), nullptr);
  EXPECT_EQ(ShownPage(w)->pos(), place);
}

// The start-up follows the stored setting: page 1 shown only for 1, its box checked to match.
class QuikHelpAtStart : public ::testing::TestWithParam<int> {};

// The values 0, 1 and 2 separate "equal to 1" from "not zero": 2 has to behave like 0 at start-up,
// and exit has to write it back as 0.
TEST_P(QuikHelpAtStart, FollowsTheStoredSetting) {
  const int stored = GetParam();
  GameFixture f(nullptr, false);
  WriteSettings(f, "[WindowPosition]\nLeft=1500\nTop=3000\n[Options]\nSetShowQuikHelp=" + std::to_string(stored) +
                       "\n");
  f.w().Form_Load();
  frmGame& w = f.w();
  frmIntro* first = w.IntroPages().Page(1);
  ASSERT_NE(first, nullptr) << "page 1 is loaded either way";
  EXPECT_EQ(first->isVisible(), stored == 1);
  EXPECT_EQ(ShownPageNumber(w), stored == 1 ? 1 : 0);
  EXPECT_EQ(first->chkShowNextTime->isChecked(), stored == 1);
  EXPECT_EQ(w.m1.ShowQuikHelp, stored == 1);
  EXPECT_EQ(first->pos(), QPoint(Px(1500 + 3050), Px(3000 + 2600)));
  // The Help menu shows the loaded page where it is, with the box as the setting stands.
  w.move(w.pos() + QPoint(60, 60));
  // Page 1 is still loaded, visible or not, so the menu shows that same object. The window has
  // just moved by (60, 60), yet the page stays where loading put it.
  w.mnuHelpQuikHelp->trigger();
  EXPECT_EQ(ShownPage(w), first);
  EXPECT_EQ(first->pos(), QPoint(Px(1500 + 3050), Px(3000 + 2600)));
  EXPECT_EQ(first->chkShowNextTime->isChecked(), stored == 1);
  first->cmdPlay->click();
  Settle();
  // Play has unloaded first, so the popup menu's item builds a new page 1, and it is fetched
  // through ShownPage rather than the old pointer.
  w.mnuPopupHelpQuikHelp->trigger();
  ASSERT_NE(ShownPage(w), nullptr);
  EXPECT_EQ(ShownPage(w)->chkShowNextTime->isChecked(), stored == 1);
  w.ExitProgram();
  EXPECT_EQ(StoredShowQuikHelp(f.folder.path().toStdString()), stored == 1 ? "1" : "0");
  Settle();
  EXPECT_EQ(w.IntroPages().Page(1), nullptr) << "exit unloads the page";
}

// Names each case after its value, as in Stored/QuikHelpAtStart.FollowsTheStoredSetting/2, so a
// failure tells the stored setting at once.
INSTANTIATE_TEST_SUITE_P(Stored, QuikHelpAtStart, ::testing::Values(0, 1, 2), ::testing::PrintToStringParamName());

// Notes any game window other than the one given that gets an event, such as a hidden second table.
class OtherTableSpy : public QObject {
 public:
  // A filter on the application object sees events before their receivers do, for objects the test
  // has no pointer to. It notices only what happens after this, so the spy must exist before the
  // action it watches.
  explicit OtherTableSpy(const frmGame& table) : table_(table) { qApp->installEventFilter(this); }
  bool seen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only notes the window; the base class's answer is returned, so that events go on to their
    // receivers as usual.
    if (const auto* other = qobject_cast<const frmGame*>(watched); other != nullptr && other != &table_) seen = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  // Held by reference, so the table must outlive the spy. In the test below the spy is declared
  // after the fixture and therefore goes first.
  const frmGame& table_;
};

// A page's pictures are drawn when that page is first shown, from stand-ins built by the table's own
// construction code, so no page builds a second table, and the main table shows nothing of them.
TEST(QuikHelp, PicturesAreDrawnForThePageShownWhenItIsFirstShown) {
  GameFixture f(nullptr, false);
  // Fast Mode and Learn Mode on, which the pictures show off.
  WriteSettings(f, "[Options]\nSetShowQuikHelp=1\nSetFastMode=1\nSetLearnMode=1\n");
  frmGame& w = f.w();
  const OtherTableSpy spy(w);
  // Loaded only now, with the spy in place, so that a second table built during start-up would be
  // noticed too.
  w.Form_Load();
  EXPECT_FALSE(spy.seen) << "page 1 builds no second table";
  QuikHelp& help = w.IntroPages();
  ASSERT_EQ(ShownPageNumber(w), 1);
  EXPECT_FALSE(help.Page(1)->Picture[1]->pixmap().isNull());
  for (int k = 2; k <= kIntroPages; ++k) EXPECT_FALSE(help.PicturesDrawn(k)) << k;
  for (int k = 2; k <= kIntroPages; ++k) {
    SCOPED_TRACE(k);
    ShownPage(w)->cmdNext->click();
    Settle();
    ASSERT_EQ(ShownPageNumber(w), k);
    EXPECT_TRUE(help.PicturesDrawn(k));
    // Showing page k must not draw ahead. With k = 2, page 2's pictures exist and page 3's do not.
    if (k < kIntroPages) {
      EXPECT_FALSE(help.PicturesDrawn(k + 1));
    }
    EXPECT_FALSE(ShownPage(w)->Picture[1]->pixmap().isNull());
    EXPECT_FALSE(spy.seen) << "page " << k << " builds no second table";
  }
  // The settings column is drawn as the table draws it: page 4's Play Options beside the table's own.
  const QRect place = IntroPictures::PlaceTwips(4, 1);
  // Cuts from the table a rectangle of the picture's size around the centre of its Play Options
  // frame, so that both images cover the same area and can be compared pixel by pixel.
  QRect crop(0, 0, Px(place.width()), Px(place.height()));
  crop.moveCenter(w.frmPlayOptions->geometry().center());
  // QImage comparison also depends on the format, so both sides are brought to one format without
  // alpha before they are compared.
  const auto rgb = [](const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); };
  EXPECT_EQ(rgb(help.Pictures(4)[1]), rgb(w.surface->grab(crop)));
  // From here on the table itself is checked after all seven pages were drawn: no cards laid out,
  // no play button, and the opponent and modes still as loaded.
  for (int s = 1; s <= 10; ++s) {
    EXPECT_TRUE(w.lblCardA[s]->text().isEmpty()) << s;
    EXPECT_FALSE(w.lblCardA[s]->isEnabled()) << s;
  }
  EXPECT_TRUE(w.lblDiscardPile->text().isEmpty());
  EXPECT_FALSE(w.cmdPlayA->isVisible());
  EXPECT_TRUE(w.optVsComputer->isChecked());
  // isVisibleTo asks whether the button would show with the window, so the answer does not depend
  // on the window itself being on screen.
  EXPECT_FALSE(w.cmdSetupRemoteOpponent->isVisibleTo(&w));
  EXPECT_TRUE(w.optFastModeOn->isChecked());
  EXPECT_TRUE(w.optLearnModeOn->isChecked());
  EXPECT_TRUE(w.Engine().FastMode);
  EXPECT_TRUE(w.Engine().LearnMode);
}

// "Show next time" changed on some pages of a walk to the end; exit stores it and the next start obeys.
TEST(QuikHelp, ShowNextTimeSurvivesARestart) {
  struct Case {
    const char* name;
    // Each listed page gets one click, and each click flips the box. Starting from checked, {1}
    // and {7} end unchecked, while {2, 4} ends checked again.
    std::vector<int> clickOnPage;  // pages on which the user clicks the box
    bool expected;
  };
  const Case cases[] = {
      {"unchecked on page 1", {1}, false},
      {"unchecked on page 2, checked again on page 4", {2, 4}, true},
      {"unchecked on page 7", {7}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case gives a program folder without the previous case's stored
    // setting; the walk counts on the box starting checked.
    GameFixture f;
    frmGame& w = f.w();
    bool shown = true;
    for (int k = 1; k <= kIntroPages; ++k) {
      frmIntro* page = ShownPage(w);
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->chkShowNextTime->isChecked(), shown) << "page " << k;
      if (std::find(c.clickOnPage.begin(), c.clickOnPage.end(), k) != c.clickOnPage.end()) {
        QTest::mouseClick(page->chkShowNextTime, Qt::LeftButton, {}, QPoint(3, page->chkShowNextTime->height() / 2));
        shown = !shown;
        EXPECT_EQ(page->chkShowNextTime->isChecked(), shown);
        // The module's flag and the number meant for the file both follow the click at once, while
        // the walk is still going on and before anything is stored.
        EXPECT_EQ(w.m1.ShowQuikHelp, shown);
        EXPECT_EQ(w.m1.SetShowQuikHelp, shown ? 1 : 0);
      }
      (k < kIntroPages ? page->cmdNext : page->cmdPlay)->click();
      Settle();
    }
    w.ExitProgram();
    EXPECT_EQ(StoredShowQuikHelp(f.folder.path().toStdString()), c.expected ? "1" : "0");
    // Uses the same folder after ExitProgram, so the second run reads what the first one stored.
    // It is declared after f and so is destroyed before the fixture whose parts it was given.
    Restart again(f);
    EXPECT_EQ(again.module1.ShowQuikHelp, c.expected);
    EXPECT_EQ(ShownPageNumber(again.game), c.expected ? 1 : 0);
  }
}

TEST(QuikHelp, ExitUnloadsEveryPage) {
  GameFixture f;
  frmGame& w = f.w();
  ShownPage(w)->cmdNext->click();
  w.IntroPages().OpenFirstPage();  // a second walk beside the first
  Settle();
  // The new page 1 was opened before the deletion of the one that Next closed had been run. Settle
  // has now run it, and Page(1) must still hold the new page.
  ASSERT_NE(w.IntroPages().Page(1), nullptr);
  ASSERT_NE(w.IntroPages().Page(2), nullptr);
  w.ExitProgram();
  Settle();
  for (int k = 1; k <= kIntroPages; ++k) EXPECT_EQ(w.IntroPages().Page(k), nullptr) << k;
}

TEST(QuikHelp, HelpLinkOnPage5TurnsBlueAndOpensTheDocument) {
  // Opening the help document makes the program folder current, and here that folder is a
  // temporary one. The guard keeps this change from reaching later tests.
  CurrentDirectoryGuard directory;
  GameFixture f;
  frmGame& w = f.w();
  for (int k = 1; k < 5; ++k) ShownPage(w)->cmdNext->click();
  frmIntro* page = ShownPage(w);
  ASSERT_EQ(page->Page, 5);
  ASSERT_NE(page->lblText4, nullptr);
  EXPECT_EQ(page->lblText4->text(), QStringLiteral("Open the Help file now."));
  EXPECT_EQ(page->lblText4->palette().color(QPalette::WindowText), QColor(192, 0, 0));
  EXPECT_EQ(page->lblText4->cursor().shape(), Qt::PointingHandCursor);
  // The click below goes to the page's native window instead of the label, so Qt itself finds the
  // receiver at that point; a control lying over the link would make the test fail. That needs the
  // window to be exposed first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
  QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {}, page->lblText4->geometry().center());
  EXPECT_EQ(page->lblText4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // Comparing the whole list also shows that one click opens the document exactly once. The name
  // and the folder reach the shell separately.
  EXPECT_EQ(f.shell.opened, std::vector<std::string>{"Help.doc"});
  EXPECT_EQ(f.shell.folders, std::vector<std::string>{f.folder.path().toStdString()});
  Settle();
  EXPECT_EQ(ShownPage(w), page) << "the page stays open";
  // Page 5 made anew has its link dark red again.
  page->cmdBack->click();
  ShownPage(w)->cmdNext->click();
  Settle();
  EXPECT_EQ(ShownPage(w)->lblText4->palette().color(QPalette::WindowText), QColor(192, 0, 0));
}

// Resolves symbolic links, since a temporary folder may be reached through one and the current
// directory then reads differently. A path that does not exist gives an empty string, so compare
// only folders that are still there.
QString Canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// The help document opens from the program folder, which becomes and stays the current directory; the
// web page leaves the current directory alone. Every opening names the program folder as its working one.
TEST(HelpMenu, EachItemOpensItsTarget) {
  struct Case {
    const char* item;
    std::string target;
    bool intoProgramFolder;  // the current directory afterwards
  };
  const Case cases[] = {
      {"mnuHelpHowToPlay", "Help.doc", true},
      {"mnuPopupHelpHowToPlay", "Help.doc", true},
      {"mnuHelpWebsite", HowToPlayPageAddress, false},
      {"mnuPopupHelpWebsite", HowToPlayPageAddress, false},
  };
  CurrentDirectoryGuard directory;
  for (const Case& c : cases) {
    GameFixture f;  // its program folder holds no help document: nothing is said about that
    QTemporaryDir elsewhere;
    // Starts in a third folder that is neither the program's nor the original one, so "moved to
    // the program folder" and "left alone" give different results.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    auto* item = f.w().findChild<QAction*>(QLatin1String(c.item));
    ASSERT_NE(item, nullptr) << c.item;
    item->trigger();
    EXPECT_EQ(f.shell.opened, std::vector<std::string>{c.target}) << c.item;
    EXPECT_EQ(f.shell.folders, std::vector<std::string>{f.folder.path().toStdString()}) << c.item;
    EXPECT_TRUE(f.modal.notices.isEmpty()) << c.item;
    EXPECT_EQ(Canonical(QDir::currentPath()), Canonical(c.intoProgramFolder ? f.folder.path() : elsewhere.path()))
        << c.item;
    // Leaves the temporary folders before the end of the pass removes them; some systems refuse to
    // delete a directory that is current.
    ASSERT_TRUE(QDir::setCurrent(directory.saved));
  }
}

// The two web addresses are pages of one host: the site's "/tumbrelvane" and its how-to-play page.
TEST(HelpMenu, WebAddressesArePathsOnTheProductsHost) {
  const QUrl site(QString::fromUtf8(ProductWebsiteAddress));
  const QUrl page(QString::fromUtf8(HowToPlayPageAddress));
  EXPECT_TRUE(site.isValid());
  EXPECT_EQ(site.path(), QStringLiteral("/tumbrelvane"));
  EXPECT_EQ(page.path(), QStringLiteral("/tumbrelvane/howtoplay.html"));
  EXPECT_EQ(site.host(), page.host());
  EXPECT_EQ(site.scheme(), page.scheme());
}

// Records what the desktop is asked to open and the current directory its handler starts in.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<std::pair<QUrl, QString>> calls;

 public slots:
  // Called by name through Qt's meta-object system, which is why it must be a slot of a Q_OBJECT
  // class and why the file includes its own moc output at the end. The directory is read during
  // the call because it is put back afterwards.
  void Open(const QUrl& url) { calls.emplace_back(url, QDir::currentPath()); }
};

// The desktop's handler gets one address and starts in the working folder; the process's current
// directory is as it was afterwards.
TEST(DesktopShell, OpensInTheWorkingFolderAndLeavesTheCurrentDirectory) {
  CurrentDirectoryGuard directory;
  QTemporaryDir program, elsewhere;
  UrlRecorder recorder;
  // With handlers for both schemes, web pages and local files end in the recorder and no real
  // browser or editor starts.
  for (const char* scheme : {"https", "file"}) QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "Open");
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
  DesktopShell shell;
  shell.Open(HowToPlayPageAddress, program.path().toStdString());
  shell.Open("Help.doc", program.path().toStdString());
  shell.Open("a b; rm -rf x", program.path().toStdString());  // a name, never a command
  // Unregistered before the checks, because the ASSERT below can leave the test early and the
  // recorder is a local object.
  for (const char* scheme : {"https", "file"}) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  EXPECT_EQ(Canonical(QDir::currentPath()), Canonical(elsewhere.path()));
  ASSERT_EQ(recorder.calls.size(), 3u);
  EXPECT_EQ(recorder.calls[0].first, QUrl(QString::fromUtf8(HowToPlayPageAddress)));
  // A bare file name is resolved against the working folder and becomes a file address.
  EXPECT_EQ(recorder.calls[1].first, QUrl::fromLocalFile(QDir(program.path()).filePath(QStringLiteral("Help.doc"))));
  // Compared as a local path, where the blanks stand unescaped. The whole string, semicolon
  // included, must come back as one file name.
  EXPECT_EQ(recorder.calls[2].first.toLocalFile(), QDir(program.path()).filePath(QStringLiteral("a b; rm -rf x")));
  for (const auto& call : recorder.calls) EXPECT_EQ(Canonical(call.second), Canonical(program.path()));
}

TEST(HelpMenu, AboutBoxIsCentredAndItsLinkTurnsBlue) {
  for (const char* item : {"mnuHelpAbout", "mnuPopupHelpAbout"}) {
    SCOPED_TRACE(item);
    GameFixture f;
    frmGame& w = f.w();
    const QString directory = QDir::currentPath();
    w.move(310, 145);
    // The checks on the box run inside the callback, so without this count a menu item that opened
    // nothing would skip them all unnoticed.
    int openings = 0;
    f.modal.answer = [&](QDialog& dialog) {
      ++openings;
      auto* about = qobject_cast<frmAbout*>(&dialog);
      ASSERT_NE(about, nullptr);
      EXPECT_EQ(about->windowTitle(), QStringLiteral("About Tumbrelvane"));
      EXPECT_EQ(about->lblTitle->text(), QStringLiteral("Tumbrelvane"));
      EXPECT_TRUE(about->lblTitle->font().bold());
      EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Version 2.5.5"));
      EXPECT_EQ(about->lblWebsite->text(), QString::fromUtf8(ProductWebsiteAddress));
      EXPECT_EQ(about->size(), QSize(Px(4470), Px(2265)));
      const QPoint off = about->geometry().center() - w.frameGeometry().center();
      // Centres are whole pixels, so odd and even sizes can differ by one in each direction; the
      // two together make the allowed 2.
      EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
      // The box is opened twice, and the first opening turns its link blue. The second must start
      // dark red again.
      EXPECT_EQ(about->lblWebsite->palette().color(QPalette::WindowText), QColor(192, 0, 0)) << "opening " << openings;
      EXPECT_EQ(about->lblWebsite->cursor().shape(), Qt::PointingHandCursor);
      about->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
      QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, about->lblWebsite->geometry().center());
      EXPECT_EQ(about->lblWebsite->palette().color(QPalette::WindowText), QColor(0, 0, 255));
      // Asked before OK is pressed, since OK sets the very result that the link must not set.
      EXPECT_FALSE(about->result() == QDialog::Accepted) << "the box stays open";
      about->cmdOK->click();
    };
    auto* action = w.findChild<QAction*>(QLatin1String(item));
    action->trigger();
    action->trigger();
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(f.shell.opened, (std::vector<std::string>{ProductWebsiteAddress, ProductWebsiteAddress}));
    const std::string folder = f.folder.path().toStdString();
    EXPECT_EQ(f.shell.folders, (std::vector<std::string>{folder, folder}));
    EXPECT_EQ(QDir::currentPath(), directory) << "the link changes no directory";
  }
}

TEST(HelpMenu, AboutBoxClosesOnOkEnterAndEsc) {
  const std::pair<const char*, std::function<void(frmAbout&)>> closers[] = {
      {"OK", [](frmAbout& a) { a.cmdOK->click(); }},
      {"Enter", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Return); }},
      {"Esc", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
  };
  GameFixture f;
  for (const auto& [name, close] : closers) {
    // A new box for each way of closing, so that the result of one cannot pass for that of the
    // next.
    frmAbout about(*f.platform, &f.w());
    EXPECT_EQ(about.focusWidget(), about.cmdOK) << name;
    close(about);
    // A plain QDialog rejects on Esc; this box has to report Accepted for all three ways.
    EXPECT_EQ(about.result(), QDialog::Accepted) << name;
  }
}

// OK is the box's default button, and drawn so: the picture changes once it is no longer the default.
TEST(HelpMenu, AboutBoxOkIsDrawnAsTheDefaultButton) {
  GameFixture f;
  frmAbout about(*f.platform, &f.w());
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_TRUE(about.cmdOK->isDefault());
  // Taken while OK is still the default. Only that property changes before the second picture, so
  // a difference between the two comes from how the default is drawn.
  const QImage asDefault = about.cmdOK->grab().toImage();
  about.cmdOK->setDefault(false);
  EXPECT_NE(about.cmdOK->grab().toImage(), asDefault);
}

#include "ui_help.moc"
