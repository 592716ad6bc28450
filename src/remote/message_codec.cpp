/*
 * Converts remote-play messages between values and text: a four-letter tag followed by fields
 * found by position alone. The padding functions give the fields their widths, and CheckMessage
 * vets a received text before its fields are used. Building and parsing a set-up message derive
 * the Stack and Draw Pile sizes from the same Stackem setting, so both sides agree on where each
 * card stands. Bad input comes back as BadData, -1 or nullopt.
 */
#include "remote/message_codec.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Must keep the order of MessageTag: TagText and CheckMessage convert between index and enum by a
// plain cast.
constexpr std::array<const char*, 17> kTags{"invi", "acce", "reje", "setu", "card", "clea", "clic", "disc", "look",
                                            "draw", "pass", "plac", "swit", "smac", "take", "quit", "exit"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int StackSizeFor(int stackemSetting) { return stackemSetting == 1 ? kMaxSlots : 10; }
// The 1 is the discard top. A Stack size of 10 leaves 79 cards and 20 leaves 59, so a set-up
// message has 100 card fields either way.
int DrawCountFor(int stackSize) { return kDeckSize - 1 - 2 * stackSize; }

// Characters 1-based, as the message layout counts them.
std::string_view At(std::string_view text, std::size_t position, std::size_t length) {
  // substr throws when the start lies beyond the end, so callers check the length first.
  return text.substr(position - 1, length);
}

// A slot field: an optional blank and one or two digits, 1..stackSize.
bool SlotFieldOk(std::string_view text, std::size_t position, int stackSize) {
  if (text.size() < position + 1) return false;
  const std::string_view field = At(text, position, 2);
  // The second character must be a digit: " 7" and "17" pass, "7 " does not.
  if (!IsDigit(field[1]) || !(field[0] == ' ' || IsDigit(field[0]))) return false;
  const int slot = ReadField(field);
  return slot >= 1 && slot <= stackSize;
}

// The card field of a set-up message at this position, 0..100.
int CardAt(std::string_view text, std::size_t position) {
  const int card = ReadField(At(text, position, 4));
  // A -1 from ReadField passes through as the failure value, and 0 is accepted as a card field.
  return card <= kDeckSize ? card : -1;
}

// Position of the k-th four-character card field after the settings (k from 1).
constexpr std::size_t CardPosition(std::size_t k) { return 21 + 4 * k; }

bool SetupOk(std::string_view text) {
  if (text.size() < kSetupLength) return false;
  for (std::size_t i = 0; i < kSetupSettingCount; ++i) {
    const char digit = text[5 + 2 * i];  // positions 6, 8, .., 24
    if (!IsDigit(digit)) return false;
    // The settings up to SetupRandom are 0 or 1; the last three may be any digit.
    if (i <= SetupRandom && digit != '0' && digit != '1') return false;
  }
  // The tag and settings fill 24 characters, so k runs from 1 at position 25 to 100 at positions
  // 421 to 424.
  for (std::size_t k = 1; CardPosition(k) + 3 <= kSetupLength; ++k)
    if (CardAt(text, CardPosition(k)) < 0) return false;
  return true;
}

}  // namespace

const char* TagText(MessageTag tag) {
  const auto i = static_cast<std::size_t>(tag);
  return i < kTags.size() ? kTags[i] : "";
}

std::string PaddedSlot(int slot) { return slot > 9 ? std::to_string(slot) : " " + std::to_string(slot); }

std::string BlankedNumber(int number) { return " " + std::to_string(number); }

std::string PaddedCard(int card) {
  if (card < 10) return "  " + BlankedNumber(card);
  if (card < 100) return " " + BlankedNumber(card);
  return BlankedNumber(card);
}

int ReadField(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i == field.size()) return -1;
  int value = 0;
  for (; i < field.size(); ++i) {
    if (!IsDigit(field[i])) return -1;
    // Tested before multiplying, so value stays at or below 1000009 and cannot overflow however
    // long the field is.
    if (value > 100000) return -1;  // far beyond any slot or card
    value = value * 10 + (field[i] - '0');
  }
  return value;
}

