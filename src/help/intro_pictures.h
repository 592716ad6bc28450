// The pictures of the introduction's pages: parts of a main window set up for each picture.
#pragma once

#include <QPixmap>
#include <map>
#include <utility>

#include "common/module1.h"
#include "common/platform.h"

class IntroPictures {
 public:
  // Takes every picture from a main window of its own that is never shown.
  IntroPictures(const Module1& m1, Platform& platform);

  // Picture n (1 to 3) of page (1 to 7), or an empty pixmap where the page has none.
  QPixmap Picture(int page, int n) const;

  // The picture's place on its page, in twips (Left, Top, Width, Height); zero width where there is none.
  static QRect PlaceTwips(int page, int n);

 private:
  std::map<std::pair<int, int>, QPixmap> pixmaps_;
};
