#include "remote/stack_gap.h"

#include "table/frmGame.h"
#include "table/table_widgets.h"
#include "table/twips.h"

void PlaceOverStackGap(QWidget& dialog, const frmGame& game, int widthTwips, int slot) {
  const auto twips = [](int pixels) { return static_cast<float>(TwipsOf(pixels)); };
  const QRect main = game.frameGeometry();
  const QRect cardA = game.lblCardA[1]->geometry();
  const QRect cardB = game.lblCardB[1]->geometry();
  const float left = twips(main.x()) +
                     (twips(cardA.x()) + twips(cardA.width()) + twips(cardB.x()) - static_cast<float>(widthTwips)) / 2.0f;
  const float top = twips(main.y()) + twips(game.lblCardA[static_cast<std::size_t>(slot)]->geometry().y());
  dialog.move(PxOf(left), PxOf(top));
}
