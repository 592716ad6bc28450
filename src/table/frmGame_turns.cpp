// The opening of play and the start of every turn.
#include <QCheckBox>
#include <QPushButton>

#include "table/frmGame.h"
#include "widgets/table_widgets.h"

// Opens play and sets the table up for each turn. StartTurns lays out the piles and picks the
// first player: by chance against the computer, else player 1. BeginFirstTurn then passes control
// to BeginTurnA or BeginTurnB, which clear the selection marks and decide what can be clicked.
void frmGame::StartTurns() {
  lblDiscardPile->setText(Text(cards.DiscardTop));
  lblDiscardPile->setEnabled(true);
  lblDrawPile->setText(QString::fromLatin1(kDrawPileFaceDown));
  lblDrawPile->setEnabled(true);
  if (m1.VsComputer)
    ChooseFirstPlayer();
  else
    game.CurrentPlayer = 1;
  BeginFirstTurn();
}

void frmGame::ChooseFirstPlayer() {
  platform.random.Reseed();
  game.CurrentPlayer = RandomPosition(2, platform.random.Next());
}

void frmGame::BeginFirstTurn() {
  cmdPlayA->hide();
  cmdPlayB->hide();
  if (!m1.VsComputer || game.CurrentPlayer == 1)
    BeginTurnA();
  else
    BeginTurnB();
}

// The Smackem and Takem set-up buttons at a turn start.
void frmGame::ShowSetupButtonsForTurn(bool yourTurn) {
  struct Pair {
    QCheckBox* box;
    QPushButton* mine;
    QPushButton* theirs;
    int usedA;
    int usedB;
  };
  for (const Pair& p : {Pair{chkSmackem, cmdSetupSmackemA, cmdSetupSmackemB, game.SmackemUsedA, game.SmackemUsedB},
                        Pair{chkTakem, cmdSetupTakemA, cmdSetupTakemB, game.TakemUsedA, game.TakemUsedB}}) {
    // An option that is not in play leaves both its buttons untouched.
    if (!p.box->isChecked()) continue;
    // Each button follows its own side's flag.
    if (p.usedA == 0) {
      // While unused, your button shows on both sides' turns but is enabled only on yours. Once
      // used, it is hidden when the opponent's turn starts.
      p.mine->show();
      p.mine->setEnabled(yourTurn);
    } else if (!yourTurn) {
      p.mine->hide();
      p.mine->setEnabled(false);
    }
    // The opponent's button is never enabled here; once used, it disappears at the start of your
    // next turn.
    if (p.usedB == 0) {
      p.theirs->show();
      p.theirs->setEnabled(false);
    } else if (yourTurn) {
      p.theirs->hide();
    }
  }
}

void frmGame::BeginTurnA() {
  for (CardLabel* pile : {lblDiscardPile, lblDrawPile}) {
    pile->setEnabled(true);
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

void frmGame::BeginTurnB() {
  for (CardLabel* pile : {lblDiscardPile, lblDrawPile}) {
    pile->setEnabled(false);
    pile->SetSelectionMark(0);
  }
  ShowSetupButtonsForTurn(false);
  // The computer's turn takes over here, so the card labels below are set only against a human.
  if (m1.VsComputer) {
    StartComputerTurn();
    return;
  }
  for (int s = 1; s <= m1.StackSize; ++s) {
    lblCardA[s]->setText(Text(cards.Stack[1][s]));
    lblCardA[s]->setVisible(true);
    lblCardA[s]->SetSelectionMark(0);
    lblCardA[s]->setEnabled(false);
    lblCardB[s]->setVisible(LearnMode);
    lblCardB[s]->SetSelectionMark(0);
    lblCardB[s]->setEnabled(false);
  }
}
