/*
 * Sets up a modal dialog, sizes and centres it, and handles its keys. Derived classes add labels
 * and buttons at positions in twips, relative to the dialog's client area. Key presses that the
 * focused child leaves unhandled arrive at keyPressEvent, which deals with Escape and Enter before
 * QDialog can close the dialog or click a default button.
 */
#include "widgets/program_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/twips.h"

// mainWindow is stored but not passed to QDialog as parent, so it does not own the dialog. Both it
// and frame must stay alive while the dialog uses them.
ProgramDialog::ProgramDialog(const char* name, const QWidget* mainWindow, WindowFrame& frame)
    : mainWindow_(mainWindow), frame_(frame) {
  setObjectName(QLatin1String(name));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowModality(Qt::ApplicationModal);
  QFont windowFont(QStringLiteral("DejaVu Sans"), 8);
  windowFont.setStyleHint(QFont::SansSerif);
  setFont(windowFont);
}

void ProgramDialog::SizeAndCentre(int widthTwips, int heightTwips, Measure measure) {
  if (measure == Measure::Outer)
    SetOuterSize(*this, frame_, widthTwips, heightTwips);
  else
    setFixedSize(Px(widthTwips), Px(heightTwips));
  // Without a main window the size is fixed but the position is left alone.
  if (mainWindow_ == nullptr) return;
  // Both windows are measured with their frames.
  const QMargins m = frame_.Margins(*this);
  const double ownWidth = measure == Measure::Outer ? widthTwips : widthTwips + TwipsOf(m.left() + m.right());
  const double ownHeight = measure == Measure::Outer ? heightTwips : heightTwips + TwipsOf(m.top() + m.bottom());
  const QRect main = FrameGeometry(*mainWindow_, frame_);
  // In twips, a main frame at 1500 and 12000 wide with a dialog 6000 wide gives 1500 + (12000 -
  // 6000) / 2 = 4500. A wider dialog makes the half-difference negative and starts left of the
  // main window.
  const float left =
      static_cast<float>(TwipsOf(main.x())) + static_cast<float>(TwipsOf(main.width()) - ownWidth) / 2.0f;
  const float top =
      static_cast<float>(TwipsOf(main.y())) + static_cast<float>(TwipsOf(main.height()) - ownHeight) / 2.0f;
  MoveFrameTo(*this, frame_, QPoint(PxOf(left), PxOf(top)));
}

QLabel* ProgramDialog::AddLabel(const QString& name, const QString& caption, int left, int top, int width,
                                int height, Qt::Alignment align) {
  auto* label = new QLabel(caption, this);
  label->setObjectName(name);
  label->setGeometry(TwipRect(left, top, width, height));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(align);
  return label;
}

QPushButton* ProgramDialog::PlaceButton(QPushButton* button, const char* name, const QString& caption,
                                        const char* tip, int left, int top, int width, int height) {
  // The dialog takes ownership here. setParent also hides the button, so one placed on an already
  // visible dialog needs its own show().
  button->setParent(this);
  button->setObjectName(QLatin1String(name));
  button->setText(caption);
  button->setGeometry(TwipRect(left, top, width, height));
  if (tip != nullptr) button->setToolTip(QString::fromUtf8(tip));
  button->setAutoDefault(false);
  return button;
}

void ProgramDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      EscapePressed();
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The cast yields null when nothing or something other than a push button has the focus;
      // Enter is then swallowed.
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void Underline(QLabel* label) {
  QFont f = label->font();
  f.setUnderline(true);
  label->setFont(f);
}
