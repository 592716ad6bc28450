/*
 * Builds the column of game settings and supplies the cards, notice buttons and background of the
 * table beside it. The column is a set of framed groups made through small helpers that place,
 * name and caption each control; the caller gets plain pointers, while the Qt parents own the
 * widgets. Cards and notices start disabled and work once a caller enables them. Presses that a
 * disabled child passes up stop at the table surface, which signals only those that hit no visible
 * child.
 */
#include "widgets/table_widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "common/twips.h"

namespace {

// The application's style, except that a group box is drawn by the common style: an etched line round
// the whole box, broken by the caption at the top left, the line at the caption's middle height.
class FrameStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  // The qualified call goes straight to the common drawing code and leaves out the application's
  // style. That code asks proxy(), which is this object, for the primitive, the rectangles and the
  // hint, so dropping one of the overrides below would mix two styles in one box.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    if (control == CC_GroupBox)
      QCommonStyle::drawComplexControl(control, option, painter, widget);
    else
      QProxyStyle::drawComplexControl(control, option, painter, widget);
  }

  // Layout has to come from the same style as the drawing, or the caption and the line would not
  // meet where the gap is left.
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    if (control == CC_GroupBox) return QCommonStyle::subControlRect(control, option, part, widget);
    return QProxyStyle::subControlRect(control, option, part, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameGroupBox)
      QCommonStyle::drawPrimitive(element, option, painter, widget);
    else
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  // AlignVCenter makes the common style lower the frame's top edge by half the caption's height,
  // so that the line runs through the middle of the text.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_GroupBox_TextLabelVerticalAlignment) return Qt::AlignVCenter;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

QCheckBox* MakeCheck(QWidget* parent, const char* name, const char* caption, const char* tip, QRect where) {
  auto* box = Place(new QCheckBox(QString::fromUtf8(caption), parent), name, where);
  box->setToolTip(QString::fromUtf8(tip));
  return box;
}

QRadioButton* MakeOption(QWidget* parent, const char* name, const char* caption, const char* tip, QRect where) {
  auto* button = Place(new QRadioButton(QString::fromUtf8(caption), parent), name, where);
  button->setToolTip(QString::fromUtf8(tip));
  return button;
}

// The rectangle is relative to parent, and children placed in the frame later count from the
// frame's own corner.
QGroupBox* MakeFrame(QWidget* parent, const char* name, const char* caption, QRect where) {
  auto* frame = Place(new QGroupBox(QString::fromUtf8(caption), parent), name, where);
  DrawAsFrame(frame);
  return frame;
}

}  // namespace

void DrawAsFrame(QGroupBox* box) {
  // Shared by the boxes passed here and built on first use. Widgets do not own their style, so the
  // application object is given that task; if the style has been deleted, the QPointer is null and
  // the next call makes another.
  static QPointer<QStyle> style;
  if (style.isNull()) {
    // The name lets the proxy create a separate base style. Handing over the QStyle pointer
    // instead would transfer ownership of the application's style to the proxy.
    style = new FrameStyle(QApplication::style()->name());
    style->setParent(qApp);
  }
  box->setStyle(style);
}

