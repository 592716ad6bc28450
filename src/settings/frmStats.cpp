/*
 * Shows the counts, shares and streaks of one opponent kind from the shared Module1 record, and
 * lets the player switch the kind or clear the one shown. StatsKind selects the kind:
 * ShowKindTexts words the title, buttons and tooltips for it, and ShowStatistics fills the number
 * labels. Opening the window reloads the record from the file, switching only redraws from memory,
 * and clearing goes to the file at once. Code that changes the record must call ShowStatistics
 * afterwards, and ShowKindTexts as well when StatsKind changed.
 */
#include "settings/frmStats.h"

#include <QLabel>
#include <QPushButton>

#include "common/twips.h"
#include "settings/frmConfirmClearStats.h"
#include "settings/settings_file.h"
#include "settings/statistics.h"
#include "widgets/table_widgets.h"

namespace {

constexpr int kShareRows = kStatsRows - 1;  // row 9, the record, has no shares
const QString kColumnHeads = QStringLiteral("Wins       Losses      Ties");
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;

// caption and clearTip speak of the kind shown, while showOther and showOtherTip speak of the one
// the switch button leads to.
struct KindTexts {
  const char* caption;
  const char* showOther;
  const char* showOtherTip;
  const char* clearTip;
};

// Indexed by StatsKind, 1 or 2; the empty entry 0 only keeps the numbers aligned.
constexpr KindTexts kKindTexts[3] = {
    {},
    {"Your statistics vs computer", "Show statistics vs humans",
     "Click here to see your statistics vs human opponents", "Click here to clear your statistics vs the computer"},
    {"Your statistics vs humans", "Show statistics vs computer", "Click here to see your statistics vs the computer",
     "Click here to clear your statistics vs human opponents"},
};

// Object names by row, 1 to 8. Row 9 is not here because its caption, lblConsecutive, is made
// separately in the streaks block.
constexpr const char* kRowNames[kStatsRows] = {nullptr,      "lblNoPlayOptions", "lblStackem", "lblBackem", "lblPlacem",
                                               "lblSwitchem", "lblSmackem",      "lblTakem",   "lblAllGames"};

QString Count(std::int16_t value) { return QString::number(value); }

// The promise that nothing was changed rests on SaveClearedStats returning false only when both
// file and record are as before.
constexpr const char* kNotCleared =
    "The statistics were not cleared: another copy of Tumbrelvane is using the settings file, or the file "
    "cannot be read or written. Nothing was changed; try again later.";

}  // namespace

