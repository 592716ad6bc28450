// Dialogs of remote play sit over the gap between the two Stack columns of the main window.
#pragma once

class QWidget;

// Moves the dialog (widthTwips wide) so that it is centred over the gap between lblCardA(1) and
// lblCardB(1) of the main window, its top level with lblCardA(slot); the label positions are added to
// the main window's outer position as they are.
void PlaceOverStackGap(QWidget& dialog, const QWidget& mainWindow, int widthTwips, int slot);
