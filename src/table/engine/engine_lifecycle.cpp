// A game's life: New Game, the table reset, showing the deal, and quitting.
#include <tuple>

#include "table/engine/table_engine.h"

// The Smackem and Takem set-up buttons of the checked options, shown and disabled.
void TableEngine::ShowCheckedSetupButtons() {
  for (auto [box, a, b] : {std::tuple{chkSmackem, cmdSetupSmackemA, cmdSetupSmackemB},
                           std::tuple{chkTakem, cmdSetupTakemA, cmdSetupTakemB}}) {
    // An unchecked option's buttons are left as they are, not hidden, so this call can reveal a
    // pair but cannot take one away.
    if (!box->isChecked()) continue;
    for (Control* button : {a, b}) {
      button->show();
      button->setEnabled(false);
    }
  }
}

void TableEngine::cmdNew_Click() {
  PlayClickSound();
  StartNewGame();
}

void TableEngine::mnuFileNewGame_Click() { StartNewGame(); }

void TableEngine::cmdQuit_Click() {
  PlayClickSound();
  // The opponent is told before QuitGame runs, because QuitGame resets the remote wait state and
  // marks the remote game as ended. A game against the computer has nobody to tell.
  if (!m1.VsComputer) remote.SendQuit();
  QuitGame();
}

void TableEngine::mnuFileQuitGame_Click() {
  if (!m1.VsComputer) remote.SendQuit();
  QuitGame();
}

// The order matters. Random options are drawn first because the deal reads the Placem box and the
// stack size. The deal comes next, and the reset then blanks the card labels without touching the
// dealt stacks. Against the computer play starts at once, while a remote game only sends its
// invitation here and shows no cards yet.
void TableEngine::StartNewGame() {
  if (chkRandom->isChecked()) {
    settings.SetRandom = 1;
    ChooseRandomOptions();
  }
  ShuffleAndDeal();
  ResetTableForNewGame();
  if (m1.VsComputer)
    ShowDealAndBeginPlay();
  else
    remote.SendInvitation();
}