frmStats::frmStats(Module1& m1, Modal& modal, WindowFrame& frame, std::string programFolder, const QWidget* mainWindow)
    : ProgramDialog("frmStats", mainWindow, frame),
      m1_(m1),
      modal_(modal),
      programFolder_(std::move(programFolder)) {
  lblResults = AddLabel(QStringLiteral("lblResults"), QStringLiteral("Results"), 240, 120, 1575, 255);
  Underline(lblResults);
  lblWLT1 = AddLabel(QStringLiteral("lblWLT1"), kColumnHeads, 1920, 120, 2175, 255);
  lblWLT2 = AddLabel(QStringLiteral("lblWLT2"), kColumnHeads, 4560, 120, 2175, 255);
  for (int r = 1; r <= kShareRows; ++r) {
    // Row 1 is at 360 and row 8 at 360 + 240 * 7 = 2040, so the table ends at 2295, above the
    // streaks heading at 2520.
    const int top = 360 + 240 * (r - 1);
    // The option captions count from 1 but start in row 2, hence r - 1: row 2 takes caption 1 and
    // row 7 takes caption 6.
    const QString caption = r == 1   ? QStringLiteral("No Play Options")
                            : r == 8 ? QStringLiteral("All Games")
                                     : QString::fromUtf8(kOptionCaptions[static_cast<std::size_t>(r - 1)]);
    lblRow[r] = AddLabel(QLatin1String(kRowNames[r]), caption, 240, top, 1575, 255);
    // The number labels start empty; ShowStatistics gives them their text.
    lblWins[r] = AddLabel(IndexedName("lblWins", r), {}, 1920, top, 495, 255, kCentred);
    lblLosses[r] = AddLabel(IndexedName("lblLosses", r), {}, 2760, top, 495, 255, kCentred);
    lblTies[r] = AddLabel(IndexedName("lblTies", r), {}, 3600, top, 495, 255, kCentred);
    lblWinsPct[r] = AddLabel(IndexedName("lblWinsPct", r), {}, 4320, top, 735, 255, kCentred);
    lblLossesPct[r] = AddLabel(IndexedName("lblLossesPct", r), {}, 5280, top, 735, 255, kCentred);
    // As wide as the other share columns about the same middle, so that "100.00%" is not cut.
    lblTiesPct[r] = AddLabel(IndexedName("lblTiesPct", r), {}, 6060, top, 735, 255, kCentred);
  }
  lblStreaks = AddLabel(QStringLiteral("lblStreaks"), QStringLiteral("Streaks"), 240, 2520, 1455, 255);
  Underline(lblStreaks);
  lblWLT3 = AddLabel(QStringLiteral("lblWLT3"), kColumnHeads, 1920, 2520, 2175, 255);
  lblCurrent = AddLabel(QStringLiteral("lblCurrent"), QStringLiteral("Current"), 240, 2760, 1335, 255);
  lblWStreak = AddLabel(QStringLiteral("lblWStreak"), {}, 1920, 2760, 495, 255, kCentred);
  lblLStreak = AddLabel(QStringLiteral("lblLStreak"), {}, 2760, 2760, 495, 255, kCentred);
  lblTStreak = AddLabel(QStringLiteral("lblTStreak"), {}, 3600, 2760, 495, 255, kCentred);
  lblConsecutive = AddLabel(QStringLiteral("lblConsecutive"), QStringLiteral("Record"), 240, 3000, 1335, 255);
  // The record shares the arrays of the count columns as element 9, though it is placed under the
  // streaks, so the count loop in ShowStatistics fills it too.
  lblWins[9] = AddLabel(IndexedName("lblWins", 9), {}, 1920, 3000, 495, 255, kCentred);
  lblLosses[9] = AddLabel(IndexedName("lblLosses", 9), {}, 2760, 3000, 495, 255, kCentred);
  lblTies[9] = AddLabel(IndexedName("lblTies", 9), {}, 3600, 3000, 495, 255, kCentred);

  // The captions wrap at their double blanks, as the table's notice buttons do.
  cmdShowOtherStats = PlaceButton(new NoticeButton(this), "cmdShowOtherStats", {}, nullptr, 1080, 3480, 1455, 615);
  cmdClearStats = PlaceButton(new NoticeButton(this), "cmdClearStats", QStringLiteral("  Clear   statistics "),
                              nullptr, 2760, 3480, 1455, 615);
  cmdCloseStats = PlaceButton(new NoticeButton(this), "cmdCloseStats", QStringLiteral(" Close  statistics"),
                              "Click here to return to the game.", 4440, 3480, 1455, 615);
  // Two linked pairs give the order Close, Clear, Show other, the reverse of the order on screen.
  setTabOrder(cmdCloseStats, cmdClearStats);
  setTabOrder(cmdClearStats, cmdShowOtherStats);
  connect(cmdShowOtherStats, &QPushButton::clicked, this, &frmStats::cmdShowOtherStats_Click);
  connect(cmdClearStats, &QPushButton::clicked, this, &frmStats::cmdClearStats_Click);
  connect(cmdCloseStats, &QPushButton::clicked, this, &frmStats::cmdCloseStats_Click);
  Form_Load();
}

void frmStats::Form_Load() {
  SizeAndCentre(7110, 4700, Measure::Outer);
  // The kind has to be set before the calls below, since ShowKindTexts and ShowStatistics both
  // index by it. The reload comes before ShowStatistics, or the labels would show the older
  // counts.
  StatsKind = m1_.VsComputer ? 1 : 2;
  ShowKindTexts();
  ReloadStats();
  ShowStatistics();
  cmdCloseStats->setFocus();
}