MessageTag CheckMessage(std::string_view text, int stackSize) {
  // A text shorter than four characters gives a shorter head, which matches no tag.
  const std::string_view head = text.substr(0, 4);
  MessageTag tag = MessageTag::BadData;
  for (std::size_t i = 0; i < kTags.size(); ++i)
    if (head == kTags[i]) {
      tag = static_cast<MessageTag>(i);
      break;
    }
  bool ok = true;
  switch (tag) {
    case MessageTag::Card:
    case MessageTag::Plac:
    case MessageTag::Disc:
    case MessageTag::Draw:
      // The slot is the last two characters, whatever precedes it; six characters are the least
      // that keep it clear of the tag.
      ok = text.size() >= 6 && SlotFieldOk(text, text.size() - 1, stackSize);
      break;
    case MessageTag::Swit:
    case MessageTag::Smac:
    case MessageTag::Take:
      // Two slots follow the tag directly: "swit 717" names slots 7 and 17.
      ok = SlotFieldOk(text, 5, stackSize) && SlotFieldOk(text, 7, stackSize);
      break;
    case MessageTag::Setu:
      ok = SetupOk(text);
      break;
    default:
      break;
  }
  return ok ? tag : MessageTag::BadData;
}

std::string BuildSetupMessage(const SetupContent& content) {
  // Settings must be single digits and cards 0..100, or every later field would shift.
  const int n = StackSizeFor(content.settings[SetupStackem]);
  std::string text = "setu";
  text.reserve(kSetupLength);
  for (int setting : content.settings) text += BlankedNumber(setting);
  for (int k = 1; k <= n; ++k) text += PaddedCard(content.receiverStack[static_cast<std::size_t>(k)]);
  for (int k = 1; k <= n; ++k) text += PaddedCard(content.senderStack[static_cast<std::size_t>(k)]);
  text += PaddedCard(content.discardTop);
  for (int j = 1; j <= DrawCountFor(n); ++j) text += PaddedCard(content.drawPile[static_cast<std::size_t>(j)]);
  return text;
}

std::optional<SetupContent> ParseSetupMessage(std::string_view text) {
  if (!SetupOk(text)) return std::nullopt;
  SetupContent c;
  for (std::size_t i = 0; i < kSetupSettingCount; ++i) c.settings[i] = text[5 + 2 * i] - '0';
  c.stackSize = StackSizeFor(c.settings[SetupStackem]);
  c.drawCount = DrawCountFor(c.stackSize);
  const auto n = static_cast<std::size_t>(c.stackSize);
  for (std::size_t k = 1; k <= n; ++k) {
    c.receiverStack[k] = CardAt(text, CardPosition(k));
    c.senderStack[k] = CardAt(text, CardPosition(n + k));
  }
  // With 10 slots the discard top is field 21, at position 105, and the Draw Pile starts at 109.
  c.discardTop = CardAt(text, CardPosition(2 * n + 1));
  for (std::size_t j = 1; j <= static_cast<std::size_t>(c.drawCount); ++j)
    c.drawPile[j] = CardAt(text, CardPosition(2 * n + 1 + j));
  return c;
}

std::optional<std::int32_t> PortNumberFromText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // A double takes a long run of digits without integer overflow; the range is tested at the end.
  double whole = 0;
  bool digits = false;
  for (; i < text.size() && IsDigit(text[i]); ++i, digits = true) whole = whole * 10 + (text[i] - '0');
  double fraction = 0;
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && IsDigit(text[i]); ++i, scale /= 10, digits = true) fraction += (text[i] - '0') * scale;
  }
  // Rejects a lone sign or point and anything left over, such as the "a" in "80a".
  if (!digits || i != text.size()) return std::nullopt;
  double value = whole;
  // An exact half goes to the even neighbour: 4000.5 gives 4000, 4001.5 gives 4002.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) value += 1;
  if (negative) value = -value;
  // Must precede the cast, which is undefined for a value outside the type. The 0..65535 port
  // limit is applied by RemoteLink.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}
