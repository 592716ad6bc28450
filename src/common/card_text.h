// The faces of the cards as the table shows them.
#pragma once

#include <string>

// The face-down Draw Pile: five blanks, a question mark, five blanks.
inline constexpr const char* kDrawPileFaceDown = "     ?     ";

// The 12-character face text of card v: its digits start in column v div 10 (column 9 for 100).
std::string CardFaceText(int value);
