/*
 * Builds the controls of the table in their starting state and carries each later write to the
 * attached observer. A setter stores the new value first and then tells the observer which
 * property changed. A box or option button takes a longer way round: with an observer attached,
 * setChecked only asks for the value, and Toggled stores it and runs the Click once the window
 * reports back; with none, setChecked calls Toggled itself. The constructor sets values through
 * Init and TakeChecked, which tell nobody and run no Click.
 */
#include "table/engine/table_controls.h"

#include <utility>

// The observer is kept as a reference to the owner's pointer, not as a copy of it. A control built
// before Observe is called therefore still reaches the window attached later, and the owner's
// pointer must outlive the control.
Control::Control(int id, std::string name, ControlKind kind, ControlObserver* const& observer)
    : id_(id), name_(std::move(name)), kind_(kind), observer_(observer) {}

// Passes the property but not its value: the observer reads that from the control, so a setter has
// to store before it calls this.
void Control::Tell(ControlProperty property) {
  if (observer_ != nullptr) observer_->Written(*this, property);
}

void Control::setText(std::string text) {
  text_ = std::move(text);
  Tell(ControlProperty::Text);
}

void Control::setVisible(bool visible) {
  hidden_ = !visible;
  Tell(ControlProperty::Visible);
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  Tell(ControlProperty::Enabled);
}

// Focus is not stored, so without an observer this call has no effect.
void Control::setFocus() { Tell(ControlProperty::Focus); }

void Control::SetSelectionMark(int mark) {
  mark_ = mark;
  Tell(ControlProperty::Mark);
}

void Control::SetWidthTwips(int twips) {
  widthTwips_ = twips;
  Tell(ControlProperty::Width);
}

void Control::SetInPlay(bool on) {
  inPlay_ = on;
  Tell(ControlProperty::InPlay);
}

// Three paths by kind and observer. A menu item stores and tells even when the tick stays the
// same, and runs no Click; the other kinds end in Toggled, directly or by way of the window.
void Control::setChecked(bool checked) {
  if (kind_ == ControlKind::Item) {
    checked_ = checked;
    Tell(ControlProperty::Checked);
    return;
  }
  if (kind_ == ControlKind::Option && !checked) return;  // an option button is cleared by its partner
  // checked_ is left alone here, so isChecked gives the old value until the window's report
  // arrives through Toggled.
  if (observer_ != nullptr) {
    observer_->CheckRequested(*this, checked);
    return;
  }
  Toggled(checked);
}

void Control::Toggled(bool checked) {
  // A report of the value already held ends here, so the Click runs once per change however often
  // the window repeats it.
  if (checked == checked_) return;
  // Stored before the Click runs, so a handler that reads isChecked sees the new value.
  checked_ = checked;
  if (kind_ == ControlKind::Option) {
    if (!checked) return;
    // The partner's flag is written directly, with no Click and no word to the observer. With
    // optVsComputer selected, Toggled(true) on optVsHuman sets its own flag, clears optVsComputer
    // and runs only optVsHuman's Click; a later report that optVsComputer is off then finds
    // nothing to change.
    if (partner_ != nullptr) partner_->checked_ = false;
  }
  if (click_) click_();
}

// Links both directions, so one call per pair is enough.
void Control::PairWith(Control& partner) {
  partner_ = &partner;
  partner.partner_ = this;
}

// Replaces all three values at once; a caller that wants to keep one must pass it in again.
void Control::Init(std::string text, bool hidden, bool enabled) {
  text_ = std::move(text);
  hidden_ = hidden;
  enabled_ = enabled;
}

