#include "widgets/program_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/twips.h"

ProgramDialog::ProgramDialog(const char* name, const QWidget* mainWindow) : mainWindow_(mainWindow) {
  setObjectName(QLatin1String(name));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowModality(Qt::ApplicationModal);
  QFont windowFont(QStringLiteral("DejaVu Sans"), 8);
  windowFont.setStyleHint(QFont::SansSerif);
  setFont(windowFont);
}

void ProgramDialog::SizeAndCentre(int widthTwips, int heightTwips, WindowFrame* outer) {
  if (outer != nullptr)
    SetOuterSize(*this, *outer, widthTwips, heightTwips);
  else
    setFixedSize(Px(widthTwips), Px(heightTwips));
  if (mainWindow_ == nullptr) return;
  const QRect main = mainWindow_->frameGeometry();
  const float left = static_cast<float>(TwipsOf(main.x())) +
                     static_cast<float>(TwipsOf(main.width()) - widthTwips) / 2.0f;
  const float top = static_cast<float>(TwipsOf(main.y())) +
                    static_cast<float>(TwipsOf(main.height()) - heightTwips) / 2.0f;
  const QPoint place(PxOf(left), PxOf(top));
  if (outer != nullptr)
    MoveFrameTo(*this, *outer, place);
  else
    move(place);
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
