/*
 * Places a card's number among blanks.
 */
#include "common/card_text.h"

#include "common/types.h"

std::string CardFaceText(int value) {
  if (value <= 0 || value > kDeckSize) return {};
  std::string text(12, ' ');
  const std::string digits = std::to_string(value);
  // Column 9 lets 100 end in the twelfth character; 100 / 10 = 10 would make the text 13 long.
  const int column = value == kDeckSize ? 9 : value / 10;
  text.replace(static_cast<size_t>(column), digits.size(), digits);
  return text;
}
