// The computer's turn on the table: its decisions shown with their pauses.
#include "table/frmGame.h"

void frmGame::StartComputerTurn() {}
