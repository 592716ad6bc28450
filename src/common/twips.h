// Positions are given in twips: 15 to a pixel.
#pragma once

#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero, alike on both sides of 0. Computed wide, so the
// ends of the range do not overflow.
constexpr int Px(int twips) {
  const std::int64_t t = twips;
  return static_cast<int>(t >= 0 ? (t + kTwipsPerPixel / 2) / kTwipsPerPixel
                                 : -((-t + kTwipsPerPixel / 2) / kTwipsPerPixel));
}

// A position in twips held as a float (a stored window edge, a centred dialog's place) in pixels: cut
// into the 32-bit range first, the fraction dropped.
inline int PxOf(double twips) {
  if (std::isnan(twips)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  return Px(static_cast<int>(std::clamp(twips, lo, hi)));
}

// Twips of a pixel position, computed wide: a window far off the screen does not overflow.
constexpr double TwipsOf(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }

inline QRect TwipRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

// "lblCardA(3)": the name of element index of a control array.
inline QString IndexedName(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}
