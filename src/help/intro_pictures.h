// The pictures of the introduction's pages: parts of the main window set up for each picture.
#pragma once

#include <QPixmap>
#include <QRect>
#include <array>

class QWidget;

namespace IntroPictures {

// The pictures 1 to 3 of page (1 to 7), drawn now from a stand-in of the controls of the main window
// that the page shows (found by their names), set up for each picture; a null pixmap where the page
// has none. linked: a remote opponent is set up. The main window itself is left as it is; without a
// table on it there are no pictures.
std::array<QPixmap, 4> Draw(int page, const QWidget& mainWindow, bool linked);

// The picture's place on its page, in twips (Left, Top, Width, Height); zero width where there is none.
QRect PlaceTwips(int page, int n);

}  // namespace IntroPictures