// The returned pointers are valid only as long as table and the frames in it. An ampersand in a
// caption sets its Alt key, and the letters S, B, W, M, T, P, R, O, E, F, L and N are taken, so a
// new caption needs another one.
SettingsColumn MakeSettingsColumn(QWidget* table) {
  SettingsColumn c;
  c.playOptions = MakeFrame(table, "frmPlayOptions", "Play Options", TwipRect(240, 15, 1695, 1980));
  const int boxWidth = 1455, boxHeight = 255;
  c.stackem = MakeCheck(c.playOptions, "chkStackem", "&Stackem", "Check to play with 20 cards in a Stack instead of 10",
                        TwipRect(120, 240, boxWidth, boxHeight));
  c.backem = MakeCheck(c.playOptions, "chkBackem", "&Backem", "Check to allow Stacks in descending order",
                       TwipRect(120, 480, boxWidth, boxHeight));
  c.switchem = MakeCheck(c.playOptions, "chkSwitchem", "S&witchem",
                         "Check to swap the positions of 2 of the cards in your Stack before play starts",
                         TwipRect(120, 960, boxWidth, boxHeight));
  c.smackem =
      MakeCheck(c.playOptions, "chkSmackem", "S&mackem",
                "Check to let you swap the positions of 2 of the cards in your opponent's Stack during the game",
                TwipRect(120, 1200, boxWidth, boxHeight));
  c.takem = MakeCheck(
      c.playOptions, "chkTakem", "&Takem",
      "Check to let you take a card from your opponent's Stack, in exchange for 1 of your cards, during the game",
      TwipRect(120, 1440, boxWidth, boxHeight));
  // This box and the next are children of table, not of the frame they appear in, so disabling or
  // hiding playOptions leaves them as they are. Their positions include the frame's offset: 729 -
  // 15 = 714 falls in the gap between the boxes at 480 and 960, and 1699 - 15 = 1684 comes below
  // the one at 1440.
  c.placem = MakeCheck(table, "chkPlacem", "&Placem",
                       "Check to place your cards in your Stack instead of having them dealt to you",
                       TwipRect(360, 729, boxWidth, boxHeight));
  c.random = MakeCheck(table, "chkRandom", "&Random", "Check to play with a randomly selected set of Play Options",
                       TwipRect(360, 1699, boxWidth, boxHeight));
  // As siblings of the frame they overlap it; stacked below, they would be covered and get no
  // clicks.
  c.placem->raise();
  c.random->raise();

  c.opponent = MakeFrame(table, "frmOpponent", "&Opponent", TwipRect(240, 2007, 1695, 778));
  // Radio buttons exclude each other within one parent, so each frame holds an independent pair.
  c.vsComputer = MakeOption(c.opponent, "optVsComputer", "Computer", "Click to play vs computer opponent",
                            TwipRect(120, 240, 1455, 255));
  c.vsHuman =
      MakeOption(c.opponent, "optVsHuman", "Human", "Click to play vs human opponent", TwipRect(120, 480, 915, 255));
  // Sits to the right of the Human option, which ends at 120 + 915 = 1035.
  c.setupRemoteOpponent = Place(new QPushButton(QStringLiteral("S&etup"), c.opponent), "cmdSetupRemoteOpponent",
                                TwipRect(1050, 500, 615, 255));
  c.setupRemoteOpponent->setToolTip(
      QStringLiteral("Click here to set up a connection with your opponent over the internet"));
  // An explicit hide() keeps the button hidden when its frame is shown, until a caller shows it.
  c.setupRemoteOpponent->hide();
  c.vsComputer->setChecked(true);

  c.fastMode = MakeFrame(table, "frmFastMode", "&Fast Mode", TwipRect(240, 2807, 1695, 540));
  c.fastModeOn = MakeOption(c.fastMode, "optFastModeOn", "On", "Click to complete a move by clicking on 2 cards",
                            TwipRect(120, 240, 675, 255));
  c.fastModeOff = MakeOption(c.fastMode, "optFastModeOff", "Off",
                             "Click to confirm your move after clicking on 2 cards", TwipRect(840, 240, 735, 255));
  c.fastModeOn->setChecked(true);

  c.learnMode = MakeFrame(table, "frmLearnMode", "&Learn Mode", TwipRect(240, 3361, 1695, 540));
  c.learnModeOn =
      MakeOption(c.learnMode, "optLearnModeOn", "On", "Click to learn how to play by watching how your oppoent plays",
                 TwipRect(120, 240, 675, 255));
  c.learnModeOff =
      MakeOption(c.learnMode, "optLearnModeOff", "Off", "Click to turn Learn Mode off", TwipRect(840, 240, 735, 255));
  c.learnModeOff->setChecked(true);

  c.newGame =
      Place(new QPushButton(QStringLiteral("Start &New Game"), table), "cmdNew", TwipRect(240, 3960, 1695, 375));
  c.newGame->setToolTip(QStringLiteral("Press this button to start a new game"));
  // Default and autoDefault are separate properties: the button stays the default after
  // autoDefault is switched off.
  c.newGame->setDefault(true);
  c.newGame->setAutoDefault(false);
  return c;
}

CardLabel::CardLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setTextFormat(Qt::PlainText);
  SetSelectionMark(0);
}

