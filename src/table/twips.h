// Positions are given in twips: 15 to a pixel.
#pragma once

#include <QRect>

constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero, alike on both sides of 0.
constexpr int Px(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

inline QRect TwipRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

// "lblCardA(3)": the name of element index of a control array.
inline QString IndexedName(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
