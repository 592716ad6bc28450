// The Play Option boxes and their menu items.
#include "table/frmGame.h"

void frmGame::chkOption_Click(int option) { (void)option; }
void frmGame::chkRandom_Click() {}
void frmGame::mnuOption_Click(int option) { (void)option; }
void frmGame::mnuOptionsRandom_Click() {}