void TableEngine::ResetTableForNewGame() {
  // Group 1: the settings are locked for the game.
  for (int option = 1; option <= kOptionCount; ++option) chkOption[option]->setEnabled(false);
  chkRandom->setEnabled(false);
  for (int option = 1; option <= kOptionCount; ++option) mnuOption[option]->setEnabled(false);
  mnuOptionsRandom->setEnabled(false);
  for (Control* w : {optVsHuman, optVsComputer, cmdSetupRemoteOpponent}) w->setEnabled(false);
  for (Control* a : {mnuSetupRemoteOpponent, mnuVsHuman, mnuVsComputer}) a->setEnabled(false);
  optLearnModeOn->setEnabled(false);
  optLearnModeOff->setEnabled(false);
  mnuLearnModeOn->setEnabled(false);
  mnuLearnModeOff->setEnabled(false);
  optFastModeOn->setEnabled(false);
  optFastModeOff->setEnabled(false);
  mnuFastModeOn->setEnabled(false);
  mnuFastModeOff->setEnabled(false);

  // Group 2: the game commands.
  cmdNew->setEnabled(false);
  // New and Quit take turns on the table: the reset hides one and shows the other, and QuitGame
  // swaps them back. QuitGame also reads the Quit button's visibility as the sign that a game is
  // running.
  cmdNew->hide();
  for (Control* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
    a->setEnabled(false);
  cmdQuit->show();
  // These commands are enabled here only against the computer. In a remote game this method shows
  // Quit but does not enable it.
  if (m1.VsComputer) {
    cmdQuit->setEnabled(true);
    mnuFileQuitGame->setEnabled(true);
    mnuPopupFileQuitGame->setEnabled(true);
  }

  // Group 3: the options in play.
  for (int option = 1; option <= kOptionCount; ++option)
    if (IsChecked(option)) chkOption[option]->SetInPlay(true);

  // Group 4: the set-up buttons.
  ShowCheckedSetupButtons();

  // Group 5: the notice buttons of a game.
  for (Control* b : gameNotices) b->hide();

  // Remote play: nothing awaited yet.
  remote.remoteWait = RemoteWait::Nothing;
  remote.remoteGameEnded = false;

  // Group 6: the piles.
  cards.UnwantedCount = 0;
  // Draw Pile positions count from 1. This runs after the deal, so it only rewinds the reading
  // position and leaves the dealt order alone.
  cards.DrawIndex = 1;

  // Group 7: the table.
  for (int k = 1; k <= kMaxSlots; ++k) {
    // The loop covers kMaxSlots and not just the current stack size, so captions from a larger
    // layout cannot survive into a smaller game. The blank text also has a meaning in Placem,
    // where a slot counts as empty when its caption is empty.
    for (Control* card : {lblCardA[k], lblCardB[k]}) {
      card->setText(std::string());
      card->setEnabled(false);
    }
  }
  lblDiscardPile->setText(std::string());
  lblDiscardPile->setEnabled(false);
  lblDrawPile->setEnabled(false);
  lblDrawPile->setText(kDrawPileFaceDown);
  const int n = m1.StackSize;
  for (int k = 1; k <= n; ++k) {
    // SlotMark holds one character for each slot, so it is wrapped in a one-character string.
    // Against the computer the deal has already renewed the marks, which is why they can be shown
    // here.
    lblGoodBad[k]->setText(std::string(1, slotModel.SlotMark[k]));
    lblGoodBad[k]->setVisible(AnalysisView);
    lblRangeA[k]->setVisible(AnalysisView);
    lblRangeB[k]->setVisible(AnalysisView);
  }

  // The state.
  game.CurrentPlayer = 1;
  game.OrderScoreA = 0;
  game.OrderScoreB = 0;
  game.GameResult = 0;
  game.CompTakesCard = false;
  game.ComputerReversed = false;
  game.SelectedSlot = 0;
  game.PlacedCountA = 0;
  game.PlacedCountB = 0;
  if (chkPlacem->isChecked()) {
    game.PlacemPhase = true;
    // Only Placem and Backem together against the computer can reverse its direction; otherwise
    // the false set above stands. The draw is an even chance: 0.3 reverses the computer, while 0.5
    // does not because the test is strict.
    if (chkBackem->isChecked() && m1.VsComputer) {
      services.random.Reseed();
      game.ComputerReversed = services.random.Next() < 0.5f;
    }
  } else {
    game.PlacemPhase = false;
  }
  // The range labels were last written for the previous game's direction.
  ShowSlotRanges();
  cards.SetSentinels(n);
  // The positions just outside the row count as filled, so a search for an empty slot stops at
  // both ends. With 10 slots, 0 and 11 are true and 1 to 10 are false.
  slotModel.SlotFilled[0] = true;
  for (int s = 1; s <= n; ++s) slotModel.SlotFilled[s] = false;
  slotModel.SlotFilled[n + 1] = true;
  game.MoveCountB = 0;
  game.MoveCountA = 0;
  lblMoveCountA->setText(CountText(game.MoveCountA));
  lblMoveCountB->setText(CountText(game.MoveCountB));
  lblMoveCount->show();
  lblMoveCountA->show();
  lblMoveCountB->show();
  game.CompFirstTurn = true;
  game.SwitchemReceived = 0;
  game.SmackemUsedA = 0;
  game.SmackemUsedB = 0;
  game.TakemUsedA = 0;
  game.TakemUsedB = 0;
  // The modes are remembered as they stand at the start of the game. QuitGame restores them, and
  // so does leaving the analysis view, so changes made during play do not last.
  SavedFastMode = FastMode;
  SavedLearnMode = LearnMode;
}

void TableEngine::ShowDealAndBeginPlay() {
  const int n = m1.StackSize;
  for (int s = 1; s <= n; ++s) lblCardB[s]->setVisible(LearnMode);
  // In Placem both rows begin blank and are filled one card at a time, so there is no order to
  // test yet. Otherwise the dealt rows are shown and tested at once, since a deal may already
  // decide the game.
  if (chkPlacem->isChecked()) {
    for (int s = 1; s <= n; ++s) {
      lblCardA[s]->setText(std::string());
      lblCardB[s]->setText(std::string());
    }
  } else {
    for (int s = 1; s <= n; ++s) {
      lblCardA[s]->setText(Text(cards.Stack[1][s]));
      lblCardB[s]->setText(Text(cards.Stack[2][s]));
    }
    CheckBothStacksOrder();
    EndGameOnResult();
  }
  // A game decided by the deal must not start a turn. Placem is tested before Switchem because the
  // end of the Placem phase goes on to Switchem by itself when both are checked.
  if (game.GameResult != 0) return;
  if (chkPlacem->isChecked())
    BeginPlacemA();
  else if (chkSwitchem->isChecked())
    BeginSwitchemA();
  else
    StartTurns();
}

void TableEngine::QuitGame() {
  // This must be read before the Quit button is hidden further down, or a running remote game
  // would look like an idle table.
  if (RemoteGame() && !cmdQuit->isHidden()) remote.remoteGameEnded = true;
  remote.remoteWait = RemoteWait::Nothing;
  chkRandom->setEnabled(true);
  if (!chkRandom->isChecked()) {
    for (int option = 1; option <= kOptionCount; ++option) chkOption[option]->setEnabled(true);
  } else {
    // With Random checked the boxes stay disabled and lose their checks, so the drawn options do
    // not stay on view between games. Without Random your own choices are kept and unlocked.
    for (int option = 1; option <= kOptionCount; ++option) chkOption[option]->setChecked(false);
  }
  for (int option = 1; option <= kOptionCount; ++option) chkOption[option]->SetInPlay(false);
  mnuOptionsRandom->setEnabled(true);
  if (!chkRandom->isChecked())
    for (int option = 1; option <= kOptionCount; ++option) mnuOption[option]->setEnabled(true);
  if (m1.VsComputer)
    SelectComputerOpponent();
  else
    SelectHumanOpponent();
  optVsHuman->setEnabled(true);
  optVsComputer->setEnabled(true);
  mnuVsHuman->setEnabled(true);
  mnuVsComputer->setEnabled(true);
  optLearnModeOn->setEnabled(true);
  optLearnModeOff->setEnabled(true);
  mnuLearnModeOn->setEnabled(true);
  mnuLearnModeOff->setEnabled(true);
  optFastModeOn->setEnabled(true);
  optFastModeOff->setEnabled(true);
  mnuFastModeOn->setEnabled(true);
  mnuFastModeOff->setEnabled(true);
  for (Control* b : gameNotices) b->hide();
  ShowCheckedSetupButtons();
  cmdNew->setEnabled(true);
  cmdNew->show();
  for (Control* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
    a->setEnabled(true);
  cmdQuit->setEnabled(false);
  cmdQuit->hide();
  mnuFileQuitGame->setEnabled(false);
  mnuPopupFileQuitGame->setEnabled(false);
  lblMoveCount->hide();
  game.MoveCountB = 0;
  game.MoveCountA = 0;
  lblMoveCountA->setText(CountText(0));
  lblMoveCountB->setText(CountText(0));
  lblMoveCountA->hide();
  lblMoveCountB->hide();
  // Cards are revealed here only when the game stops without a result. The test has to come before
  // GameResult is cleared on the next line.
  if (game.GameResult == 0) RevealAllCards();
  game.GameResult = 0;
  game.CurrentPlayer = 1;
  FastMode = SavedFastMode;
  (FastMode ? optFastModeOn : optFastModeOff)->setChecked(true);
  LearnMode = SavedLearnMode;
  (LearnMode ? optLearnModeOn : optLearnModeOff)->setChecked(true);
  for (int i = 2; i <= 4; ++i) StatusPanel[i]->clear();
  // SelectHumanOpponent leaves IsHost alone, so it is set back here for both kinds of opponent.
  m1.IsHost = true;
  cmdNew->setFocus();
}
