// The game table: the main window and the state of the game it shows.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>

#include "common/module1.h"
#include "common/platform.h"
#include "computer/slot_model.h"
#include "settings/settings_record.h"
#include "table/card_model.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;
class CardLabel;
class NoticeButton;
class TableSurface;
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

class frmGame : public QMainWindow {
  Q_OBJECT

 public:
  frmGame(Module1& module1, Platform& platform, QWidget* parent = nullptr);
  ~frmGame() override;

  // Start-up: runs once after construction.
  void Form_Load();
  // Ends the game and returns the table to idle.
  void QuitGame();

  // ---- State (public so that tests and the other windows can read it) ----
  Module1& m1;
  Platform& platform;
  CardModel cards;
  GameState game;
  SlotModel slotModel;
  Settings settings;
  bool FastMode = false;
  bool LearnMode = false;
  bool AnalysisView = false;
  bool SavedFastMode = false;
  bool SavedLearnMode = false;
  QString OpponentName;
  QString RecvMsg;  // the last message received from a remote opponent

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

  // ---- Controls ----
  TableSurface* surface = nullptr;
  QGroupBox* frmPlayOptions = nullptr;
  QCheckBox* chkStackem = nullptr;
  QCheckBox* chkBackem = nullptr;
  QCheckBox* chkPlacem = nullptr;
  QCheckBox* chkSwitchem = nullptr;
  QCheckBox* chkSmackem = nullptr;
  QCheckBox* chkTakem = nullptr;
  QCheckBox* chkRandom = nullptr;
  std::array<QCheckBox*, kOptionCount + 1> chkOption{};  // 1..6 in option order
  QGroupBox* frmOpponent = nullptr;
  QRadioButton* optVsComputer = nullptr;
  QRadioButton* optVsHuman = nullptr;
  QPushButton* cmdSetupRemoteOpponent = nullptr;
  QGroupBox* frmFastMode = nullptr;
  QRadioButton* optFastModeOn = nullptr;
  QRadioButton* optFastModeOff = nullptr;
  QGroupBox* frmLearnMode = nullptr;
  QRadioButton* optLearnModeOn = nullptr;
  QRadioButton* optLearnModeOff = nullptr;
  QPushButton* cmdNew = nullptr;
  QPushButton* cmdQuit = nullptr;

  QLabel* lblStackTitleA = nullptr;
  QLabel* lblStackTitleB = nullptr;
  std::array<CardLabel*, kMaxSlots + 1> lblCardA{};
  std::array<CardLabel*, kMaxSlots + 1> lblCardB{};
  std::array<QLabel*, kMaxSlots + 1> lblRangeA{};
  std::array<QLabel*, kMaxSlots + 1> lblRangeB{};
  std::array<QLabel*, kMaxSlots + 1> lblGoodBad{};

  QLabel* lblDiscard = nullptr;
  CardLabel* lblDiscardPile = nullptr;
  QLabel* lblDraw = nullptr;
  CardLabel* lblDrawPile = nullptr;
  QLabel* lblMoveCountA = nullptr;
  QLabel* lblMoveCount = nullptr;
  QLabel* lblMoveCountB = nullptr;
  QPushButton* cmdSetupSmackemA = nullptr;
  QPushButton* cmdSetupSmackemB = nullptr;
  QPushButton* cmdSetupTakemA = nullptr;
  QPushButton* cmdSetupTakemB = nullptr;

  NoticeButton* cmdPlayA = nullptr;
  NoticeButton* cmdPlayB = nullptr;
  NoticeButton* cmdCTakesDiscard = nullptr;
  NoticeButton* cmdCTakesDraw = nullptr;
  NoticeButton* cmdCTakesNothing = nullptr;
  NoticeButton* cmdBackemC = nullptr;
  NoticeButton* cmdPlacemA = nullptr;
  NoticeButton* cmdPlacemB = nullptr;
  NoticeButton* cmdPlacemC = nullptr;
  NoticeButton* cmdSwitchemA = nullptr;
  NoticeButton* cmdSwitchemB = nullptr;
  NoticeButton* cmdSwitchemC = nullptr;
  NoticeButton* cmdSmackemA = nullptr;
  NoticeButton* cmdSmackemB = nullptr;
  NoticeButton* cmdSmackemC = nullptr;
  NoticeButton* cmdTakemA = nullptr;
  NoticeButton* cmdTakemB = nullptr;
  NoticeButton* cmdTakemC = nullptr;
  NoticeButton* cmdAWins = nullptr;
  NoticeButton* cmdBWins = nullptr;
  NoticeButton* cmdCWins = nullptr;
  NoticeButton* cmdBothWin = nullptr;
  NoticeButton* cmdClickHere = nullptr;
  NoticeButton* cmdInvitationRejected = nullptr;
  NoticeButton* cmdQuitReceived = nullptr;
  NoticeButton* cmdExitReceived = nullptr;
  std::array<NoticeButton*, 22> gameNotices{};  // the 22 notice buttons of a game, in reset order

  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, 5> StatusPanel{};  // panels 1..4

