// The table and its turn engine: the cards, the state of the game and the rules of every move, played
// on the table's controls as plain data. A window shows the controls and turns clicks into the calls
// below; without one the engine plays whole games by itself.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/module1.h"
#include "common/random.h"
#include "common/settings_record.h"
#include "common/wave_player.h"
#include "computer/slot_model.h"
#include "table/engine/card_model.h"
#include "table/engine/opponent.h"
#include "table/engine/remote_opponent.h"
#include "table/engine/table_controls.h"
#include "table/engine/table_view.h"

struct PileCardChoice;

// Per-game state, reset for every game.
struct GameState {
  int CurrentPlayer = 1;
  int GameResult = 0;
  int MoverOrderScore = 0;
  int OrderScoreA = 0;
  int OrderScoreB = 0;
  int MoveCountA = 0;
  int MoveCountB = 0;
  int PlacedCountA = 0;
  int PlacedCountB = 0;
  bool PlacemPhase = false;
  int SwitchemReceived = 0;
  int SmackemUsedA = 0;
  int SmackemUsedB = 0;
  int TakemUsedA = 0;
  int TakemUsedB = 0;
  bool CompFirstTurn = false;
  bool ComputerReversed = false;
  bool CompTakesCard = false;
  int SelectedSlot = 0;
};

// The services of the platform the rules use.
struct TableServices {
  RandomSource& random;
  WavePlayer& wave;
  std::string programFolder;  // where the sound files are
};

// The notices a game stops on until they are clicked, and the prompts of the user's own selections.
enum class Notice {
  PlayA, PlayB, CTakesDiscard, CTakesDraw, CTakesNothing, BackemC, PlacemA, PlacemB, PlacemC, SwitchemA, SwitchemB,
  SwitchemC, SmackemA, SmackemB, SmackemC, TakemA, TakemB, TakemC, AWins, BWins, CWins, BothWin, ClickHere,
  InvitationRejected, QuitReceived, ExitReceived
};

class TableEngine : public TableControls {
 public:
  TableEngine(Module1& module1, TableServices services, TableView& view, DatagramPort& port);
  TableEngine(const TableEngine&) = delete;
  TableEngine& operator=(const TableEngine&) = delete;

  // ---- State ----
  Module1& m1;
  TableServices services;
  TableView& view;
  CardModel cards;
  GameState game;
  SlotModel slotModel;
  Settings settings;
  bool FastMode = false;
  bool LearnMode = false;
  bool AnalysisView = false;
  bool SavedFastMode = false;
  bool SavedLearnMode = false;
  std::string OpponentName;

  // Move under way.
  int MoveSlot = 0;
  std::array<int, kMaxSlots + 1> SwapCard{};
  std::array<int, kMaxSlots + 1> SwapSlot{};
  int MarkedCountA = 0;
  int MarkedCountB = 0;
  std::array<int, kMaxSlots + 1> SmackSlot{};
  std::array<int, kMaxSlots + 1> SmackCard{};
  std::array<int, 3> TakemSlot{};
  int CompSlot = 0;
  int CompShowSlot = 0;
  int CompNewCard = 0;
  bool CompMoveChosen = false;
  int CompSwapSlot1 = 0;
  int CompSwapSlot2 = 0;
  int CompSwapShow1 = 0;
  int CompSwapShow2 = 0;
  bool PlacemChosen = false;
  int PlacemPick = 0;

  ComputerOpponent computer{*this};
  RemoteOpponent remote;
  // The computer, or the remote copy, as the opponent kind says.
  Opponent& opponent();

  // ---- The flow, for a player without a window ----
  // The notice or prompt the game waits on (shown and enabled), if any; the result notices included.
  std::optional<Notice> PausedOn() const;
  Control* NoticeControl(Notice notice);
  // What a click on the notice does.
  void Click(Notice notice);

  // ---- Start-up ----
  void InitializeTable();
  void ApplySettings();

  // ---- Deal and piles ----
  void ShuffleAndDeal();
  void PushDiscardToUnwanted();
  void DiscardReplacedCard();
  void DiscardDrawCard();
  void AdvanceDrawPile();
  void ReshuffleUnwantedPile();
  void CompactDrawPileAfterPlacem();

  // ---- Game life cycle ----
  void cmdNew_Click();
  void mnuFileNewGame_Click();
  void cmdQuit_Click();
  void mnuFileQuitGame_Click();
  void StartNewGame();
  void ResetTableForNewGame();
  void ShowDealAndBeginPlay();
  // Ends the game and returns the table to idle.
  void QuitGame();
  void BeginPlacemA();
  void BeginSwitchemA();
  void StartTurns();
  void CheckBothStacksOrder();
  void EndGameOnResult();
  void RevealAllCards();

  // ---- Turns ----
  void ChooseFirstPlayer();
  void BeginFirstTurn();
  void BeginTurnA();
  void BeginTurnB();

  // ---- Table clicks ----
  void lblDiscardPile_Click();
  void lblDrawPile_Click();
  void lblCardA_Click(int k);
  void lblCardB_Click(int k);

  // ---- Move completion ----
  void cmdPlayA_Click();
  void cmdPlayB_Click();
  void ApplyComputerDiscardTake();
  void ApplyComputerDrawTake();
  void cmdCTakesDiscard_Click();
  void cmdCTakesDraw_Click();
  void cmdCTakesNothing_Click();
  void EndComputerMove();

  // ---- Play Option moves ----
  void cmdPlacemA_Click();
  void cmdSwitchemA_Click();
  void cmdSmackemA_Click();
  void cmdTakemA_Click();

