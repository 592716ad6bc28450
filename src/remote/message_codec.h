// The remote-play messages: field encodings, the check of a received message, and the set-up message.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/types.h"

// The message kinds by their four-letter tag, in the order the dispatcher compares them.
enum class MessageTag {
  Invi,
  Acce,
  Reje,
  Setu,
  Card,
  Clea,
  Clic,
  Disc,
  Look,
  Draw,
  Pass,
  Plac,
  Swit,
  Smac,
  Take,
  Quit,
  Exit,
  BadData
};

// "invi" .. "exit"; "" for BadData.
const char* TagText(MessageTag tag);

// A slot 1..20 in two characters: " 7", "17".
std::string PaddedSlot(int slot);
// A blank and the decimal digits: " 7", " 17", " 0".
std::string BlankedNumber(int number);
// A card 0..100 right-aligned in four characters: "   5", "  45", " 100".
std::string PaddedCard(int card);

// A slot or card field as a number, leading blanks ignored; -1 when no digits follow the blanks
// or anything but digits follows them.
int ReadField(std::string_view field);

// The tag of a received message when it and every field its receiver reads pass the checks,
// else BadData. stackSize is this side's Stack size (the slot fields must lie in 1..stackSize).
MessageTag CheckMessage(std::string_view text, int stackSize);

// The set-up message is this long for both Stack sizes.
inline constexpr std::size_t kSetupLength = 424;
// The ten settings in the set-up message, in this order.
enum SetupSetting : int {
  SetupStackem,
  SetupBackem,
  SetupPlacem,
  SetupSwitchem,
  SetupSmackem,
  SetupTakem,
  SetupRandom,
  SetupOpponent,
  SetupFastMode,
  SetupLearnMode,
  kSetupSettingCount
};

// What a set-up message carries. The first Stack block is the receiver's own Stack (the sender's
// row B), the second the sender's (its row A). Slots and Draw Pile positions count from 1.
struct SetupContent {
  std::array<int, kSetupSettingCount> settings{};  // one digit each
  int stackSize = 10;                              // 20 when the Stackem setting is 1
  std::array<int, kMaxSlots + 1> receiverStack{};
  std::array<int, kMaxSlots + 1> senderStack{};
  int discardTop = 0;
  int drawCount = 0;                               // 99 - 2 * stackSize
  std::array<int, kDeckSize + 1> drawPile{};       // 1 .. drawCount
};

// The 424-character "setu" message for this content (stackSize and drawCount follow the Stackem setting).
std::string BuildSetupMessage(const SetupContent& content);
// The content of a set-up message; nothing when it fails the checks.
std::optional<SetupContent> ParseSetupMessage(std::string_view text);

// A port number typed by the user: blanks around it removed, a decimal number (sign and fraction
// allowed, halves rounded to even) within the 32-bit range; nothing otherwise.
std::optional<std::int32_t> PortNumberFromText(std::string_view text);