std::string IndexedControlName(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

const Control* TableControls::Find(const std::string& name) const {
  for (const Control& c : controls_)
    if (c.name() == name) return &c;
  return nullptr;
}

// The id is the control's index in controls_, taken before it is added: the first gets 0. The
// fields keep the returned address, which holds because a deque does not move its elements when
// one is added at the end.
Control* TableControls::Add(std::string name, ControlKind kind) {
  controls_.emplace_back(static_cast<int>(controls_.size()), std::move(name), kind, observer_);
  return &controls_.back();
}

namespace {

// Names the field through a member pointer, so one loop can both create the control and assign it.
struct NoticeSpec {
  Control* TableControls::*control;
  const char* name;
  const char* caption;
};

}  // namespace

// The order of the Add calls fixes the ids: slot 1 takes 0 to 4, slot 2 takes 5 to 9. A control
// inserted midway shifts the id of each one after it.
TableControls::TableControls() {
  for (int k = 1; k <= kMaxSlots; ++k) {
    lblCardA[k] = Add(IndexedControlName("lblCardA", k), ControlKind::Card);
    lblCardB[k] = Add(IndexedControlName("lblCardB", k), ControlKind::Card);
    lblRangeA[k] = Add(IndexedControlName("lblRangeA", k), ControlKind::Label);
    lblRangeB[k] = Add(IndexedControlName("lblRangeB", k), ControlKind::Label);
    lblGoodBad[k] = Add(IndexedControlName("lblGoodBad", k), ControlKind::Label);
    // Slots 1 to 10 start shown and higher ones hidden; all start disabled.
    for (Control* card : {lblCardA[k], lblCardB[k]}) card->Init({}, k > 10, false);
    // The starting caption is five times the slot number: 15 for slot 3, 50 for slot 10.
    for (Control* range : {lblRangeA[k], lblRangeB[k]}) range->Init(std::to_string(5 * k), true, true);
    lblGoodBad[k]->Init({}, true, true);
  }
  lblStackTitleB = Add("lblStackTitleB", ControlKind::Label);
  lblStackTitleB->Init("Computer's Stack", false, true);
  lblDiscardPile = Add("lblDiscardPile", ControlKind::Card);
  lblDrawPile = Add("lblDrawPile", ControlKind::Card);
  for (Control* pile : {lblDiscardPile, lblDrawPile}) pile->Init({}, false, false);
  lblMoveCountA = Add("lblMoveCountA", ControlKind::Label);
  lblMoveCount = Add("lblMoveCount", ControlKind::Label);
  lblMoveCountB = Add("lblMoveCountB", ControlKind::Label);
  lblMoveCount->Init("- Move Count -", true, true);

  cmdNew = Add("cmdNew", ControlKind::Button);
  cmdQuit = Add("cmdQuit", ControlKind::Button);
  cmdQuit->Init({}, true, false);
  cmdSetupRemoteOpponent = Add("cmdSetupRemoteOpponent", ControlKind::Button);
  cmdSetupRemoteOpponent->Init({}, true, true);
  // Each pair holds the address of the field, not its value, because the loop body assigns the new
  // control to it.
  for (auto [control, name] : {std::pair{&cmdSetupSmackemA, "cmdSetupSmackemA"}, std::pair{&cmdSetupSmackemB, "cmdSetupSmackemB"},
                               std::pair{&cmdSetupTakemA, "cmdSetupTakemA"}, std::pair{&cmdSetupTakemB, "cmdSetupTakemB"}}) {
    *control = Add(name, ControlKind::Button);
    (*control)->Init({}, true, true);
  }

  // An entry with an empty caption stays blank until setText gives it one.
  const NoticeSpec notices[] = {
      {&TableControls::cmdPlayA, "cmdPlayA", "Click here to complete your move"},
      {&TableControls::cmdPlayB, "cmdPlayB", "Click here to complete your opponent's move"},
      {&TableControls::cmdCTakesDiscard, "cmdCTakesDiscard",
       "Computer will take the      Discard Pile card.    Click here to continue."},
      {&TableControls::cmdCTakesDraw, "cmdCTakesDraw",
       "Computer will take the      Draw Pile card.    Click here to continue."},
      {&TableControls::cmdCTakesNothing, "cmdCTakesNothing", "Computer doesn't want either card.    Click here to continue."},
      {&TableControls::cmdBackemC, "cmdBackemC", "Computer will reverse its direction.  Click here to continue."},
      {&TableControls::cmdPlacemA, "cmdPlacemA", ""},
      {&TableControls::cmdPlacemB, "cmdPlacemB", "Opponent will take the Draw Pile Card.  Click here to continue."},
      {&TableControls::cmdPlacemC, "cmdPlacemC", "Computer will take the Draw Pile card.  Click here to continue."},
      {&TableControls::cmdSwitchemA, "cmdSwitchemA", ""},
      {&TableControls::cmdSwitchemB, "cmdSwitchemB", ""},
      {&TableControls::cmdSwitchemC, "cmdSwitchemC",
       "Computer will swap the positions of 2 of its cards.  Click here to continue."},
      {&TableControls::cmdSmackemA, "cmdSmackemA", ""},
      {&TableControls::cmdSmackemB, "cmdSmackemB",
       "Opponent will swap the positions of 2 of your cards.  Click here to continue."},
      {&TableControls::cmdSmackemC, "cmdSmackemC",
       "Computer will swap the positions of 2 cards in your stack.  Click here to continue."},
      {&TableControls::cmdTakemA, "cmdTakemA", ""},
      {&TableControls::cmdTakemB, "cmdTakemB", "Opponent will swap 1 of your cards for 1 of his.  Click here to continue."},
      {&TableControls::cmdTakemC, "cmdTakemC",
       "Computer will swap one of its cards for one of yours.  Click here to continue."},
      {&TableControls::cmdAWins, "cmdAWins", "    You win.    Click here to continue."},
      {&TableControls::cmdBWins, "cmdBWins", "Opponent wins.  Click here to continue."},
      {&TableControls::cmdCWins, "cmdCWins", "Computer wins.  Click here to continue."},
      {&TableControls::cmdBothWin, "cmdBothWin", "Game ends in a tie.  Click here to continue."},
      {&TableControls::cmdClickHere, "cmdClickHere", "Click here to continue."},
      {&TableControls::cmdInvitationRejected, "cmdInvitationRejected", "Invitation rejected.  Click here to continue."},
      {&TableControls::cmdQuitReceived, "cmdQuitReceived", "Opponent has quit the game.  Click here to continue."},
      {&TableControls::cmdExitReceived, "cmdExitReceived", "Opponent has exited the program.  Click here to continue."},
  };
  for (const NoticeSpec& n : notices) {
    Control* notice = this->*n.control = Add(n.name, ControlKind::Notice);
    notice->Init(n.caption, true, false);
  }
  // These four start enabled, unlike the notices of a game. Init overwrites the caption too, so
  // the present one is handed back to it.
  for (Control* notice : {cmdClickHere, cmdInvitationRejected, cmdQuitReceived, cmdExitReceived})
    notice->Init(notice->text(), true, true);
  // The array has exactly 22 places, so a further game notice needs a larger size in the header as
  // well.
  gameNotices = {cmdAWins,      cmdBWins,         cmdCWins,      cmdBothWin,   cmdPlayA,     cmdPlayB,
                 cmdCTakesDiscard, cmdCTakesDraw, cmdCTakesNothing, cmdBackemC, cmdPlacemA,   cmdPlacemB,
                 cmdPlacemC,    cmdSwitchemA,     cmdSwitchemB,  cmdSwitchemC, cmdSmackemA,  cmdSmackemB,
                 cmdSmackemC,   cmdTakemA,        cmdTakemB,     cmdTakemC};

  StatusBar1 = Add("StatusBar1", ControlKind::Bar);
  StatusBar1->Init({}, true, true);
  for (int i = 1; i <= 4; ++i) StatusPanel[static_cast<std::size_t>(i)] = Add(IndexedControlName("StatusBar1.Panels", i), ControlKind::Label);

  chkStackem = Add("chkStackem", ControlKind::Box);
  chkBackem = Add("chkBackem", ControlKind::Box);
  chkPlacem = Add("chkPlacem", ControlKind::Box);
  chkSwitchem = Add("chkSwitchem", ControlKind::Box);
  chkSmackem = Add("chkSmackem", ControlKind::Box);
  chkTakem = Add("chkTakem", ControlKind::Box);
  chkRandom = Add("chkRandom", ControlKind::Box);
  // The empty first place lets an option's number, 1 to 6, be its index. mnuOption must keep the
  // same order, so that one index means the same option in both.
  chkOption = {nullptr, chkStackem, chkBackem, chkPlacem, chkSwitchem, chkSmackem, chkTakem};
  optVsComputer = Add("optVsComputer", ControlKind::Option);
  optVsHuman = Add("optVsHuman", ControlKind::Option);
  optFastModeOn = Add("optFastModeOn", ControlKind::Option);
  optFastModeOff = Add("optFastModeOff", ControlKind::Option);
  optLearnModeOn = Add("optLearnModeOn", ControlKind::Option);
  optLearnModeOff = Add("optLearnModeOff", ControlKind::Option);
  optVsComputer->PairWith(*optVsHuman);
  optFastModeOn->PairWith(*optFastModeOff);
  optLearnModeOn->PairWith(*optLearnModeOff);
  // TakeChecked does not touch the partner; the other button of each pair is simply still at its
  // default, off.
  for (Control* selected : {optVsComputer, optFastModeOn, optLearnModeOff}) selected->TakeChecked(true);

  mnuFileNewGame = Add("mnuFileNewGame", ControlKind::Item);
  mnuFileQuitGame = Add("mnuFileQuitGame", ControlKind::Item);
  mnuFileQuitGame->Init({}, false, false);
  mnuOptionsStackem = Add("mnuOptionsStackem", ControlKind::Item);
  mnuOptionsBackem = Add("mnuOptionsBackem", ControlKind::Item);
  mnuOptionsPlacem = Add("mnuOptionsPlacem", ControlKind::Item);
  mnuOptionsSwitchem = Add("mnuOptionsSwitchem", ControlKind::Item);
  mnuOptionsSmackem = Add("mnuOptionsSmackem", ControlKind::Item);
  mnuOptionsTakem = Add("mnuOptionsTakem", ControlKind::Item);
  mnuOptionsRandom = Add("mnuOptionsRandom", ControlKind::Item);
  mnuOption = {nullptr, mnuOptionsStackem, mnuOptionsBackem, mnuOptionsPlacem,
               mnuOptionsSwitchem, mnuOptionsSmackem, mnuOptionsTakem};
  mnuVsComputer = Add("mnuVsComputer", ControlKind::Item);
  mnuVsHuman = Add("mnuVsHuman", ControlKind::Item);
  mnuSetupRemoteOpponent = Add("mnuSetupRemoteOpponent", ControlKind::Item);
  mnuSetupRemoteOpponent->Init({}, false, false);
  mnuFastModeOn = Add("mnuFastModeOn", ControlKind::Item);
  mnuFastModeOff = Add("mnuFastModeOff", ControlKind::Item);
  mnuLearnModeOn = Add("mnuLearnModeOn", ControlKind::Item);
  mnuLearnModeOff = Add("mnuLearnModeOff", ControlKind::Item);
  // Menu items have no partners, so ticking one does not untick the other. These three match the
  // option buttons selected above, and the two sets must start in agreement.
  for (Control* ticked : {mnuVsComputer, mnuFastModeOn, mnuLearnModeOff}) ticked->TakeChecked(true);
  mnuOptionsAdvancedSettings = Add("mnuOptionsAdvancedSettings", ControlKind::Item);
  mnuPopupFileNewGame = Add("mnuPopupFileNewGame", ControlKind::Item);
  mnuPopupFileQuitGame = Add("mnuPopupFileQuitGame", ControlKind::Item);
  mnuPopupFileQuitGame->Init({}, false, false);
  mnuPopupAdvancedSettings = Add("mnuPopupAdvancedSettings", ControlKind::Item);
}
