// The deal and the pile operations, shown on the two pile labels.
#include "table/engine/table_engine.h"

void TableEngine::ShuffleAndDeal() {
  const bool placem = chkPlacem->isChecked();
  ShuffleAndDealCards(cards, services.random, m1.StackSize, placem);
  if (m1.VsComputer) {
    slotModel.GoodCount = 0;
    slotModel.RCount = 0;
    for (int s = 1; s <= m1.StackSize; ++s) slotModel.SlotMark[s] = '0';
    if (!placem) EvaluateComputerStack();
  }
}

void TableEngine::PushDiscardToUnwanted() { ::PushDiscardToUnwanted(cards); }

void TableEngine::DiscardReplacedCard() {
  DiscardReplacedCardValue(cards);
  lblDiscardPile->setVisible(true);
  lblDiscardPile->setText(Text(cards.DiscardTop));
}

void TableEngine::DiscardDrawCard() {
  DiscardDrawCardValue(cards);
  lblDiscardPile->setVisible(true);
  lblDiscardPile->setText(Text(cards.DiscardTop));
}

void TableEngine::AdvanceDrawPile() {
  if (AdvanceDrawIndex(cards)) ReshuffleUnwantedPile();
  lblDrawPile->setText(kDrawPileFaceDown);
}

void TableEngine::ReshuffleUnwantedPile() {
  view.Notice("Tumbrelvane", "Shuffling Unwanted Pile", NoticeIcon::None);
  // Both copies of a remote game hold the same Unwanted Pile, so a shuffle seeded from it keeps
  // their Draw Piles equal; no message carries the new order.
  if (RemoteGame())
    ReshuffleUnwantedCardsShared(cards);
  else
    ReshuffleUnwantedCards(cards, services.random);
}

void TableEngine::CompactDrawPileAfterPlacem() { ::CompactDrawPileAfterPlacem(cards, m1.StackSize); }
