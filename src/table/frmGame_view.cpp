// The window as the engine sees it: every write of a control copied onto its widget or menu item at once,
// and the message boxes, the invitation dialog, the statistics file and the window's size on request.
#include <QAction>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>

#include "common/twips.h"
#include "common/window_frame.h"
#include "remote/frmInvitation.h"
#include "settings/settings_file.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

constexpr int kTwentySlotHeight = 8825;
constexpr int kTwentySlotLowHeight = 8580;  // on a screen under 601 pixels

}  // namespace

// A height of 600 gives 8580 twips and 601 gives 8825.
int frmGame::TwentySlotHeightTwips(float screenHeightPixels) {
  return screenHeightPixels < 601.0f ? kTwentySlotLowHeight : kTwentySlotHeight;
}

QString frmGame::Text(int card) const { return QString::fromStdString(engine_.Text(card)); }

// Ties each engine control to the widget or action of the same object name. It runs after the
// controls and menus exist, and Observe comes last so that no write arrives before shownOn_ is
// filled.
void frmGame::MirrorControls() {
  // Each control is shown by the widget or menu item of its name.
  QHash<QString, QObject*> named;
  // The search goes through all descendants. If two objects shared a name, the later one found
  // would replace the earlier.
  for (QObject* o : findChildren<QObject*>())
    if (!o->objectName().isEmpty() && (o->isWidgetType() || qobject_cast<QAction*>(o) != nullptr))
      named.insert(o->objectName(), o);
  const auto& controls = engine_.AllControls();
  shownOn_.assign(controls.size(), nullptr);
  for (const Control& c : controls) {
    QObject* shown = named.value(QString::fromStdString(c.name()));
    Q_ASSERT(shown != nullptr);
    // The control's id is its index here, which lets Written and CheckRequested find the target
    // without a name lookup.
    shownOn_[static_cast<std::size_t>(c.id())] = shown;
  }
  engine_.Observe(this);
}

// Copies one changed property to its target. The control's kind decides the cast, so an Item must
// be named after a QAction and any other kind after a widget.
void frmGame::Written(const Control& c, ControlProperty property) {
  QObject* shown = shownOn_[static_cast<std::size_t>(c.id())];
  const QString text = QString::fromStdString(c.text());
  if (c.kind() == ControlKind::Item) {
    auto* item = static_cast<QAction*>(shown);
    switch (property) {
      case ControlProperty::Enabled: item->setEnabled(c.isEnabled()); break;
      case ControlProperty::Visible: item->setVisible(c.isVisible()); break;
      case ControlProperty::Checked: item->setChecked(c.isChecked()); break;
      default: break;
    }
    return;
  }
  auto* widget = static_cast<QWidget*>(shown);
  switch (property) {
    case ControlProperty::Text:
      if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
      else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
      break;
    case ControlProperty::Visible: widget->setVisible(c.isVisible()); break;
    case ControlProperty::Enabled: widget->setEnabled(c.isEnabled()); break;
    case ControlProperty::Focus: widget->setFocus(); break;
    // The cast is unchecked: only controls shown by a CardLabel may report a Mark.
    case ControlProperty::Mark: static_cast<CardLabel*>(widget)->SetSelectionMark(c.SelectionMark()); break;
    case ControlProperty::Width: widget->resize(Px(c.WidthTwips()), widget->height()); break;
    case ControlProperty::InPlay: {
      QFont f = widget->font();
      f.setBold(c.InPlay());
      widget->setFont(f);
      break;
    }
    // Nothing is done for a widget here; CheckRequested is what sets a box or option button.
    case ControlProperty::Checked: break;
  }
}

// If the value changes, setChecked emits toggled, and the connection made in ConnectControls hands
// the new value back to the engine.
void frmGame::CheckRequested(const Control& c, bool checked) {
  static_cast<QAbstractButton*>(shownOn_[static_cast<std::size_t>(c.id())])->setChecked(checked);
}

void frmGame::Notice(const std::string& title, const std::string& text, NoticeIcon icon) {
  const QString t = QString::fromStdString(title), x = QString::fromStdString(text);
  if (icon == NoticeIcon::None)
    platform.modal.Notice(this, t, x);
  else
    platform.modal.Notice(this, t, x, icon);
}

void frmGame::AskInvitation() {
  frmInvitation invitation(*this);
  platform.modal.Exec(invitation);
}

// The change runs inside UpdateSettings, after the file is read again, so it adds to the counts on
// disk and not to older ones in memory.
void frmGame::CountResult(const StatsChange& change) {
  UpdateSettings([&] { RecordStatsChange(m1, change); });
}

void frmGame::SizeTable(int stackSize) {
  if (stackSize == 10) {
    SetOuterSize(*this, platform.frame, kTableWidth, kTenSlotHeight);
    return;
  }
  const QScreen* shownOn = screen();
  // With no screen known the height is 0, which selects the lower window.
  const float screenHeight = shownOn ? static_cast<float>(shownOn->geometry().height()) : 0.0f;
  SetOuterSize(*this, platform.frame, kTableWidth, TwentySlotHeightTwips(screenHeight));
}
