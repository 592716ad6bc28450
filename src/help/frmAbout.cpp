/*
 * Builds the About dialog and handles its clicks. The constructor creates the labels, the link and
 * the button, connects them, and finally calls Form_Load to size the window and fill in the texts.
 * OK and Escape share one path that accepts the dialog, while the link opens the product's site
 * through the platform shell and leaves the dialog open.
 */
#include "help/frmAbout.h"

#include <QPainter>
#include <QPushButton>

#include "common/product.h"
#include "common/twips.h"
#include "help/help_links.h"

QPixmap ProgramIcon() {
  // Two fanned cards, the back one showing 1 and the front one 100.
  QPixmap icon(32, 32);
  // A new pixmap has undefined contents, so it must be cleared or the area around the cards would
  // show garbage.
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f(QStringLiteral("DejaVu Sans"), 6, QFont::Bold);
  // The pixel size replaces the point size given above, so the numbers keep their size at any
  // screen resolution.
  f.setPixelSize(7);
  p.setFont(f);
  const auto card = [&](qreal angle, QPointF at, const QString& number, Qt::Alignment align) {
    p.save();
    // The face is centred on the origin, so moving first and rotating second turns each card about
    // its own centre. The surrounding save and restore keep one card's transform from affecting
    // the next.
    p.translate(at);
    p.rotate(angle);
    const QRectF face(-10, -13, 20, 26);
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(face, 2, 2);
    p.setPen(QColor(192, 0, 0));
    p.drawText(face.adjusted(2, 1, -2, -1), align, number);
    p.restore();
  };
  card(-14, {12, 17}, QStringLiteral("1"), Qt::AlignLeft | Qt::AlignTop);  // its corner shows beside the front card
  card(12, {20, 16}, QStringLiteral("100"), Qt::AlignCenter);
  return icon;
}

frmAbout::frmAbout(Platform& platform, const QWidget* mainWindow)
    : ProgramDialog("frmAbout", mainWindow, platform.frame), platform_(platform) {
  picIcon = AddLabel(QStringLiteral("picIcon"), QString(), 120, 120, 540, 540, Qt::AlignCenter);
  picIcon->setPixmap(ProgramIcon());
  lblTitle = AddLabel(QStringLiteral("lblTitle"), QString(), 810, 120, 1365, 240);
  QFont bold = lblTitle->font();
  bold.setBold(true);
  lblTitle->setFont(bold);
  lblVersion = AddLabel(QStringLiteral("lblVersion"), QString(), 2280, 120, 1365, 225);
  // The dialog is passed as parent and so deletes the label.
  lblWebsite = new LinkLabel(QString::fromUtf8(ProductWebsiteAddress), this);
  lblWebsite->setObjectName(QStringLiteral("lblWebsite"));
  lblWebsite->setGeometry(TwipRect(840, 840, 3495, 255));
  cmdOK = PlaceButton(new QPushButton, "cmdOK", QStringLiteral("OK"), nullptr, 3720, 1800, 660, 345);
  cmdOK->setDefault(true);  // drawn as the default, as Enter presses it
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
  connect(lblWebsite, &LinkLabel::clicked, this, &frmAbout::lblWebsite_Click);
  // Must stay last, since it uses the labels and the button created above.
  Form_Load();
}

void frmAbout::Form_Load() {
  SizeAndCentre(4470, 2265);
  setWindowTitle(QStringLiteral("About Tumbrelvane"));
  lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision));
  lblTitle->setText(QStringLiteral("Tumbrelvane"));
  cmdOK->setFocus();
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::lblWebsite_Click() {
  lblWebsite->MarkVisited();
  platform_.shell.Open(ProductWebsiteAddress, platform_.programFolder);
}

void frmAbout::EscapePressed() { cmdOK->click(); }
