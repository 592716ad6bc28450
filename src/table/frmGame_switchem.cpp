// The Switchem phase: each side swaps two of its own cards before play.
#include "table/frmGame.h"

void frmGame::cmdSwitchemA_Click() {}
