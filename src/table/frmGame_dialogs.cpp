// The statistics and Advanced Settings windows, opened from their menu items.
#include "settings/frmAdvancedSettings.h"
#include "settings/frmStats.h"
#include "table/frmGame.h"

void frmGame::mnuStats_Click() {
  frmStats stats(m1, platform.modal, platform.frame, platform.programFolder, this);
  platform.modal.Exec(stats);
}

void frmGame::mnuOptionsAdvancedSettings_Click() {
  frmAdvancedSettings advanced(m1, platform.frame, this);
  platform.modal.Exec(advanced);
}
