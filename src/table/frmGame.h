// The main window: it shows the table engine's controls and turns clicks, menu commands and datagrams into
// engine calls. It keeps the widgets, the settings file, the dialogs, the help and the datagram socket.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/module1.h"
#include "common/platform.h"
#include "remote/remote_window.h"
#include "table/engine/table_engine.h"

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
class RemoteLink;
class TableSurface;

class frmGame : public QMainWindow, public RemoteWindow, private TableView, private DatagramPort, private ControlObserver {
  Q_OBJECT

 public:
  frmGame(Module1& module1, Platform& platform, QWidget* parent = nullptr);
  ~frmGame() override;

  // Start-up: runs once after construction.
  void Form_Load();

  Module1& m1;
  Platform& platform;
  // The game this window shows.
  TableEngine& Engine() { return engine_; }
  const TableEngine& Engine() const { return engine_; }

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

  // ---- The game, as the user starts and plays it from this window ----
  void StartNewGame() { engine_.StartNewGame(); }
  void QuitGame() { engine_.QuitGame(); }
  void lblDiscardPile_Click() { engine_.lblDiscardPile_Click(); }
  void lblDrawPile_Click() { engine_.lblDrawPile_Click(); }
  void lblCardA_Click(int k) { engine_.lblCardA_Click(k); }
  void lblCardB_Click(int k) { engine_.lblCardB_Click(k); }
  void ToggleAnalysisView() { engine_.ToggleAnalysisView(); }
  // A card's face as its label shows it.
  QString Text(int card) const;

  // ---- Start-up and the settings file ----
  void LoadSettings();
  bool SaveSettings();
  void TakeShownControls();
  // Re-reads the file, makes the change and writes the file back, under the file's lock; at exit with the
  // exit's longer wait.
  void UpdateSettings(const std::function<void()>& change, bool exiting = false);

  // ---- Window, pop-up menu, exit ----
  void Form_MouseDown(Qt::MouseButton button, int shift, QPoint pos);
  void mnuFileExit_Click();
  void Form_Unload();
  void ExitProgram();
  // The window's outer size in twips, title bar and borders included (the 10-slot height).
  static constexpr int kTableWidth = 9105;
  static constexpr int kTenSlotHeight = 5235;
  // The 20-slot window height for a screen of this many pixels.
  static int TwentySlotHeightTwips(float screenHeightPixels);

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

  // ---- Remote play ----
  RemoteLink* Winsock1 = nullptr;  // the datagram socket to the remote opponent
  class frmCommunicate* communicateDialog = nullptr;
  // Sends one datagram with this text to the configured opponent.
  void SendText(const std::string& text);
  // The next waiting datagram: ignored unless it comes from the opponent, then handed to the table.
  void Winsock1_DataArrival();
  void cmdSetupRemoteOpponent_Click();
  void mnuSetupRemoteOpponent_Click();
  // The socket, created on first use.
  RemoteLink& Link();
  // Gives the socket the opponent's host and port, binds the local port once per run, and opens the
  // table for a game against a human. On failure shows the socket message and returns false.
  bool SetUpCommunication(const QString& opponentHost, const QString& opponentPort, const QString& ownPort) override;
  // The link's dialogs' view of this window.
  QWidget& Window() override { return *this; }
  Modal& MessageBoxes() override { return platform.modal; }
  WindowFrame& Frames() override { return platform.frame; }
  void InvitationLoaded() override { engine_.remote.InvitationLoaded(); }
  void InvitationAccepted() override { engine_.remote.InvitationAccepted(); }
  void InvitationRejected() override { engine_.remote.InvitationRejected(); }
  void ShowOpponentInformation(const QString& text) override;
  void SetupCancelled() override;
  void OpenHelpDocument() override;
  void CommunicateUnloaded(const frmCommunicate& dialog) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void ConnectControls();
  // Which widget or menu item shows each control of the engine.
  void MirrorControls();

  // The engine's calls on the window.
  void Notice(const std::string& title, const std::string& text, NoticeIcon icon) override;
  void AskInvitation() override;
  void CountResult(const StatsChange& change) override;
  void SizeTable(int stackSize) override;
  void Send(const std::string& text) override { SendText(text); }
  void Written(const Control& control, ControlProperty property) override;
  void CheckRequested(const Control& control, bool checked) override;

  TableEngine engine_;
  std::vector<QObject*> shownOn_;  // by control id
  bool exiting_ = false;           // ExitProgram has run for this exit
};
