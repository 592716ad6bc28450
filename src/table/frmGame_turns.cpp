// The opening phases and the turns.
#include "table/frmGame.h"

void frmGame::BeginPlacemA() {}
void frmGame::BeginSwitchemA() {}
void frmGame::StartTurns() {}