  // Menus.
  QMenu* mnuFile = nullptr;
  QAction* mnuFileNewGame = nullptr;
  QAction* mnuFileQuitGame = nullptr;
  QAction* mnuFileExit = nullptr;
  QMenu* mnuOptions = nullptr;
  QAction* mnuOptionsStackem = nullptr;
  QAction* mnuOptionsBackem = nullptr;
  QAction* mnuOptionsPlacem = nullptr;
  QAction* mnuOptionsSwitchem = nullptr;
  QAction* mnuOptionsSmackem = nullptr;
  QAction* mnuOptionsTakem = nullptr;
  QAction* mnuOptionsRandom = nullptr;
  std::array<QAction*, kOptionCount + 1> mnuOption{};  // 1..6 in option order
  QAction* mnuVsComputer = nullptr;
  QAction* mnuVsHuman = nullptr;
  QAction* mnuSetupRemoteOpponent = nullptr;
  QAction* mnuFastModeOn = nullptr;
  QAction* mnuFastModeOff = nullptr;
  QAction* mnuLearnModeOn = nullptr;
  QAction* mnuLearnModeOff = nullptr;
  QAction* mnuOptionsAdvancedSettings = nullptr;
  QAction* mnuStats = nullptr;
  QMenu* mnuHelp = nullptr;
  QAction* mnuHelpHowToPlay = nullptr;
  QAction* mnuHelpQuikHelp = nullptr;
  QAction* mnuHelpWebsite = nullptr;
  QAction* mnuHelpAbout = nullptr;
  QMenu* mnuPopupForm = nullptr;
  QAction* mnuPopupFileNewGame = nullptr;
  QAction* mnuPopupFileQuitGame = nullptr;
  QAction* mnuPopupFileExit = nullptr;
  QAction* mnuPopupAdvancedSettings = nullptr;
  QAction* mnuPopupStats = nullptr;
  QAction* mnuPopupHelpHowToPlay = nullptr;
  QAction* mnuPopupHelpQuikHelp = nullptr;
  QAction* mnuPopupHelpWebsite = nullptr;
  QAction* mnuPopupHelpAbout = nullptr;

  // ---- Start-up ----
  void InitializeTable();
  void LoadSettings();
  bool SaveSettings();
  void TakeShownControls();
  void UpdateSettings(const std::function<void()>& change, bool exiting = false);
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

  // Hooks of later steps of a game; each waits where its step is not built yet.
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
  void ConnectSpecialMoves();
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

  // ---- Window, pop-up menu, analysis view, exit ----
  void Form_MouseDown(Qt::MouseButton button, int shift, QPoint pos);
  void ToggleAnalysisView();
  void mnuFileExit_Click();
  void Form_Unload();
  void ExitProgram();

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
  // The window's outer size in twips, title bar and borders included (the 10-slot height).
  static constexpr int kTableWidth = 9105;
  static constexpr int kTenSlotHeight = 5235;
  // The 20-slot window height for a screen of this many pixels.
  static int TwentySlotHeightTwips(float screenHeightPixels);
  // SetStackem .. SetTakem by option index.
  std::int16_t& SetOptionField(int option);
  void SyncOptionTick(int option);
  void SyncSetupPair(int option, QPushButton* buttonA, QPushButton* buttonB);

  // ---- Help ----
  class QuikHelp* quikHelp = nullptr;  // the introduction's pages; made by IntroPages()
  class QuikHelp& IntroPages();
  void mnuHelpHowToPlay_Click();
  void mnuHelpQuikHelp_Click();
  void mnuHelpWebsite_Click();
  void mnuHelpAbout_Click();

  // ---- Dialogs ----
  // The statistics window and Advanced Settings, each modal; they return when the window closes.
  void mnuStats_Click();
  void mnuOptionsAdvancedSettings_Click();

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

  // Helpers.
  bool IsChecked(int option) const;
  static QString CountText(int count);  // " 7": one leading blank
  // One more move of player 1 or 2, shown on its counter.
  void CountMove(int player);
  void CountSpecialMove(QPushButton* prompt, QPushButton* setup, int& used, int player);
  QString Text(int card) const { return QString::fromStdString(cards.CardText[card]); }
  bool ComputersTurn() const { return m1.VsComputer && game.CurrentPlayer == 2; }
  bool RemoteGame() const { return !m1.VsComputer; }
  void TakePileCard(int player, int slot, CardLabel* shownOn, bool fromDraw);
  void PassDrawCard();
  void ShowSetupButtonsForTurn(bool yourTurn);
  void ShowOpponentCardsAsMode();
  void RecountTakemSelection();
  void ShowCheckedSetupButtons();

