// Small widgets of the table: clickable card labels and the wrapping notice buttons.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

// A card or pile label: takes the press, shows its selection mark by its frame.
class CardLabel : public QLabel {
  Q_OBJECT
 public:
  explicit CardLabel(QWidget* parent);
  int SelectionMark() const { return mark_; }
  void SetSelectionMark(int mark);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int mark_ = 0;
};

// A command button that reads as a message panel: its caption wraps into centred lines, and a run
// of two or more blanks in the caption starts a new line.
class NoticeButton : public QPushButton {
  Q_OBJECT
 public:
  explicit NoticeButton(QWidget* parent);
  // Where the caption is drawn, and the font it is drawn in: the button's own, or smaller where the
  // wrapped caption would not fit.
  QRect CaptionArea() const;
  QFont CaptionFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Names a control and places it.
template <typename W>
W* Place(W* widget, const char* name, QRect where) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(where);
  return widget;
}

// The settings column at the table's left: Play Options, Opponent, Fast Mode, Learn Mode and Start New Game.
struct SettingsColumn {
  QGroupBox* playOptions = nullptr;
  QCheckBox* stackem = nullptr;
  QCheckBox* backem = nullptr;
  QCheckBox* placem = nullptr;  // Placem and Random stand on the table, over the Play Options frame
  QCheckBox* switchem = nullptr;
  QCheckBox* smackem = nullptr;
  QCheckBox* takem = nullptr;
  QCheckBox* random = nullptr;
  QGroupBox* opponent = nullptr;
  QRadioButton* vsComputer = nullptr;
  QRadioButton* vsHuman = nullptr;
  QPushButton* setupRemoteOpponent = nullptr;
  QGroupBox* fastMode = nullptr;
  QRadioButton* fastModeOn = nullptr;
  QRadioButton* fastModeOff = nullptr;
  QGroupBox* learnMode = nullptr;
  QRadioButton* learnModeOn = nullptr;
  QRadioButton* learnModeOff = nullptr;
  QPushButton* newGame = nullptr;
};

// The settings column as the main window builds it on `table`, in its state before the first game:
// no option checked, Computer, Fast Mode On, Learn Mode Off, Setup hidden. Nothing is connected.
SettingsColumn MakeSettingsColumn(QWidget* table);

// A card or pile label of the table as the main window builds it: named, placed, in the card face,
// empty and disabled.
CardLabel* MakeCardLabel(QWidget* parent, const QString& name, QRect where);

// An in-table notice button as the main window builds it: named, placed, captioned, hidden and disabled.
NoticeButton* MakeNoticeButton(QWidget* parent, const char* name, QRect where, const QString& caption);

// Shows a notice or prompt button, enabled, with the focus.
void ShowAndFocus(QPushButton* button);

// Splits a caption at its runs of two or more blanks, trimming each piece.
QStringList NoticeLines(const QString& caption);

// The window's background: reports presses that land on no control.
class TableSurface : public QWidget {
  Q_OBJECT
 public:
  explicit TableSurface(QWidget* parent);

 signals:
  void backgroundPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// Gives a group box the look of a frame: its line runs round the box's whole size and its caption
// stands in the top line, so controls placed inside stay clear of the line.
void DrawAsFrame(QGroupBox* box);
