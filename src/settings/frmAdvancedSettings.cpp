/*
 * Builds the form for the Random percentages, fills its boxes from the shared Module1 record and
 * writes that record back to the settings file. Saving and restoring both change SetRandomPct
 * first, then call StorePcts to write the array, then close with accept. Cancelling touches
 * neither the record nor the file. The boxes and their labels sit in arrays used from index 1, so
 * an index is the option's number throughout.
 */
#include "settings/frmAdvancedSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/twips.h"
#include "settings/random_options.h"
#include "settings/settings_file.h"
#include "widgets/table_widgets.h"

namespace {
constexpr std::int16_t kDefaultPct = 33;
}

frmAdvancedSettings::frmAdvancedSettings(Module1& m1, WindowFrame& frame, const QWidget* mainWindow)
    : ProgramDialog("frmAdvancedSettings", mainWindow, frame), m1_(m1) {
  setWindowTitle(QStringLiteral("Advanced Settings"));
  // The long texts need word wrap to fit their boxes; the short option captions go through
  // AddLabel directly and stay on one line.
  const auto addText = [this](const char* name, const QString& text, int left, int top, int width, int height) {
    QLabel* label = AddLabel(QLatin1String(name), text, left, top, width, height);
    label->setWordWrap(true);
    return label;
  };
  lblInstructions = addText("lblInstructions",
                            QStringLiteral("Random play option settings:  Enter an integer from 0 to 100 for each "
                                           "play option, to set how often each option will be in effect when you "
                                           "select the Random play option.  Default is 33."),
                            240, 120, 5535, 735);
  for (int i = 1; i <= kOptionCount; ++i) {
    const auto idx = static_cast<std::size_t>(i);
    // Rows lie 240 twips apart: option 1 is at 960 and option 6 at 960 + 240 * 5 = 2160, which
    // ends above the buttons at 2640.
    const int top = 960 + 240 * (i - 1);
    const QString caption = QString::fromUtf8(kOptionCaptions[idx]);
    lblOption[idx] = AddLabel(QStringLiteral("lbl") + caption, caption, 240, top, 975, 255);
    txtPct[idx] = new QLineEdit(this);
    txtPct[idx]->setObjectName(IndexedName("txtPct", i));
    txtPct[idx]->setGeometry(TwipRect(1200, top, 495, 285));
    txtPct[idx]->setToolTip(QStringLiteral("Enter an integer from 0 to 100"));
    lblpct[idx] = AddLabel(IndexedName("lblpct", i), QStringLiteral("%"), 1680, 990 + 240 * (i - 1), 255, 255);
  }
  lblExample = addText("lblExample",
                       QStringLiteral("Examples:  Setting Stackem to 0 means Stackem will never be in effect when "
                                      "you select the Random play option.  Setting Backem to 100 means Backem will "
                                      "always be in effect when you select the Random play option."),
                       2160, 960, 3615, 1455);
  cmdRestoreDefaults = PlaceButton(new NoticeButton(this), "cmdRestoreDefaults", QStringLiteral("Restore Defaults"),
                                   "Press this button to set all values to 33 and close this form", 960, 2640, 1215,
                                   615);
  cmdSaveSettings = PlaceButton(new NoticeButton(this), "cmdSaveSettings", QStringLiteral("Save Settings"),
                                "Press this button to save the settings shown and close this form", 2400, 2640, 1215,
                                615);
  cmdCancel = PlaceButton(new NoticeButton(this), "cmdCancel", QStringLiteral("Cancel"),
                          "Press this button to close this form without changing settings", 3840, 2640, 1215, 615);
  // setTabOrder links only two widgets at a time, so the loop carries the last one along: box 1 to
  // box 2 and so on to box 6, then Restore Defaults, Save Settings and Cancel. The casts give the
  // list a single element type.
  QWidget* previous = txtPct[1];
  for (QWidget* next : {static_cast<QWidget*>(txtPct[2]), static_cast<QWidget*>(txtPct[3]),
                        static_cast<QWidget*>(txtPct[4]), static_cast<QWidget*>(txtPct[5]),
                        static_cast<QWidget*>(txtPct[6]), static_cast<QWidget*>(cmdRestoreDefaults),
                        static_cast<QWidget*>(cmdSaveSettings), static_cast<QWidget*>(cmdCancel)}) {
    setTabOrder(previous, next);
    previous = next;
  }
  connect(cmdSaveSettings, &QPushButton::clicked, this, &frmAdvancedSettings::cmdSaveSettings_Click);
  connect(cmdRestoreDefaults, &QPushButton::clicked, this, &frmAdvancedSettings::cmdRestoreDefaults_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmAdvancedSettings::cmdCancel_Click);
  // Must stay last: Form_Load writes into the boxes and would meet null pointers before they are
  // created.
  Form_Load();
}

void frmAdvancedSettings::Form_Load() {
  SizeAndCentre(6030, 3480);
  for (std::size_t i = 1; i <= kOptionCount; ++i) txtPct[i]->setText(QString::number(m1_.SetRandomPct[i]));
  txtPct[1]->setFocus();
}

// A failed write is ignored; the fields keep the new values for this run.
void frmAdvancedSettings::StorePcts() { SaveRandomPcts(m1_.IniPath, m1_.SetRandomPct); }

void frmAdvancedSettings::cmdSaveSettings_Click() {
  // The boxes have no validator, so ParseRandomPct gets whatever was typed, an empty text
  // included.
  for (std::size_t i = 1; i <= kOptionCount; ++i) m1_.SetRandomPct[i] = ParseRandomPct(txtPct[i]->text().toStdString());
  StorePcts();
  accept();
}

void frmAdvancedSettings::cmdRestoreDefaults_Click() {
  for (std::size_t i = 1; i <= kOptionCount; ++i) {
    m1_.SetRandomPct[i] = kDefaultPct;
    // The box is set along with the record, so both show 33 until the window has closed.
    txtPct[i]->setText(QString::number(kDefaultPct));
  }
  StorePcts();
  accept();
}

// Typed text is simply dropped, because only cmdSaveSettings_Click copies the boxes into the
// record.
void frmAdvancedSettings::cmdCancel_Click() { reject(); }
