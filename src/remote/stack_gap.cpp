/*
 * Works in twips: window and card label positions are converted from pixels, and the resulting
 * corner is turned back into pixels for the move.
 */
#include "remote/stack_gap.h"

#include <QWidget>

#include "common/twips.h"

namespace {

QRect CardGeometry(const QWidget& mainWindow, const char* row, int slot) {
  const auto* card = mainWindow.findChild<const QWidget*>(IndexedName(row, slot));
  // A label that is not found counts as an empty rectangle at 0, 0.
  return card != nullptr ? card->geometry() : QRect();
}

}  // namespace

void PlaceOverStackGap(QWidget& dialog, const QWidget& mainWindow, int widthTwips, int slot) {
  const auto twips = [](int pixels) { return static_cast<float>(TwipsOf(pixels)); };
  const QRect main = mainWindow.frameGeometry();
  const QRect cardA = CardGeometry(mainWindow, "lblCardA", 1);
  const QRect cardB = CardGeometry(mainWindow, "lblCardB", 1);
  // With A from 1000 to 2000, B at 3000 and a 600 wide dialog: (5000 - 600) / 2 = 2200.
  const float left = twips(main.x()) +
                     (twips(cardA.x()) + twips(cardA.width()) + twips(cardB.x()) - static_cast<float>(widthTwips)) / 2.0f;
  const float top = twips(main.y()) + twips(CardGeometry(mainWindow, "lblCardA", slot).y());
  dialog.move(PxOf(left), PxOf(top));
}
