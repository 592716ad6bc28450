// The window shows the table engine's controls as they are: after every step of a game each widget and
// menu item holds what its control in the engine holds.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "common/twips.h"
#include "support/headless_table.h"
#include "support/remote_pair.h"
#include "support/seams.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

// What differs between the window and the engine's controls; "" when nothing does.
std::string Unmirrored(const frmGame& w) {
  std::string differs;
  for (const Control& c : w.Engine().AllControls()) {
    // The lookup needs each widget and menu item to carry its control's name as object name;
    // findChild gives null for a name it cannot find, and the code below uses the pointer at once.
    const QString name = QString::fromStdString(c.name());
    const auto note = [&](const char* what) { differs += c.name() + " " + what + "; "; };
    if (c.kind() == ControlKind::Item) {
      const auto* item = w.findChild<QAction*>(name);
      if (item->isEnabled() != c.isEnabled()) note("enabled");
      if (item->isVisible() != c.isVisible()) note("shown");
      if (item->isChecked() != c.isChecked()) note("tick");
      continue;
    }
    const auto* widget = w.findChild<QWidget*>(name);
    // isHidden tells what was set on the widget itself, while isVisible is also false when a
    // parent is not shown.
    if (widget->isHidden() != c.isHidden()) note("shown");
    if (c.kind() == ControlKind::Bar) continue;
    if (widget->isEnabled() != c.isEnabled()) note("enabled");
    switch (c.kind()) {
      case ControlKind::Card:
        // A card is compared by its mark and then, through the fallthrough, by its caption like a
        // plain label.
        if (static_cast<const CardLabel*>(widget)->SelectionMark() != c.SelectionMark()) note("mark");
        [[fallthrough]];
      case ControlKind::Label:
        if (static_cast<const QLabel*>(widget)->text().toStdString() != c.text()) note("caption");
        break;
      case ControlKind::Notice:
        if (static_cast<const QPushButton*>(widget)->text().toStdString() != c.text()) note("caption");
        if (c.WidthTwips() != 0 && widget->width() != Px(c.WidthTwips())) note("width");
        break;
      case ControlKind::Box:
        if (widget->font().bold() != c.InPlay()) note("in play");
        [[fallthrough]];
      case ControlKind::Option:
        if (static_cast<const QAbstractButton*>(widget)->isChecked() != c.isChecked()) note("value");
        break;
      default:
        break;
    }
  }
  return differs;
}

// Whole games against the computer, one input at a time, through several sets of options chosen on the
// window as the user chooses them.
TEST(Mirror, EveryWidgetShowsItsControlAfterEveryStep) {
  struct Case {
    // A function rather than a list of buttons, because each case builds its own window and the
    // buttons exist only then.
    std::vector<QAbstractButton*> (*choose)(frmGame&);
    unsigned seed;
  };
  const Case cases[] = {
      {[](frmGame& w) { return std::vector<QAbstractButton*>{w.optFastModeOff}; }, 3},
      {[](frmGame& w) { return std::vector<QAbstractButton*>{w.chkStackem, w.chkPlacem, w.chkSwitchem, w.optLearnModeOn}; }, 5},
      {[](frmGame& w) { return std::vector<QAbstractButton*>{w.chkBackem, w.chkSmackem, w.chkTakem, w.optFastModeOff}; }, 7},
      {[](frmGame& w) { return std::vector<QAbstractButton*>{w.chkRandom, w.optLearnModeOn}; }, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    GameFixture f(std::make_unique<SeededRandom>(c.seed));
    frmGame& w = f.w();
    ASSERT_EQ(Unmirrored(w), "");
    // Check boxes and radio buttons take a click only on their mark or text, so the click lands 4
    // pixels from the left edge and not in the middle, which may be empty.
    for (QAbstractButton* b : c.choose(w)) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    w.mnuOptionsBackem->trigger();
    w.mnuOptionsBackem->trigger();
    ASSERT_EQ(Unmirrored(w), "");
    for (int game = 0; game < 2; ++game) {
      w.cmdNew->click();
      SharedSeedRandom choice(c.seed + game);
      // The loop runs until the engine hides cmdQuit. Reaching the limit of 5000 inputs only stops
      // the game and is not itself a failure.
      for (int input = 0; input < 5000 && !w.Engine().cmdQuit->isHidden(); ++input) {
        ASSERT_TRUE(UserInput(w.Engine(), choice));
        ASSERT_EQ(Unmirrored(w), "") << "input " << input;
        // Inputs count from 0, so the view changes after the fourth input of a game, and the
        // window is compared again before any further input can alter it.
        if (input == 3) {
          w.ToggleAnalysisView();
          ASSERT_EQ(Unmirrored(w), "");
        }
      }
    }
  }
}

// A remote game, both copies, with the invitation and a quit.
TEST(Mirror, BothCopiesOfARemoteGameShowTheirControls) {
  RemotePair pair;
  StartRemoteGame(pair, {.switchem = true, .smackem = true, .learn = true}, true);
  SharedSeedRandom choiceA(1), choiceB(2);
  for (int input = 0; input < 40; ++input) {
    // Copy B gets the first chance to act, and copy A only when UserInput returns false for B. The
    // result for A is not checked, so a pass in which neither acts is allowed.
    if (!UserInput(pair.b.w().Engine(), choiceB)) UserInput(pair.a.w().Engine(), choiceA);
    ASSERT_TRUE(pair.Pump());
    for (GameFixture* f : {&pair.a, &pair.b}) ASSERT_EQ(Unmirrored(f->w()), "") << "input " << input;
  }
  // Only copy A quits; the comparison after the pump covers what that does to copy B as well.
  pair.a.w().cmdQuit->click();
  ASSERT_TRUE(pair.Pump());
  for (GameFixture* f : {&pair.a, &pair.b}) ASSERT_EQ(Unmirrored(f->w()), "");
}

}  // namespace
