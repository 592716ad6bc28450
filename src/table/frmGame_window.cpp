// The main window: its controls and menus, their connections to the engine, the pop-up menu and the exit.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "common/twips.h"
#include "remote/remote_link.h"
#include "table/frmGame.h"
#include "widgets/program_dialog.h"
#include "widgets/table_widgets.h"

namespace {

// Plain text format makes Qt show any markup characters in a caption literally instead of guessing
// that the text is rich text.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, QRect where, Qt::Alignment align) {
  auto* label = Place(new QLabel(QString::fromUtf8(caption), parent), name, where);
  label->setAlignment(align);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The object name matters beyond identification: MirrorControls finds the action by it, so it must
// equal the name of the engine's control.
QAction* MakeAction(QMenu* menu, const char* name, const char* caption, QKeySequence shortcut = {}) {
  auto* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QLatin1String(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

// Counts from Key_A, so 'N' gives Key_A + 13, which is Key_N. The letter must be a capital from A
// to Z.
QKeySequence Ctrl(char letter) { return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'))); }

}  // namespace

// The engine is built first, with this window as both its view and its datagram port, because
// BuildControls already reads notice captions from it. The order of the four calls in the body
// matters: connections need the widgets and actions to exist, and MirrorControls needs all their
// names in place before the engine's writes can be shown.
frmGame::frmGame(Module1& module1, Platform& platform_, QWidget* parent)
    : QMainWindow(parent),
      m1(module1),
      platform(platform_),
      engine_(module1, TableServices{platform_.random, platform_.wave, platform_.programFolder},
              static_cast<TableView&>(*this), static_cast<DatagramPort&>(*this)) {
  setObjectName(QStringLiteral("frmGame"));
  setWindowTitle(QStringLiteral("Tumbrelvane"));
  // Only minimise and close buttons are asked for, and on Windows the frame cannot be dragged to
  // another size; SizeTable sets the size instead.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The font is set before the controls are built because children inherit it and the result
  // notices copy it through font().
  QFont tableFont(QStringLiteral("DejaVu Sans"), 8);
  tableFont.setStyleHint(QFont::SansSerif);
  setFont(tableFont);
  BuildControls();
  BuildMenus();
  ConnectControls();
  MirrorControls();
}

frmGame::~frmGame() = default;

// Creates every widget of the table. Positions are in twips, as left, top, width and height. Each
// widget has a Qt parent that owns it, so the members are plain pointers that must not be deleted.
// An object name that an engine control also bears must not be changed on one side alone.
void frmGame::BuildControls() {
  surface = new TableSurface(this);
  surface->setObjectName(QStringLiteral("frmGameTable"));
  setCentralWidget(surface);
  connect(surface, &TableSurface::backgroundPressed, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
            // Packs the modifier keys into one number: Shift 1, Ctrl 2, Alt 4. Ctrl and Alt
            // together give 6, the value Form_MouseDown tests for.
            int shift = 0;
            if (mods & Qt::ShiftModifier) shift += 1;
            if (mods & Qt::ControlModifier) shift += 2;
            if (mods & Qt::AltModifier) shift += 4;
            Form_MouseDown(button, shift, pos);
          });
  QWidget* t = surface;

  // The settings column is built elsewhere as a unit; the members below only keep pointers to its
  // parts so that this class can connect and read them.
  const SettingsColumn column = MakeSettingsColumn(t);
  frmPlayOptions = column.playOptions;
  chkStackem = column.stackem;
  chkBackem = column.backem;
  chkPlacem = column.placem;
  chkSwitchem = column.switchem;
  chkSmackem = column.smackem;
  chkTakem = column.takem;
  chkRandom = column.random;
  // The null at index 0 lets the option number be the index, so option 1 is Stackem and option 6
  // is Takem. The order must match mnuOption in BuildMenus, since both are connected by the same
  // number.
  chkOption = {nullptr, chkStackem, chkBackem, chkPlacem, chkSwitchem, chkSmackem, chkTakem};
  frmOpponent = column.opponent;
  optVsComputer = column.vsComputer;
  optVsHuman = column.vsHuman;
  cmdSetupRemoteOpponent = column.setupRemoteOpponent;
  frmFastMode = column.fastMode;
  optFastModeOn = column.fastModeOn;
  optFastModeOff = column.fastModeOff;
  frmLearnMode = column.learnMode;
  optLearnModeOn = column.learnModeOn;
  optLearnModeOff = column.learnModeOff;
  cmdNew = column.newGame;
  cmdQuit = Place(new QPushButton(QStringLiteral("&Quit This Game"), t), "cmdQuit", TwipRect(240, 3960, 1695, 375));
  cmdQuit->setToolTip(
      QStringLiteral("Press this button to quit the current game and select play options for a new game"));
  cmdQuit->setAutoDefault(false);
  // No game is running when the window is built, so this starts hidden and disabled, just as
  // mnuFileQuitGame starts disabled.
  cmdQuit->hide();
  cmdQuit->setEnabled(false);

  // The two Stacks.
  auto makeCard = [&](const QString& name, QRect where) { return MakeCardLabel(t, name, where); };
  lblStackTitleA = MakeLabel(t, "lblStackTitleA", "Your Stack", TwipRect(2640, 240, 855, 495), Qt::AlignCenter);
  lblStackTitleA->setWordWrap(true);
  lblStackTitleB = MakeLabel(t, "lblStackTitleB", "Computer's Stack", TwipRect(7440, 240, 1335, 495), Qt::AlignCenter);
  lblStackTitleB->setWordWrap(true);
  // All slots are created at once, whatever the stack size, so changing the size later only needs
  // showing and hiding. Index 0 is not filled.
  for (int k = 1; k <= kMaxSlots; ++k) {
    // Rows are 360 twips apart: slot 1 is at 720, slot 10 at 3960 and slot 20 at 7560. The cards
    // are 375 high, so each overlaps the next by 15 twips and no gap shows between them.
    const int row = 360 * (k - 1);
    lblCardA[k] = makeCard(IndexedName("lblCardA", k), TwipRect(2400, 720 + row, 1335, 375));
    lblCardB[k] = makeCard(IndexedName("lblCardB", k), TwipRect(7440, 720 + row, 1335, 375));
    // A starting caption of 5, 10, 15 and so on; ShowSlotRanges replaces it for the slots in use.
    const QString range = QString::number(5 * k);
    lblRangeA[k] = new QLabel(range, t);
    lblRangeA[k]->setObjectName(IndexedName("lblRangeA", k));
    lblRangeA[k]->setGeometry(TwipRect(3728, 840 + row, 615, 255));
    // The wide labels start 125 twips further left, but both kinds end close to 7410 twips and are
    // right-aligned, so their text still lines up beside the computer's cards.
    const bool wide = k == 1 || k == 10 || k == 20;
    lblRangeB[k] = new QLabel(range, t);
    lblRangeB[k]->setObjectName(IndexedName("lblRangeB", k));
    lblRangeB[k]->setGeometry(wide ? TwipRect(6675, 840 + row, 735, 255) : TwipRect(6800, 840 + row, 615, 255));
    lblRangeB[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblGoodBad[k] = new QLabel(t);
    lblGoodBad[k]->setObjectName(IndexedName("lblGoodBad", k));
    lblGoodBad[k]->setGeometry(TwipRect(8820, 840 + row, 255, 255));
    lblGoodBad[k]->setAlignment(Qt::AlignCenter);
    QFont small(QStringLiteral("DejaVu Sans Condensed"), 7);
    for (QLabel* l : {lblRangeA[k], lblRangeB[k], lblGoodBad[k]}) l->setFont(small);
    // The range and mark labels start hidden; ShowSlotRanges and ShowSlotMarks set only their
    // text, so showing them is a separate step.
    lblRangeA[k]->hide();
    lblRangeB[k]->hide();
    lblGoodBad[k]->hide();
    // The window opens at the ten-slot height, so the cards of slots 11 to 20 start hidden.
    if (k > 10) {
      lblCardA[k]->hide();
      lblCardB[k]->hide();
    }
  }

  // Piles and counters.
  const QString pileTip = QStringLiteral("Click the card to use it to replace a card in your Stack");
  lblDiscard = MakeLabel(t, "lblDiscard", "Discard Pile", TwipRect(4680, 480, 1815, 615), Qt::AlignHCenter | Qt::AlignTop);
  lblDiscardPile = makeCard(QStringLiteral("lblDiscardPile"), TwipRect(4920, 720, 1335, 375));
  lblDraw = MakeLabel(t, "lblDraw", "Draw Pile", TwipRect(4680, 1200, 1815, 615), Qt::AlignHCenter | Qt::AlignTop);
  lblDrawPile = makeCard(QStringLiteral("lblDrawPile"), TwipRect(4920, 1440, 1335, 375));
  for (QWidget* w : {static_cast<QWidget*>(lblDiscard), static_cast<QWidget*>(lblDiscardPile),
                     static_cast<QWidget*>(lblDraw), static_cast<QWidget*>(lblDrawPile)})
    w->setToolTip(pileTip);
  // The title labels reach behind the cards: the discard title spans 480 to 1095 twips and its
  // card 720 to 1095. Raising the cards keeps them in front, where they can be seen and clicked.
  lblDiscardPile->raise();
  lblDrawPile->raise();
  lblMoveCountA = MakeLabel(t, "lblMoveCountA", "", TwipRect(4560, 2040, 255, 255), Qt::AlignRight | Qt::AlignVCenter);
  lblMoveCountA->setToolTip(QStringLiteral("This is the number of moves you have made in the current game"));
  lblMoveCount = MakeLabel(t, "lblMoveCount", "- Move Count -", TwipRect(4920, 2040, 1335, 255), Qt::AlignCenter);
  lblMoveCount->setToolTip(QStringLiteral("This shows the number of moves each player has made in the current game"));
  lblMoveCount->hide();
  lblMoveCountB = MakeLabel(t, "lblMoveCountB", "", TwipRect(6360, 2040, 255, 255), Qt::AlignLeft | Qt::AlignVCenter);
  lblMoveCountB->setToolTip(QStringLiteral("This is the number of moves your opponent has made in the current game"));

  // Builds one hidden set-up button. ShowSetupButtonsForTurn later decides whether it appears and
  // whether it can be pressed.
  auto makeSetup = [&](const char* name, const char* caption, const char* tip, QRect where) {
    auto* button = Place(new QPushButton(QString::fromUtf8(caption), t), name, where);
    button->setToolTip(QString::fromUtf8(tip));
    button->setAutoDefault(false);
    button->hide();
    return button;
  };
  const char* smackTip = "Press this button to swap the positions of 2 cards in your opponent's Stack";
  const char* takeTip = "Press this button to take a card from your opponent's Stack, and swap it for 1 of yours";
  cmdSetupSmackemA = makeSetup("cmdSetupSmackemA", "Smackem", smackTip, TwipRect(4200, 3600, 1215, 375));
  cmdSetupSmackemB = makeSetup("cmdSetupSmackemB", "Smackem", smackTip, TwipRect(5760, 3600, 1215, 375));
  cmdSetupTakemA = makeSetup("cmdSetupTakemA", "Takem", takeTip, TwipRect(4200, 3960, 1215, 375));
  cmdSetupTakemB = makeSetup("cmdSetupTakemB", "Takem", takeTip, TwipRect(5760, 3960, 1215, 375));

  // The in-table notice buttons.
  // The notices take their captions from the table's controls.
  auto notice = [&](const char* name, int left, int width) {
    // The result of Find is used without a check, so every name passed to notice must be that of a
    // control the engine has.
    const QString caption = QString::fromStdString(engine_.Find(name)->text());
    // All notices share the top 2640 and their widths overlap: cmdPlayA runs from 4200 to 6135
    // while cmdPlayB begins at 5040. Two shown together would cover each other, which is why
    // BeginFirstTurn hides both.
    return MakeNoticeButton(t, name, TwipRect(left, 2640, width, 855), caption);
  };
  cmdPlayA = notice("cmdPlayA", 4200, 1935);
  cmdPlayB = notice("cmdPlayB", 5040, 1935);
  cmdCTakesDiscard = notice("cmdCTakesDiscard", 4800, 2175);
  cmdCTakesDraw = notice("cmdCTakesDraw", 4800, 2175);
  cmdCTakesNothing = notice("cmdCTakesNothing", 4800, 2175);
  cmdBackemC = notice("cmdBackemC", 4680, 2295);
  cmdPlacemA = notice("cmdPlacemA", 4200, 2295);
  cmdPlacemB = notice("cmdPlacemB", 4800, 2175);
  cmdPlacemC = notice("cmdPlacemC", 4800, 2175);
  cmdSwitchemA = notice("cmdSwitchemA", 4200, 2295);
  cmdSwitchemB = notice("cmdSwitchemB", 4680, 2295);
  cmdSwitchemC = notice("cmdSwitchemC", 4560, 2415);
  cmdSmackemA = notice("cmdSmackemA", 4200, 2535);
  cmdSmackemB = notice("cmdSmackemB", 4440, 2535);
  cmdSmackemC = notice("cmdSmackemC", 4200, 2775);
  cmdTakemA = notice("cmdTakemA", 4200, 2535);
  cmdTakemB = notice("cmdTakemB", 4440, 2535);
  cmdTakemC = notice("cmdTakemC", 4440, 2535);
  cmdAWins = notice("cmdAWins", 4200, 1815);
  cmdBWins = notice("cmdBWins", 5160, 1815);
  cmdCWins = notice("cmdCWins", 5040, 1935);
  cmdBothWin = notice("cmdBothWin", 4560, 1815);
  // A copy of the window's font, enlarged and made bold for the four result notices only.
  QFont resultFont = font();
  resultFont.setPointSizeF(9.75);
  resultFont.setBold(true);
  for (NoticeButton* b : {cmdAWins, cmdBWins, cmdCWins, cmdBothWin}) b->setFont(resultFont);
  cmdClickHere = notice("cmdClickHere", 4200, 1335);
  cmdInvitationRejected = notice("cmdInvitationRejected", 4200, 1935);
  cmdQuitReceived = notice("cmdQuitReceived", 4200, 1935);
  cmdExitReceived = notice("cmdExitReceived", 4200, 2175);
  // These four are enabled explicitly; the other notices keep the state that MakeNoticeButton gave
  // them.
  for (NoticeButton* b : {cmdClickHere, cmdInvitationRejected, cmdQuitReceived, cmdExitReceived}) b->setEnabled(true);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  // Panels count from 1. The equal stretch of 1 makes the four share the bar's width evenly.
  for (int i = 1; i <= 4; ++i) {
    StatusPanel[i] = new QLabel(StatusBar1);
    StatusPanel[i]->setObjectName(IndexedName("StatusBar1.Panels", i));
    StatusPanel[i]->setTextFormat(Qt::PlainText);
    StatusBar1->addWidget(StatusPanel[i], 1);
  }
  setStatusBar(StatusBar1);
  StatusBar1->hide();
}

// Every click, toggle and menu command goes to the engine; a box's, option button's or checkable menu
// item's new value goes first, as the engine's rules read it.
void frmGame::ConnectControls() {
  // The lambdas below refer to the engine_ member through e, so they rely on the engine living as
  // long as this window, which is also the context object of each connection.
  TableEngine& e = engine_;
  // The slot number is captured by value, so each label reports its own slot and not the loop's
  // last one.
  for (int k = 1; k <= kMaxSlots; ++k) {
    connect(lblCardA[k], &CardLabel::clicked, this, [&e, k] { e.lblCardA_Click(k); });
    connect(lblCardB[k], &CardLabel::clicked, this, [&e, k] { e.lblCardB_Click(k); });
  }
  connect(lblDiscardPile, &CardLabel::clicked, this, [&e] { e.lblDiscardPile_Click(); });
  connect(lblDrawPile, &CardLabel::clicked, this, [&e] { e.lblDrawPile_Click(); });
  // Each pair joins a button to the engine method that answers it; a new notice needs a line here
  // or its clicks go nowhere. The capture handler = handler makes a copy, because C++17 does not
  // let a lambda capture a structured binding by its plain name.
  for (auto [button, handler] : {std::pair{cmdPlayA, &TableEngine::cmdPlayA_Click},
                                 std::pair{cmdPlayB, &TableEngine::cmdPlayB_Click},
                                 std::pair{cmdCTakesDiscard, &TableEngine::cmdCTakesDiscard_Click},
                                 std::pair{cmdCTakesDraw, &TableEngine::cmdCTakesDraw_Click},
                                 std::pair{cmdCTakesNothing, &TableEngine::cmdCTakesNothing_Click},
                                 std::pair{cmdPlacemA, &TableEngine::cmdPlacemA_Click},
                                 std::pair{cmdPlacemB, &TableEngine::cmdPlacemB_Click},
                                 std::pair{cmdPlacemC, &TableEngine::cmdPlacemC_Click},
                                 std::pair{cmdSwitchemA, &TableEngine::cmdSwitchemA_Click},
                                 std::pair{cmdSwitchemB, &TableEngine::cmdSwitchemB_Click},
                                 std::pair{cmdSwitchemC, &TableEngine::cmdSwitchemC_Click},
                                 std::pair{cmdBackemC, &TableEngine::cmdBackemC_Click},
                                 std::pair{cmdSmackemA, &TableEngine::cmdSmackemA_Click},
                                 std::pair{cmdSmackemB, &TableEngine::cmdSmackemB_Click},
                                 std::pair{cmdSmackemC, &TableEngine::cmdSmackemC_Click},
                                 std::pair{cmdTakemA, &TableEngine::cmdTakemA_Click},
                                 std::pair{cmdTakemB, &TableEngine::cmdTakemB_Click},
                                 std::pair{cmdTakemC, &TableEngine::cmdTakemC_Click},
                                 std::pair{cmdAWins, &TableEngine::cmdAWins_Click},
                                 std::pair{cmdBWins, &TableEngine::cmdBWins_Click},
                                 std::pair{cmdCWins, &TableEngine::cmdCWins_Click},
                                 std::pair{cmdBothWin, &TableEngine::cmdBothWin_Click}})
    connect(button, &QPushButton::clicked, this, [&e, handler = handler] { (e.*handler)(); });
  // These handlers belong to RemoteOpponent and are called on e.remote. A braced list needs one
  // element type, so they cannot join the list above.
  for (auto [button, handler] : {std::pair{cmdClickHere, &RemoteOpponent::cmdClickHere_Click},
                                 std::pair{cmdInvitationRejected, &RemoteOpponent::cmdInvitationRejected_Click},
                                 std::pair{cmdQuitReceived, &RemoteOpponent::cmdQuitReceived_Click},
                                 std::pair{cmdExitReceived, &RemoteOpponent::cmdExitReceived_Click}})
    connect(button, &QPushButton::clicked, this, [&e, handler = handler] { (e.remote.*handler)(); });
  for (auto [button, handler] : {std::pair{cmdSetupSmackemA, &TableEngine::cmdSetupSmackemA_Click},
                                 std::pair{cmdSetupTakemA, &TableEngine::cmdSetupTakemA_Click},
                                 std::pair{cmdSetupSmackemB, &TableEngine::cmdSetupSmackemB_Click},
                                 std::pair{cmdSetupTakemB, &TableEngine::cmdSetupTakemB_Click}})
    connect(button, &QPushButton::clicked, this, [&e, handler = handler] { (e.*handler)(); });
  connect(cmdNew, &QPushButton::clicked, this, [&e] { e.cmdNew_Click(); });
  connect(cmdQuit, &QPushButton::clicked, this, [&e] { e.cmdQuit_Click(); });
  // This goes to the window's own method rather than straight to the engine.
  connect(cmdSetupRemoteOpponent, &QPushButton::clicked, this, &frmGame::cmdSetupRemoteOpponent_Click);

  // The toggled signal comes with any change of value, whether by a click or by setChecked from
  // CheckRequested, and not when the value stays the same. The engine therefore hears of both
  // kinds of change by one path.
  for (int option = 1; option <= kOptionCount; ++option)
    connect(chkOption[option], &QCheckBox::toggled, this, [&e, option](bool on) { e.chkOption[option]->Toggled(on); });
  connect(chkRandom, &QCheckBox::toggled, this, [&e](bool on) { e.chkRandom->Toggled(on); });
  // When one option button switches another off, both emit toggled, one with true and one with
  // false, so each engine control receives its own new value.
  for (auto [button, control] : {std::pair{optVsComputer, e.optVsComputer}, std::pair{optVsHuman, e.optVsHuman},
                                 std::pair{optFastModeOn, e.optFastModeOn}, std::pair{optFastModeOff, e.optFastModeOff},
                                 std::pair{optLearnModeOn, e.optLearnModeOn}, std::pair{optLearnModeOff, e.optLearnModeOff}})
    connect(button, &QRadioButton::toggled, this, [control = control](bool on) { control->Toggled(on); });

  // A checkable item has ticked or unticked itself before its command runs.
  const auto command = [this](QAction* item, Control* control, std::function<void()> run) {
    // The triggered signal comes when the user picks the item, but not from setChecked. Written
    // can therefore tick an item for the engine without running its command again.
    connect(item, &QAction::triggered, this, [item, control, run = std::move(run)] {
      // Items that carry no tick pass a null control and go straight to their command. For the
      // others the value must be handed over first, because the command reads it.
      if (control != nullptr) control->TakeChecked(item->isChecked());
      run();
    });
  };
  command(mnuFileNewGame, nullptr, [&e] { e.mnuFileNewGame_Click(); });
  command(mnuFileQuitGame, nullptr, [&e] { e.mnuFileQuitGame_Click(); });
  connect(mnuFileExit, &QAction::triggered, this, &frmGame::mnuFileExit_Click);
  // The same numbering as chkOption is used, so the tick box and the menu item of an option reach
  // the engine under one number.
  for (int option = 1; option <= kOptionCount; ++option)
    command(mnuOption[option], e.mnuOption[option], [&e, option] { e.mnuOption_Click(option); });
  command(mnuOptionsRandom, e.mnuOptionsRandom, [&e] { e.mnuOptionsRandom_Click(); });
  command(mnuVsComputer, e.mnuVsComputer, [&e] { e.mnuVsComputer_Click(); });
  command(mnuVsHuman, e.mnuVsHuman, [&e] { e.mnuVsHuman_Click(); });
  connect(mnuSetupRemoteOpponent, &QAction::triggered, this, &frmGame::mnuSetupRemoteOpponent_Click);
  command(mnuFastModeOn, e.mnuFastModeOn, [&e] { e.mnuFastModeOn_Click(); });
  command(mnuFastModeOff, e.mnuFastModeOff, [&e] { e.mnuFastModeOff_Click(); });
  command(mnuLearnModeOn, e.mnuLearnModeOn, [&e] { e.mnuLearnModeOn_Click(); });
  command(mnuLearnModeOff, e.mnuLearnModeOff, [&e] { e.mnuLearnModeOff_Click(); });
  connect(mnuOptionsAdvancedSettings, &QAction::triggered, this, &frmGame::mnuOptionsAdvancedSettings_Click);
  connect(mnuStats, &QAction::triggered, this, &frmGame::mnuStats_Click);
  for (auto [item, handler] : {std::pair{mnuHelpHowToPlay, &frmGame::mnuHelpHowToPlay_Click},
                               std::pair{mnuHelpQuikHelp, &frmGame::mnuHelpQuikHelp_Click},
                               std::pair{mnuHelpWebsite, &frmGame::mnuHelpWebsite_Click},
                               std::pair{mnuHelpAbout, &frmGame::mnuHelpAbout_Click}})
    connect(item, &QAction::triggered, this, handler);
}

// Creates the menu bar and the pop-up menu. It must run before ConnectControls, which connects
// these actions, and before MirrorControls, which looks them up by name.
void frmGame::BuildMenus() {
  QMenuBar* bar = menuBar();
  mnuFile = bar->addMenu(QStringLiteral("File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuFileNewGame = MakeAction(mnuFile, "mnuFileNewGame", "Start &New Game", Ctrl('N'));
  mnuFileQuitGame = MakeAction(mnuFile, "mnuFileQuitGame", "&Quit This Game", Ctrl('Q'));
  mnuFileQuitGame->setEnabled(false);
  mnuFileExit = MakeAction(mnuFile, "mnuFileExit", "E&xit Program", Ctrl('X'));

  mnuOptions = bar->addMenu(QStringLiteral("Options"));
  mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
  mnuOptionsStackem = MakeAction(mnuOptions, "mnuOptionsStackem", "&Stackem", Ctrl('S'));
  mnuOptionsBackem = MakeAction(mnuOptions, "mnuOptionsBackem", "&Backem", Ctrl('B'));
  mnuOptionsPlacem = MakeAction(mnuOptions, "mnuOptionsPlacem", "&Placem", Ctrl('P'));
  mnuOptionsSwitchem = MakeAction(mnuOptions, "mnuOptionsSwitchem", "S&witchem", Ctrl('W'));
  mnuOptionsSmackem = MakeAction(mnuOptions, "mnuOptionsSmackem", "S&mackem", Ctrl('M'));
  mnuOptionsTakem = MakeAction(mnuOptions, "mnuOptionsTakem", "&Takem", Ctrl('T'));
  mnuOptionsRandom = MakeAction(mnuOptions, "mnuOptionsRandom", "&Random", Ctrl('R'));
  // The null at index 0 keeps the index equal to the option number, in the same order as
  // chkOption.
  mnuOption = {nullptr, mnuOptionsStackem, mnuOptionsBackem, mnuOptionsPlacem,
               mnuOptionsSwitchem, mnuOptionsSmackem, mnuOptionsTakem};
  mnuOptions->addSeparator();
  mnuVsComputer = MakeAction(mnuOptions, "mnuVsComputer", "vs Computer", Ctrl('O'));
  mnuVsHuman = MakeAction(mnuOptions, "mnuVsHuman", "vs Human");
  mnuSetupRemoteOpponent = MakeAction(mnuOptions, "mnuSetupRemoteOpponent", "S&et Up Opponent/Communication", Ctrl('E'));
  mnuSetupRemoteOpponent->setEnabled(false);
  mnuOptions->addSeparator();
  mnuFastModeOn = MakeAction(mnuOptions, "mnuFastModeOn", "Fast Mode On", Ctrl('F'));
  mnuFastModeOff = MakeAction(mnuOptions, "mnuFastModeOff", "Fast Mode Off");
  mnuOptions->addSeparator();
  mnuLearnModeOn = MakeAction(mnuOptions, "mnuLearnModeOn", "Learn Mode On", Ctrl('L'));
  mnuLearnModeOff = MakeAction(mnuOptions, "mnuLearnModeOff", "Learn Mode Off");
  mnuOptions->addSeparator();
  mnuOptionsAdvancedSettings = MakeAction(mnuOptions, "mnuOptionsAdvancedSettings", "Ad&vanced Settings", Ctrl('V'));
  // No action group is made here, so Qt does not untick Fast Mode Off when Fast Mode On is ticked.
  // Ticks that depend on one another reach the items as engine writes, through Written.
  for (QAction* a : {mnuOptionsStackem, mnuOptionsBackem, mnuOptionsPlacem, mnuOptionsSwitchem, mnuOptionsSmackem,
                     mnuOptionsTakem, mnuOptionsRandom, mnuVsComputer, mnuVsHuman, mnuFastModeOn, mnuFastModeOff,
                     mnuLearnModeOn, mnuLearnModeOff})
    a->setCheckable(true);
  // These starting ticks are set before anything is connected, so they run no command and are not
  // passed to the engine.
  mnuVsComputer->setChecked(true);
  mnuFastModeOn->setChecked(true);
  mnuLearnModeOff->setChecked(true);

  // This is an action placed directly on the bar, so a click runs it at once and no menu drops
  // down.
  mnuStats = bar->addAction(QStringLiteral("Statistics"));
  mnuStats->setObjectName(QStringLiteral("mnuStats"));

  mnuHelp = bar->addMenu(QStringLiteral("Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelpHowToPlay = MakeAction(mnuHelp, "mnuHelpHowToPlay", "&How To Play", Ctrl('H'));
  mnuHelpQuikHelp = MakeAction(mnuHelp, "mnuHelpQuikHelp", "Q&uikHelp", Ctrl('U'));
  mnuHelpWebsite = MakeAction(mnuHelp, "mnuHelpWebsite", "Tumb&relvane Website", Ctrl('K'));
  mnuHelpAbout = MakeAction(mnuHelp, "mnuHelpAbout", "&About Tumbrelvane", Ctrl('A'));

  // The pop-up menu is not on the bar; Form_MouseDown opens it. Its items are given no shortcuts,
  // since the same keys on two active actions would be ambiguous to Qt.
  mnuPopupForm = new QMenu(this);
  mnuPopupForm->setObjectName(QStringLiteral("mnuPopupForm"));
  mnuPopupFileNewGame = MakeAction(mnuPopupForm, "mnuPopupFileNewGame", "Start &New Game");
  mnuPopupFileQuitGame = MakeAction(mnuPopupForm, "mnuPopupFileQuitGame", "Quit This Game");
  mnuPopupFileQuitGame->setEnabled(false);
  mnuPopupFileExit = MakeAction(mnuPopupForm, "mnuPopupFileExit", "E&xit Program");
  mnuPopupAdvancedSettings = MakeAction(mnuPopupForm, "mnuPopupAdvancedSettings", "Ad&vanced Settings");
  mnuPopupStats = MakeAction(mnuPopupForm, "mnuPopupStats", "Statistics");
  mnuPopupHelpHowToPlay = MakeAction(mnuPopupForm, "mnuPopupHelpHowToPlay", "&How To Play");
  mnuPopupHelpQuikHelp = MakeAction(mnuPopupForm, "mnuPopupHelpQuikHelp", "Q&uikHelp");
  mnuPopupHelpWebsite = MakeAction(mnuPopupForm, "mnuPopupHelpWebsite", "Tumb&relvane Website");
  mnuPopupHelpAbout = MakeAction(mnuPopupForm, "mnuPopupHelpAbout", "&About Tumbrelvane");

  // Each pop-up item does what its main twin does.
  for (auto [popup, twin] : {std::pair{mnuPopupFileNewGame, mnuFileNewGame}, std::pair{mnuPopupFileQuitGame, mnuFileQuitGame},
                             std::pair{mnuPopupFileExit, mnuFileExit},
                             std::pair{mnuPopupAdvancedSettings, mnuOptionsAdvancedSettings},
                             std::pair{mnuPopupStats, mnuStats}, std::pair{mnuPopupHelpHowToPlay, mnuHelpHowToPlay},
                             std::pair{mnuPopupHelpQuikHelp, mnuHelpQuikHelp},
                             std::pair{mnuPopupHelpWebsite, mnuHelpWebsite}, std::pair{mnuPopupHelpAbout, mnuHelpAbout}})
    connect(popup, &QAction::triggered, twin, [main = twin] { emit main->triggered(false); });
}

// The shift argument is the sum built in BuildControls, and pos is in the coordinates of the table
// surface, not of the window.
void frmGame::Form_MouseDown(Qt::MouseButton button, int shift, QPoint pos) {
  if (button == Qt::RightButton) {
    // A pop-up item emits its twin's triggered signal directly, and Qt does not look at the twin's
    // enabled state when that is done. Hiding the items whose twins are disabled keeps those
    // commands out of reach.
    mnuPopupFileNewGame->setVisible(mnuFileNewGame->isEnabled());
    mnuPopupFileQuitGame->setVisible(mnuFileQuitGame->isEnabled());
    mnuPopupAdvancedSettings->setVisible(mnuOptionsAdvancedSettings->isEnabled());
    // The call returns only when the menu has closed, and a chosen command runs before that.
    mnuPopupForm->exec(surface->mapToGlobal(pos));
    return;
  }
  // The sum must be exactly 6, Ctrl with Alt. Holding Shift as well gives 7 and does nothing.
  if (button == Qt::LeftButton && shift == 6) engine_.ToggleAnalysisView();
}

// The exit work is done before the window closes. The close event that follows reaches
// Form_Unload, which finds exiting_ set and does not repeat it.
void frmGame::mnuFileExit_Click() {
  ExitProgram();
  close();
}

// Closing from the title bar arrives here without passing through the menu, so the exit work
// starts from this point. The event is accepted in every case: a failed save does not keep the
// window open.
void frmGame::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

void frmGame::Form_Unload() {
  if (!exiting_) ExitProgram();
}

// Does the exit work once: it stops receiving, tells the opponent, saves the settings, closes the
// wave player and then closes the other windows. This window is left out and closes through its
// own close event.
void frmGame::ExitProgram() {
  if (exiting_) return;
  // Set before any other work, so that a call coming back in while messages are sent or windows
  // close returns at once.
  exiting_ = true;
  // Nothing the opponent sends is handled from here on: no window of it opens while the program ends.
  if (Winsock1 != nullptr) Winsock1->StopReceiving();
  // The opponent is told only in a game against a human for which an invitation has been received.
  if (!m1.VsComputer && m1.InvitationReceived) engine_.remote.SendExit();
  // The empty change is never called: with exiting true, UpdateSettings takes the
  // SaveSettingsAtExit branch, which is not given it.
  UpdateSettings({}, true);
  // PlayClickSound leaves the player open after its sound, so it is closed here.
  platform.wave.Command("Close");
  // This window's other windows in their unload order (a window not loaded is left alone), then any still open.
  const auto ours = [this](const QWidget* w) {
    // A window counts as ours if this window is its direct parent or if it is a ProgramDialog that
    // names this one as its main window. The second test catches dialogs opened from other
    // dialogs, and dialogs of another game window in the process are left alone.
    const auto* dialog = qobject_cast<const ProgramDialog*>(w);
    return w->parentWidget() == this || (dialog != nullptr && dialog->MainWindow() == this);
  };
  // The order of the names is the closing order. The list of top-level windows is fetched again
  // for each name, so the search always works on the windows that exist at that moment.
  for (const char* name : {"frmAbout", "frmAdvancedSettings", "frmCommunicate", "frmConfirmClearStats", "frmIntro01",
                           "frmIntro02", "frmIntro03", "frmIntro04", "frmIntro05", "frmIntro06", "frmIntro07",
                           "frmInvitation", "frmStats"})
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != this && w->objectName() == QLatin1String(name) && ours(w)) w->close();
  // Windows closed by name above are no longer visible and are passed over here. Menus are
  // top-level widgets too, so they have to be excluded by type.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isWindow() && w->isVisible() && qobject_cast<QMenu*>(w) == nullptr &&
        qobject_cast<frmGame*>(w) == nullptr)  // another game window in this process is not ours to close
      w->close();
}
