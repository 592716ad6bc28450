// Start-up: loading the window and building the table model.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "table/frmGame.h"
#include "table/table_widgets.h"
#include "table/twips.h"

void frmGame::Form_Load() {
  LoadSettings();
  move(Px(static_cast<int>(settings.WinLeft)), Px(static_cast<int>(settings.WinTop)));
  setFixedSize(Px(9105), Px(5235));
  show();
  // The introduction joins the start-up here once it exists.
  m1.ShowQuikHelp = false;
  InitializeTable();
}

void frmGame::InitializeTable() {
  ApplySettings();
  SavedFastMode = FastMode;
  SavedLearnMode = LearnMode;
  cards.BuildDeck();
  const int n = m1.StackSize;
  slotModel.SlotMark[0] = '1';
  slotModel.SlotMark[n + 1] = '1';
  cards.SetSentinels(n);
  cards.SetDrawCount(n);
  ResetSlotRanges();
  ShowSlotRanges();
  game.CompTakesCard = false;
  game.ComputerReversed = false;
  lblStackTitleB->setText(QStringLiteral("Opponent's Stack"));
  m1.RemoteSetUp = false;
  m1.InvitationReceived = false;
  m1.IsHost = true;
}

void frmGame::LoadSettings() {}

void frmGame::SaveSettings() {}

void frmGame::ApplySettings() {
  FastMode = optFastModeOn->isChecked();
  LearnMode = optLearnModeOn->isChecked();
  m1.VsComputer = optVsComputer->isChecked();
  m1.StackSize = 10;
  slotModel.RangeStep = 10;
}

QString frmGame::CountText(int count) {
  return count < 0 ? QString::number(count) : QLatin1Char(' ') + QString::number(count);
}
