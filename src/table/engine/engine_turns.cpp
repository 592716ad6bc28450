// The opening of play and the start of every turn.

#include "table/engine/table_engine.h"

void TableEngine::StartTurns() {
  // The piles are prepared before the first player is chosen, because a computer that starts moves
  // at once.
  lblDiscardPile->setText(Text(cards.DiscardTop));
  lblDiscardPile->setEnabled(true);
  lblDrawPile->setText(kDrawPileFaceDown);
  lblDrawPile->setEnabled(true);
  if (m1.VsComputer)
    ChooseFirstPlayer();
  else
    game.CurrentPlayer = 1;
  BeginFirstTurn();
}

void TableEngine::ChooseFirstPlayer() {
  services.random.Reseed();
  // A result of 1 gives you the first turn; otherwise BeginFirstTurn passes it to the computer.
  game.CurrentPlayer = RandomPosition(2, services.random.Next());
}

void TableEngine::BeginFirstTurn() {
  cmdPlayA->hide();
  cmdPlayB->hide();
  if (!m1.VsComputer || game.CurrentPlayer == 1)
    BeginTurnA();
  else
    BeginTurnB();
}

// The Smackem and Takem set-up buttons at a turn start.
void TableEngine::ShowSetupButtonsForTurn(bool yourTurn) {
  struct Pair {
    Control* box;
    Control* mine;
    Control* theirs;
    int usedA;
    int usedB;
  };
  for (const Pair& p : {Pair{chkSmackem, cmdSetupSmackemA, cmdSetupSmackemB, game.SmackemUsedA, game.SmackemUsedB},
                        Pair{chkTakem, cmdSetupTakemA, cmdSetupTakemB, game.TakemUsedA, game.TakemUsedB}}) {
    // Without its option checked, a move's buttons are left as they are.
    if (!p.box->isChecked()) continue;
    // Each button follows its own side's flag.
    if (p.usedA == 0) {
      // An unused move keeps your button visible on both turns, but it can be clicked only on
      // yours.
      p.mine->show();
      p.mine->setEnabled(yourTurn);
    } else if (!yourTurn) {
      // A used button is hidden as the opponent's turn starts; on your own turn this branch is not
      // reached.
      p.mine->hide();
      p.mine->setEnabled(false);
    }
    if (p.usedB == 0) {
      p.theirs->show();
      // The opponent's button is an indicator, so it stays disabled even while its move is unused.
      p.theirs->setEnabled(false);
    } else if (yourTurn) {
      p.theirs->hide();
    }
  }
}

void TableEngine::BeginTurnA() {
  for (Control* pile : {lblDiscardPile, lblDrawPile}) {
    pile->setEnabled(true);
    // Marks from the last turn are cleared so that they can't count towards a new selection.
    pile->SetSelectionMark(0);
  }
  ShowSetupButtonsForTurn(true);
  for (int s = 1; s <= m1.StackSize; ++s) {
    lblCardA[s]->setText(Text(cards.Stack[1][s]));
    lblCardA[s]->setVisible(true);
    lblCardA[s]->SetSelectionMark(0);
    lblCardA[s]->setEnabled(true);
    lblCardB[s]->setVisible(AnalysisView || LearnMode);
    lblCardB[s]->SetSelectionMark(0);
    lblCardB[s]->setEnabled(false);
  }
}

void TableEngine::BeginTurnB() {
  for (Control* pile : {lblDiscardPile, lblDrawPile}) {
    pile->setEnabled(false);
    pile->SetSelectionMark(0);
  }
  ShowSetupButtonsForTurn(false);
  // This comes last: the computer may play its whole move inside the call and start your turn,
  // which later table changes would then disturb.
  opponent().TakeTurn();
}