  // ---- Remote play ----
  class RemoteLink* Winsock1 = nullptr;  // the datagram socket to the remote opponent
  class frmCommunicate* communicateDialog = nullptr;
  QString SendMsg, SetupMsg;
  // What this side waits for from its remote opponent. An answer, a set-up or a move is taken only while
  // it is awaited, so a repeated or late datagram changes nothing.
  enum class RemoteWait { Nothing, Answer, Setup, Move };
  RemoteWait remoteWait = RemoteWait::Nothing;
  // This side ended its last remote game (a result, or a quit on either side); a new game clears it.
  bool remoteGameEnded = false;
  // The pile move that cmdPlayB completes, kept from its arrival: later datagrams overwrite RecvMsg.
  QString PileMoveMsg;
  // Sends one datagram with this text to the configured opponent.
  void SendText(const std::string& text);
  // Panel 2 into panel 3 (unless copyToPanel3 is false), then the event into panel 2.
  void LogEvent(const QString& event, bool copyToPanel3 = true);
  // RecvMsg into panel 4.
  void LogRaw();
  // RecvMsg as the bytes received (one character a byte), for the codec's readers.
  std::string RecvMsgText() const { return RecvMsg.toLatin1().toStdString(); }
  // The next waiting datagram: ignored unless it comes from the opponent, then checked and handed to
  // its receiver or reported as bad data.
  void Winsock1_DataArrival();
  void ReportBadData();
  // A message that is not awaited: dropped, with the raw text and the event in the status-bar log.
  void IgnoreMessage(const QString& event);
  void cmdSetupRemoteOpponent_Click();
  void mnuSetupRemoteOpponent_Click();
  // The socket, created on first use.
  RemoteLink& Link();
  // Gives the socket the opponent's host and port, binds the local port once per run, and opens the
  // table for a game against a human. On failure shows the socket message and returns false.
  bool SetUpCommunication(const QString& opponentHost, const QString& opponentPort, const QString& ownPort);
  void ReceiveInvitation();
  void ReceiveAcceptance();
  void ReceiveRejection();
  void ReceiveSetup();
  void ReceiveCardClick();
  void ReceiveClearCards();
  void ReceiveDiscardClick();
  void ReceiveDiscardMove();
  void ReceiveLookAtDraw();
  void ReceiveDrawMove();
  void ReceivePassMove();
  void ReceivePlacemMove();
  void ReceiveSwitchemMove();
  void ReceiveSmackemMove();
  void ReceiveTakemMove();
  void ReceiveQuit();
  void ReceiveExit();

  // ---- Remote session ----
  // The four remote-play notices, connected from BuildControls.
  void ConnectRemoteSession();
  void SendInvitation();
  // The settings and the deal to the opponent who accepted; shows the deal on this side.
  void SendSetup();
  void SendQuit();
  void SendExit();
  void cmdClickHere_Click();
  void cmdInvitationRejected_Click();
  void cmdQuitReceived_Click();
  void cmdExitReceived_Click();
  // New Game, Advanced Settings, the opponent kind and Set Up, as a received quit or exit locks them.
  void SetLockListEnabled(bool enabled);
  void EndOnNotice(QPushButton* notice);
  void EndOnOpponentsNotice(const QString& event, QPushButton* notice);

  // ---- Remote moves ----
  // The pause buttons of the remote opponent's moves, connected from BuildControls.
  void ConnectRemoteMoves();
  // Each sender builds SendMsg, sends it and logs its event.
  void SendCardClick();
  void SendClearCards();
  void SendDiscardClick();
  void SendLookAtDraw();
  void SendDiscardMove();
  void SendDrawMove();
  void SendPassMove();
  void SendPlacemMove();
  void SendSwitchemMove();
  void SendSmackemMove();
  void SendTakemMove();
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
  // Learn Mode in a remote game: the selection clicks are echoed to the opponent.
  bool EchoClicks() const { return RemoteGame() && LearnMode; }
  // SendMsg := text, sent; then the event logged.
  void SendAndLog(const std::string& text, const QString& event);
  // The same for a move message, which hands the move to the opponent.
  void SendMove(const std::string& text, const QString& event);
  // The slot in the two characters of RecvMsg from position pos (1-based), or 0 when it is no slot.
  int ReceivedSlot(int pos) const;
  // A game against the remote opponent is under way and has not ended: the opponent's moves apply only then.
  bool RemoteGameInPlay() const;
  // Whether a received move is taken: only in a remote game in play that awaits the opponent's move, and
  // only when it fits the table (fits). A move after this side's remote game ended, or out of turn, is
  // ignored; one that the game cannot take without losing or doubling a card is bad data.
  bool TakesMove(bool fits);
  // The opening phases are over: pile moves and the special moves belong to this part of the game.
  bool RemotePlayBegun() const;
  void ShowPilesAfterRemoteMove();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void PlayResultSound(const char* file);
  void EndGame(int result, QPushButton* button, void (frmGame::*sound)());
  void CountResult(int result);
  std::string SoundPath(const char* file) const;

  bool exiting_ = false;  // ExitProgram has run for this exit
};
