// The opponent kind, Fast Mode and Learn Mode: buttons, menu ticks and the controls that follow them.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "table/frmGame.h"

// Keeps three two-way choices consistent: the kind of opponent, Fast Mode and Learn Mode. The
// Select and Turn methods expect the radio button to be set already: they store the flag, derive
// one menu tick from the button and give its partner the opposite, so exactly one of the two is
// ticked. The menu handlers work from the other end, changing buttons and ticks without writing
// m1.VsComputer, FastMode or LearnMode themselves. The opponent choice also decides whether link
// set-up and New Game are available, the latter depending on m1.RemoteSetUp in a human game.
void frmGame::SelectComputerOpponent() {
  m1.VsComputer = true;
  // Accepting a remote invitation clears this flag, so going back to the computer has to set it
  // again.
  m1.IsHost = true;
  mnuVsComputer->setChecked(optVsComputer->isChecked());
  mnuVsHuman->setChecked(!mnuVsComputer->isChecked());
  lblStackTitleB->setText(QStringLiteral("Computer's Stack"));
  cmdSetupRemoteOpponent->hide();
  mnuSetupRemoteOpponent->setVisible(false);
  cmdNew->setEnabled(true);
  for (QAction* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
    a->setEnabled(true);
  for (int s = 1; s <= m1.StackSize; ++s) slotModel.SlotMark[s] = '0';
  slotModel.GoodCount = 0;
  slotModel.RCount = 0;
  ResetSlotRanges();
}

void frmGame::SelectHumanOpponent() {
  m1.VsComputer = false;
  mnuVsHuman->setChecked(optVsHuman->isChecked());
  mnuVsComputer->setChecked(!mnuVsHuman->isChecked());
  if (OpponentName.isEmpty()) OpponentName = QStringLiteral("Opponent");
  lblStackTitleB->setText(OpponentName + QStringLiteral("'s Stack"));
  cmdSetupRemoteOpponent->show();
  mnuSetupRemoteOpponent->setVisible(true);
  // Set-up and New Game exclude each other here: without a link only set-up is enabled, with one
  // only New Game. A link outlasts a spell against the computer, since SelectComputerOpponent
  // leaves RemoteSetUp alone.
  const bool linked = m1.RemoteSetUp;
  cmdSetupRemoteOpponent->setEnabled(!linked);
  mnuSetupRemoteOpponent->setEnabled(!linked);
  cmdNew->setEnabled(linked);
  for (QAction* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
    a->setEnabled(linked);
}

void frmGame::TurnFastModeOn() {
  FastMode = true;
  mnuFastModeOn->setChecked(optFastModeOn->isChecked());
  mnuFastModeOff->setChecked(!mnuFastModeOn->isChecked());
}

void frmGame::TurnFastModeOff() {
  FastMode = false;
  mnuFastModeOff->setChecked(optFastModeOff->isChecked());
  mnuFastModeOn->setChecked(!mnuFastModeOff->isChecked());
}

void frmGame::TurnLearnModeOn() {
  LearnMode = true;
  mnuLearnModeOn->setChecked(optLearnModeOn->isChecked());
  mnuLearnModeOff->setChecked(!mnuLearnModeOn->isChecked());
}

void frmGame::TurnLearnModeOff() {
  LearnMode = false;
  mnuLearnModeOff->setChecked(optLearnModeOff->isChecked());
  mnuLearnModeOn->setChecked(!mnuLearnModeOff->isChecked());
}

// In an exclusive pair, selecting one button clears the other; so "clear one, select the other" is a
// single selection, and each handler then sets the ticks explicitly.
void frmGame::mnuVsComputer_Click() {
  // A click on the item already in effect switches to the other opponent, so either item works as
  // a toggle.
  if (optVsComputer->isChecked()) {
    mnuVsComputer->setChecked(false);
    optVsHuman->setChecked(true);
    mnuVsHuman->setChecked(true);
    mnuSetupRemoteOpponent->setVisible(true);
    mnuSetupRemoteOpponent->setEnabled(!m1.RemoteSetUp);
  } else {
    optVsComputer->setChecked(true);
    mnuVsComputer->setChecked(true);
    mnuVsHuman->setChecked(false);
    mnuSetupRemoteOpponent->setVisible(false);
    mnuSetupRemoteOpponent->setEnabled(false);
  }
}

void frmGame::mnuVsHuman_Click() {
  if (optVsHuman->isChecked()) {
    mnuVsHuman->setChecked(false);
    optVsComputer->setChecked(true);
    mnuVsComputer->setChecked(true);
    mnuSetupRemoteOpponent->setVisible(false);
    mnuSetupRemoteOpponent->setEnabled(false);
  } else {
    optVsHuman->setChecked(true);
    mnuVsHuman->setChecked(true);
    mnuVsComputer->setChecked(false);
    mnuSetupRemoteOpponent->setVisible(true);
    mnuSetupRemoteOpponent->setEnabled(!m1.RemoteSetUp);
  }
}

namespace {

// One item of an on/off pair: flips the choice whichever item it is.
void FlipPair(QRadioButton* own, QAction* ownItem, QRadioButton* other, QAction* otherItem) {
  if (own->isChecked()) {
    ownItem->setChecked(false);
    // The other button is selected rather than this one cleared, because Qt ignores an attempt to
    // uncheck the checked button of an exclusive group. With Fast Mode on, a click on either of
    // its items ends with optFastModeOff selected and only mnuFastModeOff ticked.
    other->setChecked(true);
    otherItem->setChecked(true);
  } else {
    own->setChecked(true);
    ownItem->setChecked(true);
    otherItem->setChecked(false);
  }
}

}  // namespace

void frmGame::mnuFastModeOn_Click() { FlipPair(optFastModeOn, mnuFastModeOn, optFastModeOff, mnuFastModeOff); }
void frmGame::mnuFastModeOff_Click() { FlipPair(optFastModeOff, mnuFastModeOff, optFastModeOn, mnuFastModeOn); }
void frmGame::mnuLearnModeOn_Click() { FlipPair(optLearnModeOn, mnuLearnModeOn, optLearnModeOff, mnuLearnModeOff); }
void frmGame::mnuLearnModeOff_Click() {
  FlipPair(optLearnModeOff, mnuLearnModeOff, optLearnModeOn, mnuLearnModeOn);
}
