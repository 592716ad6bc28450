/*
 * Builds the link dialog from twip coordinates and hands what the user types to the main window
 * through RemoteWindow. Send checks the fields and asks for the set-up; only when that succeeds
 * does Unload report the dialog gone and delete it. After a failed check or set-up it stays open
 * for another try. Cancel merely hides it, so the typed texts survive.
 */
#include "remote/frmCommunicate.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/modal.h"
#include "common/twips.h"
#include "remote/remote_link.h"
#include "remote/stack_gap.h"

namespace {
constexpr int kWidthTwips = 4290;
constexpr int kHeightTwips = 2535;
}  // namespace

frmCommunicate::frmCommunicate(RemoteWindow& window)
    : ProgramDialog("frmCommunicate", &window.Window(), window.Frames()), window_(window) {
  // Passing the current flags keeps this a dialog window; setParent with the parent alone would
  // clear the window type and embed it in the main window.
  setParent(&window.Window(), windowFlags());
  setWindowTitle(QStringLiteral("Opponent/Communication Settings"));
  setFixedSize(Px(kWidthTwips), Px(kHeightTwips));
  lblInstructions = AddLabel(QStringLiteral("lblInstructions"), QStringLiteral("Fill in the blanks, then click Send."),
                             360, 120, 3135, 255);
  lblIPAddress = AddLabel(QStringLiteral("lblIPAddress"), QStringLiteral("  IP Address"), 1320, 720, 1215, 255);
  lblPortNumber = AddLabel(QStringLiteral("lblPortNumber"), QStringLiteral("Port Number (1000 - 9999)"), 2760, 480,
                           1335, 495);
  lblPortNumber->setWordWrap(true);
  lblYou = AddLabel(QStringLiteral("lblYou"), QStringLiteral("You"), 240, 960, 735, 255);
  lblOpponent = AddLabel(QStringLiteral("lblOpponent"), QStringLiteral("Opponent"), 240, 1440, 975, 255);
  const auto textBox = [this](const char* name, const char* tip, int left, int top) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(TwipRect(left, top, 1335, 285));
    box->setToolTip(QString::fromUtf8(tip));
    return box;
  };
  txtIPA = textBox("txtIPA", "Give this address to your opponent.", 1200, 960);
  txtPortA = textBox("txtPortA", "Any integer from 1000 to 9999 except your opponent's port number.", 2640, 960);
  txtIPB = textBox("txtIPB", "Get this address from your opponent.", 1200, 1440);
  txtPortB = textBox("txtPortB", "Any integer from 1000 to 9999 except your port number.", 2640, 1440);
  cmdSend = PlaceButton(new QPushButton, "cmdSend", QStringLiteral("Send"), nullptr, 240, 1920, 1140, 390);
  cmdCancel = PlaceButton(new QPushButton, "cmdCancel", QStringLiteral("Cancel"), nullptr, 1560, 1920, 1140, 390);
  cmdHelp = PlaceButton(new QPushButton, "cmdHelp", QStringLiteral("Help"), nullptr, 2880, 1920, 1140, 390);
  cmdSend->setDefault(true);
  QWidget* previous = txtIPA;
  for (QWidget* next : {static_cast<QWidget*>(txtPortA), static_cast<QWidget*>(txtIPB),
                        static_cast<QWidget*>(txtPortB), static_cast<QWidget*>(cmdSend),
                        static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(cmdHelp)}) {
    // One call orders just one pair, so the loop links each widget to the one before it, starting
    // from txtIPA.
    setTabOrder(previous, next);
    previous = next;
  }
  connect(cmdSend, &QPushButton::clicked, this, &frmCommunicate::cmdSend_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmCommunicate::cmdCancel_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmCommunicate::cmdHelp_Click);
  // Must come last: it writes to txtIPA and calls window_ before the creator has a pointer to this
  // dialog.
  Form_Load();
}

void frmCommunicate::Form_Load() {
  PlaceOverStackGap(*this, window_.Window(), kWidthTwips, 2);
  txtIPA->setText(RemoteLink::LocalIP());
  window_.ShowOpponentInformation(QStringLiteral("No opponent information"));
}

void frmCommunicate::cmdSend_Click() {
  // Returns without a message. txtIPA is not tested, since its text is not passed on.
  if (txtIPB->text().isEmpty() || txtPortA->text().isEmpty() || txtPortB->text().isEmpty()) return;
  if (txtPortA->text() == txtPortB->text()) {
    window_.MessageBoxes().Notice(this, QStringLiteral("Invalid port number"),
                                  QStringLiteral("Your port number must be different from your opponent's port number."),
                                  NoticeIcon::Exclamation);
    txtPortA->clear();
    txtPortB->clear();
    return;
  }
  // The opponent's port goes before this side's; all three arguments are strings, so the compiler
  // would not notice a swap.
  if (!window_.SetUpCommunication(txtIPB->text(), txtPortB->text(), txtPortA->text())) return;
  txtPortA->setReadOnly(true);
  Unload();
}

void frmCommunicate::cmdCancel_Click() {
  window_.SetupCancelled();
  hide();
}

void frmCommunicate::cmdHelp_Click() { window_.OpenHelpDocument(); }

void frmCommunicate::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      // Escape is consumed here because QDialog's own handling would reject the dialog.
      cmdHelp->click();
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      cmdSend->click();
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void frmCommunicate::Unload() {
  window_.CommunicateUnloaded(*this);
  hide();
  // Unload runs inside cmdSend's clicked signal, so an immediate delete would destroy the button
  // while it is still emitting.
  deleteLater();
}