void frmStats::ShowKindTexts() {
  const KindTexts& t = kKindTexts[StatsKind];
  setWindowTitle(QString::fromUtf8(t.caption));
  cmdShowOtherStats->setText(QString::fromUtf8(t.showOther));
  cmdShowOtherStats->setToolTip(QString::fromUtf8(t.showOtherTip));
  cmdClearStats->setToolTip(QString::fromUtf8(t.clearTip));
}

void frmStats::ShowStatistics() {
  const auto k = static_cast<std::size_t>(StatsKind);
  // The leading :: is needed because the member StatsKind hides the type of the same name.
  const ::StatsKind& s = m1_.Stats.Kind[k];
  // Runs to 9 to include the record, whereas the share loop below stops at 8, where the share
  // labels end.
  for (std::size_t r = 1; r <= kStatsRows; ++r) {
    lblWins[r]->setText(Count(s.Wins[r]));
    lblLosses[r]->setText(Count(s.Losses[r]));
    lblTies[r]->setText(Count(s.Ties[r]));
  }
  for (std::size_t r = 1; r <= kShareRows; ++r) {
    const RowShares shares = ComputeRowShares(s, static_cast<int>(r));
    // Stored under the kind, so the shares last shown for the other kind stay in the tables when
    // the window switches.
    WinsPct[k][r] = shares.Wins;
    LossesPct[k][r] = shares.Losses;
    TiesPct[k][r] = shares.Ties;
    lblWinsPct[r]->setText(QString::fromStdString(FormatShare(shares.Wins)));
    lblLossesPct[r]->setText(QString::fromStdString(FormatShare(shares.Losses)));
    lblTiesPct[r]->setText(QString::fromStdString(FormatShare(shares.Ties)));
  }
  lblWStreak->setText(Count(s.WStreak));
  lblLStreak->setText(Count(s.LStreak));
  lblTStreak->setText(Count(s.TStreak));
}

// What the file holds, with the changes not yet written. A file that cannot be read leaves the
// statistics as this copy knows them.
void frmStats::ReloadStats() {
  m1_.IniPath = SettingsFilePath(programFolder_);
  // The unwritten changes go on top only after a successful load; when it fails, the counts in
  // memory were not replaced and must not have them added again.
  if (LoadStats(m1_.IniPath, m1_.Stats)) ApplyStatsChanges(m1_.Stats, m1_.UnsavedStats);
}

// The kind shown is cleared in the file at once, on the file as it is then (games that another copy
// counted since this window opened are kept for the other kind), or not at all.
bool frmStats::SaveClearedStats() {
  m1_.IniPath = SettingsFilePath(programFolder_);
  return ClearStatsInFile(m1_.IniPath, m1_, StatsKind);
}

void frmStats::cmdShowOtherStats_Click() {
  // Swaps 1 and 2. The file is not read again here, as Form_Load has already loaded both kinds.
  StatsKind = StatsKind == 1 ? 2 : 1;
  ShowKindTexts();
  ShowStatistics();
}

void frmStats::cmdClearStats_Click() {
  // Given the main window, not this one, so the question is centred over the main window.
  frmConfirmClearStats confirm(MainWindow(), Frame());
  modal_.Exec(confirm);
  // The flag starts false and only Yes sets it, so No and Escape both end here with nothing
  // cleared.
  if (!confirm.ClearStatsConfirmed) return;
  // A clearing that cannot be made now is not kept for later, where it would erase games counted meanwhile.
  if (!SaveClearedStats()) modal_.Notice(this, QStringLiteral("Tumbrelvane"), QString::fromUtf8(kNotCleared));
  // Also runs after a failed clearing, when it draws the unchanged counts again.
  ShowStatistics();  // cleared: counts and runs 0, shares 0.00%
}

// Closing has nothing to store, because a clearing has already been written by the time its
// handler returns.
void frmStats::cmdCloseStats_Click() { reject(); }
