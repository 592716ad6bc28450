#include "remote/frmInvitation.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "remote/stack_gap.h"
#include "table/frmGame.h"
#include "table/table_widgets.h"
#include "table/twips.h"

namespace {
constexpr int kWidthTwips = 3090;
constexpr int kHeightTwips = 1725;
}  // namespace

frmInvitation::frmInvitation(frmGame& game) : ProgramDialog("frmInvitation", &game, game.platform.frame), game_(game) {
  setWindowTitle(QStringLiteral("Play Invitation"));
  lblAcceptReject = AddLabel(QStringLiteral("lblAcceptReject"),
                             QStringLiteral("You have received an invitation to play Tumbrelvane.  Click Yes to "
                                            "accept.  Click No to reject."),
                             240, 120, 2775, 975);
  lblAcceptReject->setWordWrap(true);
  cmdYes = PlaceButton(new QPushButton, "cmdYes", QStringLiteral("Yes"), nullptr, 240, 1200, 1095, 375);
  cmdNo = PlaceButton(new QPushButton, "cmdNo", QStringLiteral("No"), nullptr, 1800, 1200, 1095, 375);
  cmdYes->setDefault(true);
  connect(cmdYes, &QPushButton::clicked, this, &frmInvitation::cmdYes_Click);
  connect(cmdNo, &QPushButton::clicked, this, &frmInvitation::cmdNo_Click);
  Form_Load();
}

// Centred over the gap between the two Stack columns, at the height of slot 3.
void frmInvitation::Form_Load() {
  setFixedSize(Px(kWidthTwips), Px(kHeightTwips));
  PlaceOverStackGap(*this, game_, kWidthTwips, 3);
  cmdYes->setFocus();
  game_.m1.InvitationReceived = true;
}

void frmInvitation::cmdYes_Click() {
  game_.SendText("acce");
  game_.m1.IsHost = false;
  game_.remoteWait = frmGame::RemoteWait::Setup;
  game_.LogEvent(QStringLiteral("Acceptance sent"));
  game_.cmdQuit->setEnabled(true);
  game_.mnuFileQuitGame->setEnabled(true);
  game_.mnuPopupFileQuitGame->setEnabled(true);
  accept();
}

void frmInvitation::cmdNo_Click() {
  game_.SendText("reje");
  game_.m1.IsHost = true;
  game_.remoteWait = frmGame::RemoteWait::Nothing;
  game_.LogEvent(QStringLiteral("Rejection sent"));
  game_.lblDiscardPile->setEnabled(false);
  game_.lblDrawPile->setEnabled(false);
  for (int s = 1; s <= game_.m1.StackSize; ++s) game_.lblCardA[s]->setEnabled(false);
  game_.cmdClickHere->show();
  reject();
}
