/*
 * Puts a yes-or-no question to the user and passes the answer to the main window through
 * RemoteWindow. The constructor also loads the dialog, so InvitationLoaded is called before the
 * creator has its pointer. Each button runs the main window's step first and then closes the
 * dialog with the matching QDialog result.
 */
#include "remote/frmInvitation.h"

#include <QLabel>
#include <QPushButton>

#include "common/twips.h"
#include "remote/stack_gap.h"

namespace {
constexpr int kWidthTwips = 3090;
constexpr int kHeightTwips = 1725;
}  // namespace

frmInvitation::frmInvitation(RemoteWindow& window)
    : ProgramDialog("frmInvitation", &window.Window(), window.Frames()), window_(window) {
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
  // Form_Load sets the focus on cmdYes, so the buttons must exist by now.
  Form_Load();
}

// Centred over the gap between the two Stack columns, at the height of slot 3.
void frmInvitation::Form_Load() {
  setFixedSize(Px(kWidthTwips), Px(kHeightTwips));
  PlaceOverStackGap(*this, window_.Window(), kWidthTwips, 3);
  cmdYes->setFocus();
  window_.InvitationLoaded();
}

void frmInvitation::cmdYes_Click() {
  // This step finishes before accept() hides the dialog.
  window_.InvitationAccepted();
  accept();
}

void frmInvitation::cmdNo_Click() {
  window_.InvitationRejected();
  reject();
}
