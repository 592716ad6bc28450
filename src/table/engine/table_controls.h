// The controls of the table that the rules read and write, as plain data under their names: what each
// shows (caption in UTF-8, shown or hidden, enabled, selection mark, tick), with the subset of the
// toolkit's calls that the rules make. Every write is told to one observer, which copies it onto a window
// at once.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "common/types.h"

enum class ControlKind {
  Card,    // a card or pile label: caption, shown, enabled, selection mark
  Label,   // a caption: ranges, marks, counters, titles, status-bar panels
  Notice,  // an in-table notice or prompt button: caption, shown, enabled, focus, width
  Button,  // a command button: shown, enabled, focus
  Box,     // a check box: enabled, in-play emphasis, checked (its Click runs when the value changes)
  Option,  // an option button of a pair: enabled, selected (its Click runs when it is selected)
  Item,    // a menu item: enabled, shown, tick
  Bar,     // the status bar: shown
};

enum class ControlProperty { Text, Visible, Enabled, Mark, Focus, Width, Checked, InPlay };

class Control;

class ControlObserver {
 public:
  virtual ~ControlObserver() = default;
  // The property was written (perhaps with the value it had).
  virtual void Written(const Control& control, ControlProperty property) = 0;
  // A box or option button is to take this value: the window sets its control, whose change comes back
  // through Control::Toggled.
  virtual void CheckRequested(const Control& control, bool checked) = 0;
};

class Control {
 public:
  Control(int id, std::string name, ControlKind kind, ControlObserver* const& observer);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int id() const { return id_; }
  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  void clear() { setText({}); }
  bool isHidden() const { return hidden_; }
  bool isVisible() const { return !hidden_; }
  void setVisible(bool visible);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  void setFocus();
  int SelectionMark() const { return mark_; }
  void SetSelectionMark(int mark);
  int WidthTwips() const { return widthTwips_; }
  void SetWidthTwips(int twips);
  bool InPlay() const { return inPlay_; }
  void SetInPlay(bool on);

  // A menu item's tick is set as it is. A box takes the value and runs its Click when the value changes;
  // an option button runs its Click when it is selected and clears its partner, and clearing one does
  // nothing. With a window the window's control takes the value and reports it through Toggled.
  bool isChecked() const { return checked_; }
  void setChecked(bool checked);
  // A box's or option button's value as its window control now holds it; runs the Click as above.
  void Toggled(bool checked);
  // The Click of a box or option button.
  void OnToggled(std::function<void()> click) { click_ = std::move(click); }
  void PairWith(Control& partner);

  // The state at construction, before the window is shown.
  void Init(std::string text, bool hidden, bool enabled);
  // The tick or value its window control holds now, as a user set it: nothing runs.
  void TakeChecked(bool checked) { checked_ = checked; }

 private:
  void Tell(ControlProperty property);

  int id_;
  std::string name_;
  ControlKind kind_;
  ControlObserver* const& observer_;
  std::string text_;
  bool hidden_ = false;
  bool enabled_ = true;
  int mark_ = 0;
  int widthTwips_ = 0;
  bool inPlay_ = false;
  bool checked_ = false;
  Control* partner_ = nullptr;
  std::function<void()> click_;
};

// Every control of the table, named as the window names its controls.
struct TableControls {
  TableControls();
  TableControls(const TableControls&) = delete;
  TableControls& operator=(const TableControls&) = delete;

  // Attaches the window that shows the controls (or none).
  void Observe(ControlObserver* observer) { observer_ = observer; }
  const std::deque<Control>& AllControls() const { return controls_; }
  // The control of this name; nullptr when there is none.
  const Control* Find(const std::string& name) const;

  // The two Stacks and the analysis view's labels beside them, 1..20.
  std::array<Control*, kMaxSlots + 1> lblCardA{};
  std::array<Control*, kMaxSlots + 1> lblCardB{};
  std::array<Control*, kMaxSlots + 1> lblRangeA{};
  std::array<Control*, kMaxSlots + 1> lblRangeB{};
  std::array<Control*, kMaxSlots + 1> lblGoodBad{};
  Control* lblStackTitleB = nullptr;
  Control* lblDiscardPile = nullptr;
  Control* lblDrawPile = nullptr;
  Control* lblMoveCountA = nullptr;
  Control* lblMoveCount = nullptr;
  Control* lblMoveCountB = nullptr;

