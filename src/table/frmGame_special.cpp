// Smackem and Takem: the once-per-game special moves.
#include "table/frmGame.h"

void frmGame::cmdSmackemA_Click() {}
void frmGame::cmdTakemA_Click() {}