// Every nonzero mark looks alike, a raised panel with a 3-pixel edge; a caller that needs to tell
// marks apart must go by mark_.
void CardLabel::SetSelectionMark(int mark) {
  mark_ = mark;
  if (mark_ == 0) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  } else {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(3);
  }
}

// Both paths accept the event, because an ignored press would go on to the parent widget. Only the
// left button emits clicked.
void CardLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
    emit clicked();
    return;
  }
  event->accept();  // a right press on a card opens no pop-up
}

NoticeButton::NoticeButton(QWidget* parent) : QPushButton(parent) {}

CardLabel* MakeCardLabel(QWidget* parent, const QString& name, QRect where) {
  QFont cardFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
  cardFont.setStyleHint(QFont::SansSerif);
  auto* card = new CardLabel(parent);
  card->setObjectName(name);
  card->setGeometry(where);
  card->setFont(cardFont);
  // Qt gives no mouse presses to a disabled widget, so the card emits nothing until it is enabled.
  card->setEnabled(false);
  return card;
}

// The button starts hidden and disabled; ShowAndFocus undoes both.
NoticeButton* MakeNoticeButton(QWidget* parent, const char* name, QRect where, const QString& caption) {
  auto* button = new NoticeButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(where);
  button->setText(caption);
  button->setAutoDefault(false);
  button->hide();
  button->setEnabled(false);
  return button;
}

void ShowAndFocus(QPushButton* button) {
  button->show();
  // This must precede setFocus, which ignores a disabled widget.
  button->setEnabled(true);
  button->setFocus();
}

// Two or more spaces in a row mark a line break, single spaces stay: "You win!   Play again" gives
// "You win!" and "Play again". Leading or trailing runs leave empty pieces, which are dropped, so
// a blank caption gives an empty list.
QStringList NoticeLines(const QString& caption) {
  static const QRegularExpression breaks(QStringLiteral(" {2,}"));
  QStringList lines;
  for (const QString& piece : caption.split(breaks)) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) lines << trimmed;
  }
  return lines;
}

// Leaves 4 pixels free at the left and right and 3 at the top and bottom: a 100 by 40 button has
// 92 by 34 for its text.
QRect NoticeButton::CaptionArea() const { return rect().adjusted(4, 3, -4, -3); }

QFont NoticeButton::CaptionFont() const {
  // A caption that does not fit its panel is drawn a little smaller rather than cut.
  const QRect area = CaptionArea();
  const QString lines = NoticeLines(text()).join(QLatin1Char('\n'));
  QFont f = font();
  // The loop ends at 6 points whether or not the text fits there: starting at 8, at most eight
  // quarter steps are taken. A font sized in pixels reports -1 here and is returned unchanged.
  while (f.pointSizeF() > 6.0) {
    const QRect needed = QFontMetrics(f).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, lines);
    // Wrapping breaks between words, so a single long word can exceed the width even when the
    // height is enough; both are checked.
    if (needed.height() <= area.height() && needed.width() <= area.width()) break;
    f.setPointSizeF(f.pointSizeF() - 0.25);
  }
  return f;
}

void NoticeButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The style would otherwise draw the caption too, unwrapped and under the text painted below.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect area = CaptionArea();
  const QString lines = NoticeLines(text()).join(QLatin1Char('\n'));
  // These flags must equal those measured with in CaptionFont, or the chosen size may not fit.
  const int flags = Qt::AlignCenter | Qt::TextWordWrap;
  const QFont f = CaptionFont();
  painter.setFont(f);
  // Chosen by the enabled state alone, so the caption keeps its active colour when the window
  // loses focus.
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(area, flags, lines);
}

TableSurface::TableSurface(QWidget* parent) : QWidget(parent) {}

void TableSurface::mousePressEvent(QMouseEvent* event) {
  // A press on a control, even a disabled one that passed it on, is not a press on the table.
  const QPoint pos = event->position().toPoint();
  // Hidden children are not found by childAt, so the place of a hidden notice still counts as
  // table.
  if (childAt(pos) != nullptr) {
    event->accept();
    return;
  }
  event->accept();
  emit backgroundPressed(event->button(), event->modifiers(), pos);
}
