// The pictures of the introduction's pages: parts of the main window set up for each picture.
#pragma once

#include <QPixmap>
#include <QRect>
#include <array>

class frmGame;

namespace IntroPictures {

// The pictures 1 to 3 of page (1 to 7), drawn now from a stand-in of the controls of `table` that
// the page shows, set up for each picture; a null pixmap where the page has none. The table itself
// is left as it is.
std::array<QPixmap, 4> Draw(int page, const frmGame& table);

// The picture's place on its page, in twips (Left, Top, Width, Height); zero width where there is none.
QRect PlaceTwips(int page, int n);

}  // namespace IntroPictures
