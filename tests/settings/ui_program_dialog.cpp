// The dialogs' common frame: where they stand over the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <cmath>
#include <map>
#include <string>

#include "common/twips.h"
#include "settings/dialog_support.h"
#include "settings/frmStats.h"
#include "settings/temp_folder.h"
#include "table/frmGame.h"

namespace {

// Under a frame, each dialog's frame has its middle on the main window's frame's middle: the About box,
// Advanced Settings and the confirmation, which keep their client areas, as well as the statistics
// window, which is measured with its frame.
TEST(ProgramDialogs, CentreTheirFramesOnTheMainWindowsFrame) {
  GameFixture f(nullptr, false);
  WriteText(IniOf(f), "[WindowPosition]\nLeft=1500\nTop=1200\n");
  const QMargins margins(3, 22, 3, 4);
  LoadFramed(f, margins);
  frmGame& w = f.w();
  const QPointF mainMiddle = QRectF(Px(1500), Px(1200), Px(9105), Px(5235)).center();
  std::map<std::string, QPointF> off;  // by window: its frame's middle less the main window's
  f.modal.answer = [&](QDialog& d) {
    // A dialog placed before its native window exists stands by its frame's corner.
    ASSERT_EQ(d.windowHandle(), nullptr);
    off[d.objectName().toStdString()] = QRectF(d.pos(), d.size().grownBy(margins)).center() - mainMiddle;
    if (auto* stats = qobject_cast<frmStats*>(&d)) stats->cmdClearStats->click();
    d.reject();
  };
  w.mnuHelpAbout->trigger();
  w.mnuOptionsAdvancedSettings->trigger();
  w.mnuStats->trigger();
  ASSERT_EQ(off.size(), 4u);
  for (const auto& [name, d] : off)
    EXPECT_TRUE(std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1) << name << " off by " << d.x() << "," << d.y();
}

}  // namespace
