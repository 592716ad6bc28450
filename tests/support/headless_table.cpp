/*
 * Runs whole games by feeding clicks to the table engine, which calls back into HeadlessTable for
 * message boxes and invitations. UserInput is called once per input: it first answers the notice
 * the engine is paused on, and makes a move of play only when none is pending and YourTurnOfPlay
 * holds. The choices draw on the RandomSource the caller passes.
 */
#include "support/headless_table.h"

#include <vector>

HeadlessTable::HeadlessTable(std::uint32_t seed) : HeadlessTable(std::make_unique<SharedSeedRandom>(seed)) {}

// m1, wave and random are declared before engine_, so they are already constructed when its
// constructor receives them.
HeadlessTable::HeadlessTable(std::unique_ptr<RandomSource> source)
    : random(std::move(source)), engine_(m1, TableServices{*random, wave, "/program"}, *this, *this) {
  engine_.InitializeTable();
}

void HeadlessTable::Choose(const std::array<bool, kOptionCount + 1>& options, bool fast, bool learn) {
  // Element 0 of options is not read, since options count from 1.
  for (int option = 1; option <= kOptionCount; ++option) engine_.chkOption[option]->setChecked(options[option]);
  (fast ? engine_.optFastModeOn : engine_.optFastModeOff)->setChecked(true);
  (learn ? engine_.optLearnModeOn : engine_.optLearnModeOff)->setChecked(true);
}

void HeadlessTable::Notice(const std::string& title, const std::string& text, NoticeIcon icon) {
  notices.push_back(title + "|" + text);
  icons.push_back(icon);
}

void HeadlessTable::AskInvitation() {
  engine_.remote.InvitationLoaded();
  if (acceptInvitations)
    engine_.remote.InvitationAccepted();
  else
    engine_.remote.InvitationRejected();
}

namespace {

int RandomSlot(const TableEngine& e, RandomSource& choice, int other = 0) {
  const int n = e.m1.StackSize;
  int slot = 1 + static_cast<int>(choice.Next() * static_cast<float>(n));
  if (slot > n) slot = n;
  // A repeat of other moves one slot on and wraps: with 10 slots, 10 becomes 1.
  return slot == other ? slot % n + 1 : slot;
}

// Each card has its own band of slots, in order; a card goes where its band lacks one (0: nowhere), so a
// Stack of cards each in its band is in order.
int BandSlot(const TableEngine& e, int card) { return (card - 1) * e.m1.StackSize / kDeckSize + 1; }
// With 10 slots, card 37 belongs to slot 36 * 10 / 100 + 1 = 4, the band of 31 to 40; the result
// is 0 if slot 4 already holds such a card.
int WantedSlot(const TableEngine& e, int card) {
  const int slot = BandSlot(e, card);
  return BandSlot(e, e.cards.Stack[1][slot]) == slot ? 0 : slot;
}

// Without Fast Mode a selection waits on its prompt: click it.
void Confirm(TableEngine& e, const Control* prompt, void (TableEngine::*click)()) {
  if (!e.FastMode && prompt->isVisible()) (e.*click)();
}

void PlaceCard(TableEngine& e, RandomSource& choice) {
  std::vector<int> empty;
  for (int s = 1; s <= e.m1.StackSize; ++s)
    if (e.cards.Stack[1][s] == 0) empty.push_back(s);
  if (empty.empty()) return;
  // The modulo keeps the index inside the list if the product rounds up to its size.
  e.lblCardA_Click(empty[static_cast<std::size_t>(choice.Next() * static_cast<float>(empty.size())) % empty.size()]);
  Confirm(e, e.cmdPlacemA, &TableEngine::cmdPlacemA_Click);
}

void MoveOfPlay(TableEngine& e, RandomSource& choice) {
  // The chance is drawn last, so a hidden or disabled button uses up no random number.
  if (e.cmdSetupSmackemA->isVisible() && e.cmdSetupSmackemA->isEnabled() && choice.Next() < 0.2f)
    return e.cmdSetupSmackemA_Click();
  if (e.cmdSetupTakemA->isVisible() && e.cmdSetupTakemA->isEnabled() && choice.Next() < 0.2f)
    return e.cmdSetupTakemA_Click();
  if (const int slot = WantedSlot(e, e.cards.DiscardTop)) {
    e.lblDiscardPile_Click();
    e.lblCardA_Click(slot);
  } else {
    // The drawn card is looked up only after the click on the pile; one that no slot wants goes to
    // the Discard Pile.
    e.lblDrawPile_Click();
    if (const int drawnSlot = WantedSlot(e, e.cards.DrawPile[static_cast<std::size_t>(e.cards.DrawIndex)]))
      e.lblCardA_Click(drawnSlot);
    else
      e.lblDiscardPile_Click();
  }
  Confirm(e, e.cmdPlayA, &TableEngine::cmdPlayA_Click);
}

}  // namespace

bool YourTurnOfPlay(const TableEngine& e) {
  return e.game.GameResult == 0 && !e.game.PlacemPhase && e.game.CurrentPlayer == 1 &&
         e.lblDiscardPile->isEnabled() && e.lblCardA[1]->isEnabled();
}

bool UserInput(TableEngine& e, RandomSource& choice) {
  if (const auto paused = e.PausedOn()) {
    switch (*paused) {
      case Notice::PlacemA:
        PlaceCard(e, choice);
        return true;
      case Notice::SwitchemA: {
        const int first = RandomSlot(e, choice);
        e.lblCardA_Click(first);
        e.lblCardA_Click(RandomSlot(e, choice, first));
        Confirm(e, e.cmdSwitchemA, &TableEngine::cmdSwitchemA_Click);
        return true;
      }
      case Notice::SmackemA: {
        const int first = RandomSlot(e, choice);
        e.lblCardB_Click(first);
        e.lblCardB_Click(RandomSlot(e, choice, first));
        Confirm(e, e.cmdSmackemA, &TableEngine::cmdSmackemA_Click);
        return true;
      }
      // One card comes from each Stack, so the two slots may have the same number, unlike the
      // pairs above.
      case Notice::TakemA:
        e.lblCardA_Click(RandomSlot(e, choice));
        e.lblCardB_Click(RandomSlot(e, choice));
        Confirm(e, e.cmdTakemA, &TableEngine::cmdTakemA_Click);
        return true;
      default:
        e.Click(*paused);
        return true;
    }
  }
  if (!YourTurnOfPlay(e)) return false;
  MoveOfPlay(e, choice);
  return true;
}
