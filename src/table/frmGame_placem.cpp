// The Placem phase: the cards are placed one by one into empty slots.
#include "table/frmGame.h"

void frmGame::cmdPlacemA_Click() {}