  Control* cmdNew = nullptr;
  Control* cmdQuit = nullptr;
  Control* cmdSetupRemoteOpponent = nullptr;
  Control* cmdSetupSmackemA = nullptr;
  Control* cmdSetupSmackemB = nullptr;
  Control* cmdSetupTakemA = nullptr;
  Control* cmdSetupTakemB = nullptr;

  // The in-table notices.
  Control* cmdPlayA = nullptr;
  Control* cmdPlayB = nullptr;
  Control* cmdCTakesDiscard = nullptr;
  Control* cmdCTakesDraw = nullptr;
  Control* cmdCTakesNothing = nullptr;
  Control* cmdBackemC = nullptr;
  Control* cmdPlacemA = nullptr;
  Control* cmdPlacemB = nullptr;
  Control* cmdPlacemC = nullptr;
  Control* cmdSwitchemA = nullptr;
  Control* cmdSwitchemB = nullptr;
  Control* cmdSwitchemC = nullptr;
  Control* cmdSmackemA = nullptr;
  Control* cmdSmackemB = nullptr;
  Control* cmdSmackemC = nullptr;
  Control* cmdTakemA = nullptr;
  Control* cmdTakemB = nullptr;
  Control* cmdTakemC = nullptr;
  Control* cmdAWins = nullptr;
  Control* cmdBWins = nullptr;
  Control* cmdCWins = nullptr;
  Control* cmdBothWin = nullptr;
  Control* cmdClickHere = nullptr;
  Control* cmdInvitationRejected = nullptr;
  Control* cmdQuitReceived = nullptr;
  Control* cmdExitReceived = nullptr;
  std::array<Control*, 22> gameNotices{};  // the notices of a game, in reset order

  Control* StatusBar1 = nullptr;
  std::array<Control*, 5> StatusPanel{};  // panels 1..4

  // The settings column.
  Control* chkStackem = nullptr;
  Control* chkBackem = nullptr;
  Control* chkPlacem = nullptr;
  Control* chkSwitchem = nullptr;
  Control* chkSmackem = nullptr;
  Control* chkTakem = nullptr;
  Control* chkRandom = nullptr;
  std::array<Control*, kOptionCount + 1> chkOption{};  // 1..6 in option order
  Control* optVsComputer = nullptr;
  Control* optVsHuman = nullptr;
  Control* optFastModeOn = nullptr;
  Control* optFastModeOff = nullptr;
  Control* optLearnModeOn = nullptr;
  Control* optLearnModeOff = nullptr;

  // The menu items.
  Control* mnuFileNewGame = nullptr;
  Control* mnuFileQuitGame = nullptr;
  Control* mnuOptionsStackem = nullptr;
  Control* mnuOptionsBackem = nullptr;
  Control* mnuOptionsPlacem = nullptr;
  Control* mnuOptionsSwitchem = nullptr;
  Control* mnuOptionsSmackem = nullptr;
  Control* mnuOptionsTakem = nullptr;
  Control* mnuOptionsRandom = nullptr;
  std::array<Control*, kOptionCount + 1> mnuOption{};  // 1..6 in option order
  Control* mnuVsComputer = nullptr;
  Control* mnuVsHuman = nullptr;
  Control* mnuSetupRemoteOpponent = nullptr;
  Control* mnuFastModeOn = nullptr;
  Control* mnuFastModeOff = nullptr;
  Control* mnuLearnModeOn = nullptr;
  Control* mnuLearnModeOff = nullptr;
  Control* mnuOptionsAdvancedSettings = nullptr;
  Control* mnuPopupFileNewGame = nullptr;
  Control* mnuPopupFileQuitGame = nullptr;
  Control* mnuPopupAdvancedSettings = nullptr;

 private:
  Control* Add(std::string name, ControlKind kind);

  ControlObserver* observer_ = nullptr;
  std::deque<Control> controls_;
};

// "lblCardA(3)": the name of element index of a control array.
std::string IndexedControlName(const char* name, int index);
