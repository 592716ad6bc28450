/*
 * Connects the table's controls to the engine's rules and tells the rest of the program what the
 * game is waiting for. The constructor attaches a handler to each option box and mode button, so a
 * value set from code runs the same rules as a click. Turns, placements and switches go to
 * whichever opponent the current mode selects, and the computer's versions call straight back into
 * the engine. One table links each notice to its button and click handler. PausedOn reads that
 * table to find the waiting notice, and Click uses it to continue the game.
 */
#include "table/engine/table_engine.h"

TableEngine::TableEngine(Module1& module1, TableServices services_, TableView& view_, DatagramPort& port)
    : m1(module1), services(std::move(services_)), view(view_), remote(*this, port) {
  // A box's or option button's Click runs whenever its value changes, also when set from code.
  for (int option = 1; option <= kOptionCount; ++option)
    chkOption[option]->OnToggled([this, option] { chkOption_Click(option); });
  chkRandom->OnToggled([this] { chkRandom_Click(); });
  optVsComputer->OnToggled([this] { SelectComputerOpponent(); });
  optVsHuman->OnToggled([this] { SelectHumanOpponent(); });
  optFastModeOn->OnToggled([this] { TurnFastModeOn(); });
  optFastModeOff->OnToggled([this] { TurnFastModeOff(); });
  optLearnModeOn->OnToggled([this] { TurnLearnModeOn(); });
  optLearnModeOff->OnToggled([this] { TurnLearnModeOff(); });
}

// Decided afresh on each call, so a change of m1.VsComputer takes effect at the next call. Both
// opponents exist for the engine's whole life, and the returned reference stays valid.
Opponent& TableEngine::opponent() {
  if (m1.VsComputer) return computer;
  return remote;
}

void ComputerOpponent::TakeTurn() { t.StartComputerTurn(); }

void ComputerOpponent::TakePlacement() {
  // A true result means the step has stopped on the reversal notice, so no placement may be
  // decided yet.
  if (!t.PauseForReversalBeforePlacem()) t.PlacemDecision();
}

void ComputerOpponent::TakeSwitch() { t.SwitchemDecision(); }

namespace {

struct NoticeEntry {
  Notice notice;
  // Both pointers are relative to an engine, not to one object, so a single constant table serves
  // every instance through this->*.
  Control* TableControls::*control;
  void (TableEngine::*click)();
};

// The order counts: PausedOn reports the first match, so an earlier row wins if two buttons are
// shown and enabled together. A null click marks a notice that the remote opponent handles.
constexpr NoticeEntry kNotices[] = {
    {Notice::PlayA, &TableControls::cmdPlayA, &TableEngine::cmdPlayA_Click},
    {Notice::PlayB, &TableControls::cmdPlayB, &TableEngine::cmdPlayB_Click},
    {Notice::CTakesDiscard, &TableControls::cmdCTakesDiscard, &TableEngine::cmdCTakesDiscard_Click},
    {Notice::CTakesDraw, &TableControls::cmdCTakesDraw, &TableEngine::cmdCTakesDraw_Click},
    {Notice::CTakesNothing, &TableControls::cmdCTakesNothing, &TableEngine::cmdCTakesNothing_Click},
    {Notice::BackemC, &TableControls::cmdBackemC, &TableEngine::cmdBackemC_Click},
    {Notice::PlacemA, &TableControls::cmdPlacemA, &TableEngine::cmdPlacemA_Click},
    {Notice::PlacemB, &TableControls::cmdPlacemB, &TableEngine::cmdPlacemB_Click},
    {Notice::PlacemC, &TableControls::cmdPlacemC, &TableEngine::cmdPlacemC_Click},
    {Notice::SwitchemA, &TableControls::cmdSwitchemA, &TableEngine::cmdSwitchemA_Click},
    {Notice::SwitchemB, &TableControls::cmdSwitchemB, &TableEngine::cmdSwitchemB_Click},
    {Notice::SwitchemC, &TableControls::cmdSwitchemC, &TableEngine::cmdSwitchemC_Click},
    {Notice::SmackemA, &TableControls::cmdSmackemA, &TableEngine::cmdSmackemA_Click},
    {Notice::SmackemB, &TableControls::cmdSmackemB, &TableEngine::cmdSmackemB_Click},
    {Notice::SmackemC, &TableControls::cmdSmackemC, &TableEngine::cmdSmackemC_Click},
    {Notice::TakemA, &TableControls::cmdTakemA, &TableEngine::cmdTakemA_Click},
    {Notice::TakemB, &TableControls::cmdTakemB, &TableEngine::cmdTakemB_Click},
    {Notice::TakemC, &TableControls::cmdTakemC, &TableEngine::cmdTakemC_Click},
    {Notice::AWins, &TableControls::cmdAWins, &TableEngine::cmdAWins_Click},
    {Notice::BWins, &TableControls::cmdBWins, &TableEngine::cmdBWins_Click},
    {Notice::CWins, &TableControls::cmdCWins, &TableEngine::cmdCWins_Click},
    {Notice::BothWin, &TableControls::cmdBothWin, &TableEngine::cmdBothWin_Click},
    {Notice::ClickHere, &TableControls::cmdClickHere, nullptr},
    {Notice::InvitationRejected, &TableControls::cmdInvitationRejected, nullptr},
    {Notice::QuitReceived, &TableControls::cmdQuitReceived, nullptr},
    {Notice::ExitReceived, &TableControls::cmdExitReceived, nullptr},
};

}  // namespace

Control* TableEngine::NoticeControl(Notice notice) {
  for (const NoticeEntry& e : kNotices)
    if (e.notice == notice) return this->*e.control;
  return nullptr;
}

std::optional<Notice> TableEngine::PausedOn() const {
  for (const NoticeEntry& e : kNotices) {
    const Control* control = this->*e.control;
    // Both tests are needed: a button that is visible but disabled does not count as a pause.
    if (control->isVisible() && control->isEnabled()) return e.notice;
  }
  return std::nullopt;
}

void TableEngine::Click(Notice notice) {
  for (const NoticeEntry& e : kNotices) {
    if (e.notice != notice) continue;
    // The handlers of the last four rows belong to the remote opponent, and a TableEngine member
    // pointer cannot hold them, so the switch below calls them.
    if (e.click != nullptr) {
      (this->*e.click)();
      return;
    }
    switch (notice) {
      case Notice::ClickHere: remote.cmdClickHere_Click(); return;
      case Notice::InvitationRejected: remote.cmdInvitationRejected_Click(); return;
      case Notice::QuitReceived: remote.cmdQuitReceived_Click(); return;
      case Notice::ExitReceived: remote.cmdExitReceived_Click(); return;
      default: return;
    }
  }
}

// For a button listed in kNotices, showing and enabling it is what makes PausedOn report the game
// as waiting on it.
void ShowAndFocus(Control* button) {
  button->show();
  button->setEnabled(true);
  button->setFocus();
}
