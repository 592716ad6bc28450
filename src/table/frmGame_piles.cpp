// The deal and the pile operations, shown on the two pile labels.
#include <QCheckBox>
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

void frmGame::ShuffleAndDeal() {
  const bool placem = chkPlacem->isChecked();
  ShuffleAndDealCards(cards, platform.random, m1.StackSize, placem);
  if (m1.VsComputer) {
    slotModel.GoodCount = 0;
    slotModel.RCount = 0;
    for (int s = 1; s <= m1.StackSize; ++s) slotModel.SlotMark[s] = '0';
    if (!placem) EvaluateComputerStack();
  }
}

void frmGame::PushDiscardToUnwanted() { ::PushDiscardToUnwanted(cards); }

void frmGame::DiscardReplacedCard() {
  DiscardReplacedCardValue(cards);
  lblDiscardPile->setVisible(true);
  lblDiscardPile->setText(Text(cards.DiscardTop));
}

void frmGame::DiscardDrawCard() {
  DiscardDrawCardValue(cards);
  lblDiscardPile->setVisible(true);
  lblDiscardPile->setText(Text(cards.DiscardTop));
}

void frmGame::AdvanceDrawPile() {
  if (AdvanceDrawIndex(cards)) ReshuffleUnwantedPile();
  lblDrawPile->setText(QString::fromLatin1(kDrawPileFaceDown));
}

void frmGame::ReshuffleUnwantedPile() {
  platform.modal.Notice(this, QStringLiteral("Tumbrelvane"), QStringLiteral("Shuffling Unwanted Pile"));
  // Both copies of a remote game hold the same Unwanted Pile, so a shuffle seeded from it keeps
  // their Draw Piles equal; no message carries the new order.
  if (RemoteGame())
    ReshuffleUnwantedCardsShared(cards);
  else
    ReshuffleUnwantedCards(cards, platform.random);
}

void frmGame::CompactDrawPileAfterPlacem() { ::CompactDrawPileAfterPlacem(cards, m1.StackSize); }
