// The deal a set-up message carries: checks on the receiving side, and the Placem Draw Pile cards that
// the message has no room for.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "common/types.h"

// The message's card fields in message order (first Stack block, second Stack block, Discard Pile card,
// Draw Pile part) name every value 1 to 100 exactly once.
bool IsFullDeal(std::span<const CardValue> named);

// Under Placem the Draw Pile holds 99 cards but the message carries only its first DrawCount. The cards
// it leaves out are exactly the values 1 to 100 that its card fields do not name (0 names no card).
// Returns them ascending, then shuffled by a small fixed generator seeded from the named cards in message
// order, so the sender and the receiver put them into the same order. The first `unsentCount` fields are
// the two Stack blocks. nullopt when a Stack field names a card, a pile field names none, a value is named
// twice, or the fields do not leave exactly `unsentCount` values.
std::optional<std::vector<CardValue>> UnsentPlacemCards(std::span<const CardValue> named, int unsentCount);
