// The statistics window: wins, losses and ties of one opponent kind with their shares and runs, the
// switch to the other kind and the clearing of the kind shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/modal.h"
#include "common/module1.h"
#include "common/settings_record.h"
#include "widgets/program_dialog.h"

class frmStats : public ProgramDialog {
  Q_OBJECT

 public:
  // Loads the window: it shows the current opponent kind with the statistics read afresh from the file.
  // The confirmation of a clearing runs through modal.
  frmStats(Module1& m1, Modal& modal, WindowFrame& frame, std::string programFolder, const QWidget* mainWindow);

  void Form_Load();
  void cmdShowOtherStats_Click();
  void cmdClearStats_Click();
  void cmdCloseStats_Click();
  // Fills the counts, shares and runs of the kind shown.
  void ShowStatistics();
  // Both kinds from the settings file.
  void ReloadStats();
  // Clears the kind shown in the settings file at once; false, with nothing changed, when it cannot.
  bool SaveClearedStats();

  std::int16_t StatsKind = 1;  // 1 against the computer, 2 against humans
  // The shares last shown, by kind and row 1 to 8.
  using ShareTable = std::array<std::array<float, kStatsRows>, 3>;
  ShareTable WinsPct{};
  ShareTable LossesPct{};
  ShareTable TiesPct{};

  // ---- Controls ----
  QLabel* lblResults = nullptr;
  QLabel* lblWLT1 = nullptr;
  QLabel* lblWLT2 = nullptr;
  std::array<QLabel*, kStatsRows> lblRow{};  // the captions of rows 1 to 8 (lblNoPlayOptions .. lblAllGames)
  std::array<QLabel*, kStatsRows + 1> lblWins{};  // rows 1 to 9
  std::array<QLabel*, kStatsRows + 1> lblLosses{};
  std::array<QLabel*, kStatsRows + 1> lblTies{};
  std::array<QLabel*, kStatsRows> lblWinsPct{};  // rows 1 to 8
  std::array<QLabel*, kStatsRows> lblLossesPct{};
  std::array<QLabel*, kStatsRows> lblTiesPct{};
  QLabel* lblStreaks = nullptr;
  QLabel* lblWLT3 = nullptr;
  QLabel* lblCurrent = nullptr;
  QLabel* lblWStreak = nullptr;
  QLabel* lblLStreak = nullptr;
  QLabel* lblTStreak = nullptr;
  QLabel* lblConsecutive = nullptr;
  QPushButton* cmdShowOtherStats = nullptr;
  QPushButton* cmdClearStats = nullptr;
  QPushButton* cmdCloseStats = nullptr;

 private:
  void ShowKindTexts();

  Module1& m1_;
  Modal& modal_;
  std::string programFolder_;
};