  // ---- The computer's turn ----
  void StartComputerTurn();
  void DiscardPileDecision();
  void DrawPileDecision();
  // The computer commits to a pile take: narrowed ranges, CompSlot and its label, ReplacedCard.
  void CommitPileTake(const PileCardChoice& choice);

  // ---- Smackem and Takem ----
  void cmdSetupSmackemA_Click();
  void cmdSetupTakemA_Click();
  void cmdSetupSmackemB_Click();
  void cmdSetupTakemB_Click();
  void TakemDecision();
  void SmackemDecision();
  void cmdSmackemC_Click();
  void ApplyComputerSmackem();
  void cmdTakemC_Click();
  void ApplyComputerTakem();

  // ---- Placem ----
  void BeginPlacemB();
  void PlacemDecision();
  void cmdPlacemC_Click();
  void ApplyComputerPlacem();
  void EndPlacemPhase();

  // ---- Switchem ----
  void BeginSwitchemB();
  void SwitchemDecision();
  void cmdSwitchemC_Click();
  void ApplyComputerSwitchem();

  // ---- The computer's direction ----
  void BackemDecision();
  void MirrorComputerStack();
  void cmdBackemC_Click();
  void ApplyComputerBackem();
  // Learn Mode: the computer that builds descending announces it before its first placement. True when
  // the step stops on the notice.
  bool PauseForReversalBeforePlacem();
  // The slot model as it stands into the range labels (and the mark labels in the analysis view).
  void ShowSlotModel();

  // ---- Order test and end of a game ----
  void CheckMoverStackOrder();
  void EndGameWin();
  void EndGameLoss();
  void EndGameTie();
  void cmdAWins_Click();
  void cmdBWins_Click();
  void cmdCWins_Click();
  void cmdBothWin_Click();
  // The computer's internal slot s is shown on this label (mirrored when it builds descending).
  int ShownSlot(int s) const { return game.ComputerReversed ? m1.StackSize + 1 - s : s; }

  // ---- Analysis view ----
  void ToggleAnalysisView();

  // ---- Opponent kind and modes ----
  void SelectComputerOpponent();
  void SelectHumanOpponent();
  void TurnFastModeOn();
  void TurnFastModeOff();
  void TurnLearnModeOn();
  void TurnLearnModeOff();
  void mnuVsComputer_Click();
  void mnuVsHuman_Click();
  void mnuFastModeOn_Click();
  void mnuFastModeOff_Click();
  void mnuLearnModeOn_Click();
  void mnuLearnModeOff_Click();

  // ---- Play Options ----
  void chkOption_Click(int option);
  void chkRandom_Click();
  void mnuOption_Click(int option);
  void mnuOptionsRandom_Click();
  void SyncStackemOption();
  void SyncBackemOption();
  void SyncPlacemOption();
  void SyncSwitchemOption();
  void SyncSmackemOption();
  void SyncTakemOption();
  void SyncRandomOption();
  void LayOut20Slots();
  void LayOut10Slots();
  // Draws the options of a game under Random into the six boxes and SetStackem .. SetTakem.
  void ChooseRandomOptions();
  // SetStackem .. SetTakem by option index.
  std::int16_t& SetOptionField(int option);
  void SyncOptionTick(int option);
  void SyncSetupPair(int option, Control* buttonA, Control* buttonB);

  // ---- Computer's slot model on the table ----
  void ResetSlotRanges();
  void EvaluateComputerStack();
  void ShowSlotRanges();
  void ShowSlotMarks();

  // ---- Sounds ----
  void PlayClickSound();
  void PlayWinSound();
  void PlayLoseSound();
  void PlayTieSound();

  // ---- Helpers ----
  bool IsChecked(int option) const { return chkOption[option]->isChecked(); }
  static std::string CountText(int count);  // " 7": one leading blank
  // One more move of player 1 or 2, shown on its counter.
  void CountMove(int player);
  void CountSpecialMove(Control* prompt, Control* setup, int& used, int player);
  const std::string& Text(int card) const { return cards.CardText[static_cast<std::size_t>(card)]; }
  bool ComputersTurn() const { return m1.VsComputer && game.CurrentPlayer == 2; }
  bool RemoteGame() const { return !m1.VsComputer; }
  // Learn Mode in a remote game: the selection clicks are echoed to the opponent.
  bool EchoClicks() const { return RemoteGame() && LearnMode; }
  void TakePileCard(int player, int slot, Control* shownOn, bool fromDraw);
  void PassDrawCard();
  void ShowSetupButtonsForTurn(bool yourTurn);
  void ShowOpponentCardsAsMode();
  void RecountTakemSelection();
  void ShowCheckedSetupButtons();
  // The opponent's pause buttons of its Placem, Switchem, Smackem and Takem moves and their completions.
  void cmdPlacemB_Click();
  void ApplyRemotePlacem();
  // The end of the Placem phase on the side that placed last: it waits for the opponent's next message.
  void EndPlacemPhaseWaiting();
  void cmdSwitchemB_Click();
  void ApplyRemoteSwitchem();
  void cmdSmackemB_Click();
  void ApplyRemoteSmackem();
  void cmdTakemB_Click();
  void ApplyRemoteTakem();
  void ShowPilesAfterRemoteMove();

 private:
  void PlayResultSound(const char* file);
  void EndGame(int result, Control* button, void (TableEngine::*sound)());
  void CountResult(int result);
  std::string SoundPath(const char* file) const;
};

// Shows a notice or prompt button, enabled, with the focus.
void ShowAndFocus(Control* button);
