/*
 * Asks for a yes or no and leaves the answer in ClearStatsConfirmed, which the caller reads once
 * the dialog has closed. No is the answer that needs no choice: it has the focus, comes first in
 * the tab order and is what Escape gives.
 */
#include "settings/frmConfirmClearStats.h"

#include <QLabel>
#include <QPushButton>

frmConfirmClearStats::frmConfirmClearStats(const QWidget* mainWindow, WindowFrame& frame)
    : ProgramDialog("frmConfirmClearStats", mainWindow, frame) {
  setWindowTitle(QStringLiteral("Confirm"));
  lblConfirm = AddLabel(QStringLiteral("lblConfirm"), QStringLiteral("Are you sure?"), 720, 120, 1455, 255);
  cmdYes = PlaceButton(new QPushButton, "cmdYes", QStringLiteral("Yes"), nullptr, 480, 480, 735, 375);
  cmdNo = PlaceButton(new QPushButton, "cmdNo", QStringLiteral("No"), nullptr, 1440, 480, 735, 375);
  setTabOrder(cmdNo, cmdYes);
  connect(cmdYes, &QPushButton::clicked, this, &frmConfirmClearStats::cmdYes_Click);
  connect(cmdNo, &QPushButton::clicked, this, &frmConfirmClearStats::cmdNo_Click);
  Form_Load();
}

void frmConfirmClearStats::Form_Load() {
  SizeAndCentre(2640, 1095);
  cmdNo->setFocus();
}

void frmConfirmClearStats::cmdYes_Click() {
  ClearStatsConfirmed = true;
  accept();
}

void frmConfirmClearStats::cmdNo_Click() {
  ClearStatsConfirmed = false;
  reject();
}

// Clicking the button, rather than closing here, keeps Escape on the same path as cmdNo_Click.
void frmConfirmClearStats::EscapePressed() { cmdNo->click(); }
