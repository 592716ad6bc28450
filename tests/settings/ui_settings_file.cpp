// The settings file as the main window reads and writes it: start-up, exit and the counted game end.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <sys/stat.h>

#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/twips.h"
#include "settings/profile_file.h"
#include "settings/settings_file.h"
#include "settings/temp_folder.h"
#include "support/seams.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

std::string IniOf(GameFixture& f) { return SettingsFilePath(f.folder.path().toStdString()); }

// The file's keys in order, each as "section/key", and their values.
struct IniContent {
  std::vector<std::string> order;
  std::map<std::string, std::string> values;
  std::vector<std::string> sections;
};

// A small parser of its own, so the checks do not lean on the program's reader. Under [Options]
// the line SetBackem=1 goes into order as Options/SetBackem with the value 1; lines without an
// equals sign, blank lines and lines starting with a semicolon are passed over. A repeated key
// stays in order twice, while values keeps the last one.
IniContent ReadIni(const std::string& path) {
  IniContent c;
  std::istringstream in(ReadText(path));
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      section = line.substr(1, line.find(']') - 1);
      c.sections.push_back(section);
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = section + "/" + line.substr(0, eq);
    c.order.push_back(name);
    c.values[name] = line.substr(eq + 1);
  }
  return c;
}

}  // namespace

TEST(SettingsFileWindow, NoFileGivesTheDefaultsAndExitCreatesTheWholeFile) {
  GameFixture f;
  frmGame& w = f.w();
  for (int option = 1; option <= kOptionCount; ++option) EXPECT_FALSE(w.chkOption[option]->isChecked());
  EXPECT_FALSE(w.chkRandom->isChecked());
  EXPECT_TRUE(w.optVsComputer->isChecked());
  EXPECT_TRUE(w.m1.VsComputer);
  EXPECT_TRUE(w.optFastModeOff->isChecked());
  EXPECT_TRUE(w.mnuFastModeOff->isChecked());
  EXPECT_FALSE(w.mnuFastModeOn->isChecked());
  EXPECT_FALSE(w.Engine().FastMode);
  EXPECT_TRUE(w.optLearnModeOff->isChecked());
  EXPECT_FALSE(w.Engine().LearnMode);
  EXPECT_EQ(w.m1.SetShowQuikHelp, 1);
  for (int i = 1; i <= kOptionCount; ++i) EXPECT_EQ(w.m1.SetRandomPct[static_cast<std::size_t>(i)], 33);
  EXPECT_EQ(w.m1.Stats.Kind[1].Wins[8], 0);
  EXPECT_EQ(w.pos(), QPoint(0, 0));
  EXPECT_EQ(w.m1.StackSize, 10);
  EXPECT_FALSE(std::filesystem::exists(IniOf(f)));

  // A pixel is 15 twips, so the position 30, 40 is written as 450 and 600. Learn mode is turned on
  // so that the exit writes a state that differs from the start.
  w.move(30, 40);
  w.optLearnModeOn->setChecked(true);
  w.ExitProgram();
  const IniContent ini = ReadIni(IniOf(f));
  EXPECT_EQ(ini.sections,
            (std::vector<std::string>{"WindowPosition", "Options", "StatsVsComputer", "StatsVsHumans"}));
  std::vector<std::string> expected;
  for (const auto& [section, key] : SettingsFileKeys()) expected.push_back(section + "/" + key);
  // The 81 keys are 2 for the position, 17 options and 31 for each of the two statistics sections:
  // nine rows of wins, losses and ties plus three streaks and the last winner. A key added to the
  // program changes this number and the one in the test of foreign keys.
  ASSERT_EQ(expected.size(), 81u);
  EXPECT_EQ(ini.order, expected);
  EXPECT_EQ(ini.values.at("WindowPosition/Left"), "450");
  EXPECT_EQ(ini.values.at("WindowPosition/Top"), "600");
  EXPECT_EQ(ini.values.at("Options/SetOpponent"), "1");
  EXPECT_EQ(ini.values.at("Options/SetFastMode"), "2");
  EXPECT_EQ(ini.values.at("Options/SetLearnMode"), "1");
  EXPECT_EQ(ini.values.at("Options/SetRandomPct(6)"), "33");
  EXPECT_EQ(ini.values.at("StatsVsHumans/TStreak"), "0");
}

TEST(SettingsFileWindow, RandomCheckedSavesRandomAndNoOptions) {
  GameFixture f;
  frmGame& w = f.w();
  w.chkRandom->setChecked(true);
  // At 100 percent each the draw is certain to check the boxes, so the zeros in the file can come
  // only from the save leaving drawn options out.
  w.m1.SetRandomPct = {0, 100, 100, 100, 100, 100, 100};
  w.Engine().ChooseRandomOptions();  // the draw checks all six boxes
  ASSERT_TRUE(w.chkTakem->isChecked());
  w.ExitProgram();
  const IniContent ini = ReadIni(IniOf(f));
  EXPECT_EQ(ini.values.at("Options/SetRandom"), "1");
  for (const char* key : {"SetStackem", "SetBackem", "SetPlacem", "SetSwitchem", "SetSmackem", "SetTakem"})
    EXPECT_EQ(ini.values.at(std::string("Options/") + key), "0") << key;
}

TEST(SettingsFileWindow, StoredSettingsReachTheControlsInOrder) {
  // The false leaves the form unloaded, so the file can be in place before Form_Load reads it.
  GameFixture f(nullptr, false);
  WriteText(IniOf(f),
            "[WindowPosition]\nLeft=-45\nTop=300\n"
            "[Options]\nSetStackem=1\nSetTakem=1\nSetOpponent=3\nSetFastMode=1\nSetLearnMode=0\n"
            "SetShowQuikHelp=0\nSetRandomPct(2)=70\n"
            "[StatsVsHumans]\nLosses4=12\n");
  frmGame& w = f.w();
  w.Form_Load();
  EXPECT_TRUE(w.chkStackem->isChecked());
  EXPECT_TRUE(w.mnuOptionsStackem->isChecked());
  EXPECT_EQ(w.m1.StackSize, 20);
  EXPECT_EQ(w.Engine().slotModel.RangeStep, 5);
  // Twenty fewer than the 79 of the 10-slot layout: turning Stackem on from the file has to adjust
  // the cards and the slot model as well as the box and the window.
  EXPECT_EQ(w.Engine().cards.DrawCount, 59);
  EXPECT_EQ(w.Engine().cards.DrawCountDeal, 59);
  EXPECT_EQ(w.Engine().cards.Stack[2][21], 101);
  EXPECT_EQ(w.Engine().slotModel.SlotMark[21], '1');
  EXPECT_EQ(w.Engine().slotModel.SlotLow[21], 101);
  EXPECT_EQ(w.Engine().slotModel.SlotMark[11], '0');
  EXPECT_EQ(w.Engine().cards.Stack[2][11], 0);
  EXPECT_TRUE(w.lblCardA[20]->isVisible());
  EXPECT_TRUE(w.lblCardB[20]->isVisible());
  const int screenHeight = w.screen()->geometry().height();
  EXPECT_EQ(w.height(), Px(screenHeight < 601 ? 8580 : 8825)) << screenHeight;
  EXPECT_TRUE(w.chkTakem->isChecked());
  EXPECT_TRUE(w.cmdSetupTakemA->isVisible());
  EXPECT_FALSE(w.cmdSetupTakemA->isEnabled());
  EXPECT_TRUE(w.optVsHuman->isChecked());  // any opponent other than 1 is a human
  EXPECT_FALSE(w.m1.VsComputer);
  EXPECT_FALSE(w.cmdNew->isEnabled());
  EXPECT_FALSE(w.mnuFileNewGame->isEnabled());
  EXPECT_TRUE(w.mnuSetupRemoteOpponent->isVisible());
  EXPECT_TRUE(w.mnuSetupRemoteOpponent->isEnabled());
  EXPECT_TRUE(w.Engine().FastMode);
  EXPECT_TRUE(w.mnuFastModeOn->isChecked());
  EXPECT_FALSE(w.Engine().LearnMode);  // any value other than 1 is off
  EXPECT_TRUE(w.Engine().SavedFastMode);
  EXPECT_EQ(w.m1.SetShowQuikHelp, 0);
  EXPECT_EQ(w.m1.SetRandomPct[2], 70);
  EXPECT_EQ(w.m1.SetRandomPct[1], 33);
  EXPECT_EQ(w.m1.Stats.Kind[2].Losses[4], 12);
  EXPECT_EQ(w.Engine().settings.WinLeft, -45.0f);
  EXPECT_EQ(w.Engine().settings.WinTop, 300.0f);
  EXPECT_EQ(w.y(), 20);
}

// Random is applied first, so the six values stand under the lock, and a stored 0 lifts a lock in force.
TEST(SettingsFileWindow, RandomIsAppliedBeforeTheSixOptions) {
  GameFixture f;
  frmGame& w = f.w();
  w.Engine().settings.SetRandom = 1;
  w.Engine().settings.SetStackem = 1;
  w.Engine().settings.SetSmackem = 1;
  // Checking Random clears a checked Stackem, so a Random applied after the six would wipe the
  // stored option; the box being checked and yet disabled proves the order.
  w.Engine().ApplySettings();
  EXPECT_TRUE(w.chkRandom->isChecked());
  EXPECT_TRUE(w.mnuOptionsRandom->isChecked());
  EXPECT_TRUE(w.chkStackem->isChecked());
  EXPECT_FALSE(w.chkStackem->isEnabled());
  EXPECT_FALSE(w.mnuOptionsStackem->isEnabled());
  EXPECT_EQ(w.m1.StackSize, 20);
  EXPECT_EQ(w.Engine().cards.DrawCount, 59);
  EXPECT_TRUE(w.chkSmackem->isChecked());
  EXPECT_TRUE(w.cmdSetupSmackemA->isVisible());

  w.Engine().settings.SetRandom = 0;
  w.Engine().settings.SetStackem = 0;
  w.Engine().settings.SetSmackem = 0;
  w.Engine().settings.SetBackem = 1;
  // The second call works on the state the first one left, so it has to uncheck Stackem and
  // Smackem, take their layout and buttons back and enable the boxes again, not just check Backem.
  w.Engine().ApplySettings();
  EXPECT_FALSE(w.chkRandom->isChecked());
  EXPECT_FALSE(w.mnuOptionsRandom->isChecked());
  EXPECT_EQ(w.m1.StackSize, 10);
  EXPECT_FALSE(w.cmdSetupSmackemA->isVisible());
  for (int option = 1; option <= kOptionCount; ++option) {
    EXPECT_EQ(w.chkOption[option]->isChecked(), option == OptBackem) << option;
    EXPECT_EQ(w.mnuOption[option]->isChecked(), option == OptBackem) << option;
    EXPECT_TRUE(w.chkOption[option]->isEnabled()) << option;
    EXPECT_TRUE(w.mnuOption[option]->isEnabled()) << option;
  }
}

// Just the value 1 turns an option on. 2, -1 and 7 would all count as true if the numbers were
// taken as plain flags.
TEST(SettingsFileWindow, OptionValuesOtherThanOneLeaveTheBoxesUnchecked) {
  GameFixture f(nullptr, false);
  WriteText(IniOf(f), "[Options]\nSetStackem=2\nSetBackem=-1\nSetRandom=7\n");
  frmGame& w = f.w();
  w.Form_Load();
  EXPECT_FALSE(w.chkStackem->isChecked());
  EXPECT_FALSE(w.chkBackem->isChecked());
  EXPECT_FALSE(w.chkRandom->isChecked());
  EXPECT_TRUE(w.chkStackem->isEnabled());
  EXPECT_EQ(w.m1.StackSize, 10);
  EXPECT_EQ(w.Engine().cards.DrawCount, 79);
  EXPECT_EQ(w.height(), Px(5235));
}

TEST(SettingsFileWindow, ACountedGameEndCountsOnTheFileAsItIsThen) {
  GameFixture f;
  frmGame& w = f.w();
  w.chkBackem->setChecked(true);
  w.chkTakem->setChecked(true);
  // Another copy of the program counted games meanwhile.
  WriteText(IniOf(f), "[StatsVsComputer]\nWins3=4\nWins7=1\nWins8=9\nWins9=2\nWStreak=2\nLStreak=0\nLastWinner=1\n"
                      "[StatsVsHumans]\nTies8=5\n");
  // The game is added to the counts in the file, not to those in memory since start-up, which were
  // all 0. With Backem and Takem on, the win goes to row 3 (4 to 5), row 7 (1 to 2) and the total
  // in row 8 (9 to 10); row 1, for games without options, stays 0. The streak grows from 2 to 3
  // and so passes the record of 2 in row 9.
  w.Engine().EndGameWin();
  const IniContent ini = ReadIni(IniOf(f));
  const std::map<std::string, std::string> expected = {
      {"StatsVsComputer/Wins1", "0"}, {"StatsVsComputer/Wins3", "5"},   {"StatsVsComputer/Wins7", "2"},
      {"StatsVsComputer/Wins8", "10"}, {"StatsVsComputer/Wins9", "3"},  {"StatsVsComputer/WStreak", "3"},
      {"StatsVsComputer/LastWinner", "1"}, {"StatsVsHumans/Ties8", "5"}, {"Options/SetBackem", "1"},
      {"Options/SetTakem", "1"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(ini.values.at(key), value) << key;
  EXPECT_EQ(w.m1.Stats.Kind[1].Wins[8], 10);
  EXPECT_EQ(w.m1.Stats.Kind[2].Ties[8], 5);
  EXPECT_TRUE(w.cmdAWins->isVisible());
}

TEST(SettingsFileWindow, ResultsCountUnderTheirOpponentKind) {
  struct Case {
    bool vsComputer;
    void (TableEngine::*end)();
    int kind;
    const char* key;
  };
  const Case cases[] = {{true, &TableEngine::EndGameLoss, 1, "StatsVsComputer/Losses1"},
                        {false, &TableEngine::EndGameLoss, 2, "StatsVsHumans/Losses1"},
                        {false, &TableEngine::EndGameTie, 2, "StatsVsHumans/Ties1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    GameFixture f;
    frmGame& w = f.w();
    // The fixture starts against the computer, so one trigger of this item flips to a human. No
    // option is checked, which is why the result lands in row 1.
    if (!c.vsComputer) w.mnuVsComputer->trigger();
    (w.Engine().*c.end)();
    EXPECT_EQ(ReadIni(IniOf(f)).values.at(c.key), "1");
    EXPECT_EQ(ReadIni(IniOf(f)).values.at("Options/SetOpponent"), c.vsComputer ? "1" : "2");
  }
}

TEST(SettingsFileWindow, LearnModeGamesAreNotCounted) {
  GameFixture f;
  frmGame& w = f.w();
  w.optLearnModeOn->setChecked(true);
  w.Engine().EndGameWin();
  EXPECT_FALSE(std::filesystem::exists(IniOf(f)));
  EXPECT_EQ(w.m1.Stats.Kind[1].Wins[8], 0);
}

TEST(SettingsFileWindow, ForeignSectionsCommentsAndKeysSurviveASave) {
  GameFixture f(nullptr, false);
  const std::string foreign[] = {"; kept by hand", "[Extra]", "Colour=blue", "Unknown=7", "# another comment"};
  WriteText(IniOf(f), "; kept by hand\n[Extra]\nColour=blue\n[Options]\nUnknown=7\nSetBackem=1\n"
                      "# another comment\n");
  frmGame& w = f.w();
  w.Form_Load();
  EXPECT_TRUE(w.chkBackem->isChecked());
  w.ExitProgram();
  const std::string text = ReadText(IniOf(f));
  for (const std::string& line : foreign) EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
  EXPECT_EQ(ReadIni(IniOf(f)).values.at("Options/SetBackem"), "1");
  // The two extra keys are Colour and Unknown; SetBackem was in the file already but belongs to
  // the 81, so it must not appear a second time.
  EXPECT_EQ(ReadIni(IniOf(f)).order.size(), 81u + 2u);
}

// A write that fails changes nothing in memory and shows nothing.
void ExpectSilentFailedWrites(GameFixture& f) {
  // Both callers make the file impossible to write before this runs. A win with Placem on still
  // counts in row 4 and in the total of row 8, and neither the game end nor the exit may raise a
  // notice.
  frmGame& w = f.w();
  w.chkPlacem->setChecked(true);
  w.Engine().EndGameWin();
  EXPECT_EQ(w.m1.Stats.Kind[1].Wins[4], 1);
  EXPECT_EQ(w.m1.Stats.Kind[1].Wins[8], 1);
  EXPECT_EQ(w.m1.Stats.Kind[1].WStreak, 1);
  EXPECT_EQ(w.Engine().settings.SetPlacem, 1);
  EXPECT_TRUE(w.cmdAWins->isVisible());
  w.ExitProgram();
  EXPECT_TRUE(f.modal.notices.isEmpty());
}

TEST(SettingsFileWindow, AReadOnlyFolderLosesNothingInMemoryAndShowsNothing) {
  const PermissionsApply permissions;  // root too
  GameFixture f;
  const std::string folder = f.folder.path().toStdString();
  // Without write permission on the folder no file can be created in it. The mode is put back
  // before the test looks for the file.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  ExpectSilentFailedWrites(f);
  ::chmod(folder.c_str(), 0755);
  EXPECT_FALSE(std::filesystem::exists(IniOf(f)));
}

TEST(SettingsFileWindow, ASettingsPathThatIsAFolderIsReadAsEmptyAndNeverWritten) {
  GameFixture f;
  std::filesystem::create_directory(IniOf(f));
  ExpectSilentFailedWrites(f);
  EXPECT_TRUE(std::filesystem::is_directory(IniOf(f)));
}

// The stored position is the frame's corner: a window whose native window exists before it is shown
// (the desktop's frame query makes it) has its client placed inside the frame it will get.
TEST(SettingsFileWindow, StoredPositionIsTheFramesCorner) {
  GameFixture f(nullptr, false);
  f.frame.margins = QMargins(4, 23, 4, 4);
  WriteText(IniOf(f), "[WindowPosition]\nLeft=1500\nTop=1200\n");
  frmGame& w = f.w();
  // Asking for winId creates the native window, which is the case under test. The corner 1500,
  // 1200 is 100, 80 in pixels, and the margins of 4 at the left and 23 at the top move the client
  // to 104, 103.
  w.winId();
  w.Form_Load();
  EXPECT_EQ(w.geometry().topLeft(), QPoint(104, 103));
}

// Window edges at the ends of the 32-bit range: the window starts and the exit writes values in range.
TEST(SettingsFileWindow, WindowEdgesAtTheEndsOfTheRangeStartAndWriteBackInRange) {
  // The third pair lies 64 inside the range. Floats of that size stand 128 apart, so 2147483584 is
  // halfway between two of them and rounds to 2147483648, one past the largest 32-bit integer,
  // just as 2147483647 does.
  const char* edges[][2] = {
      {"-2147483648", "2147483647"}, {"2147483647", "-2147483648"}, {"-2147483584", "2147483584"}};
  for (const auto& [left, top] : edges) {
    SCOPED_TRACE(std::string(left) + " " + top);
    GameFixture f(nullptr, false);
    WriteText(IniOf(f), std::string("[WindowPosition]\nLeft=") + left + "\nTop=" + top + "\n");
    frmGame& w = f.w();
    w.Form_Load();
    EXPECT_EQ(w.x() < 0, left[0] == '-');
    EXPECT_EQ(w.y() < 0, top[0] == '-');
    w.ExitProgram();
    const IniContent ini = ReadIni(IniOf(f));
    for (const char* key : {"WindowPosition/Left", "WindowPosition/Top"}) {
      // Read as 64 bits so that a value outside the 32-bit range reaches the two comparisons
      // instead of making the conversion throw.
      const long long value = std::stoll(ini.values.at(key));
      EXPECT_GE(value, -2147483648LL) << key;
      EXPECT_LE(value, 2147483647LL) << key;
      // WindowPosition/ is 15 characters long, so key[15] is the first letter of the key, L or T,
      // and picks the edge whose sign must survive.
      EXPECT_EQ(value < 0, (key[15] == 'L' ? left : top)[0] == '-') << key;
    }
  }
}

TEST(SettingsFileWindow, TwipsAndPixelsConvertWithoutOverflow) {
  // At 15 twips to a pixel the result goes to the nearest whole: -7 is -0.47 and gives 0, -8 is
  // -0.53 and gives -1.
  EXPECT_EQ(Px(2147483647), 143165576);
  EXPECT_EQ(Px(-2147483647 - 1), -143165577);
  EXPECT_EQ(Px(-7), 0);
  EXPECT_EQ(Px(-8), -1);
  // Values outside the 32-bit range are held to it first: 2147483648 alone would round to
  // 143165577, but from the limit 2147483647 it gives 143165576.
  EXPECT_EQ(PxOf(2147483648.0), 143165576);
  EXPECT_EQ(PxOf(-1e30), -143165577);
  EXPECT_EQ(PxOf(12.75), 1);
  EXPECT_EQ(TwipsOf(143165577), 2147483655.0);
  EXPECT_EQ(TwipsOf(-143165577), -2147483655.0);
}

// Start-up first removes the temporary files that a copy stopped during a save left behind.
TEST(SettingsFileWindow, StartUpRemovesTemporaryFilesOfStoppedWriters) {
  GameFixture f(nullptr, false);
  WriteText(IniOf(f), "[Options]\nSetBackem=1\n");
  // Cut off in the middle of a key, as a save that was stopped would leave it. The folder listing
  // at the end shows that it is gone, and the checked Backem that its text was not taken for the
  // settings.
  WriteText(IniOf(f) + ".tmp1-0", "[Options]\nSetBa");
  f.w().Form_Load();
  EXPECT_TRUE(f.w().chkBackem->isChecked());
  EXPECT_EQ(TempFolder::EntriesOf(f.folder.path().toStdString()), std::vector<std::string>{"tumbrelvane.INI"});
}

// The lock is held by another copy past the wait: the game is counted in memory and written at exit.
TEST(SettingsFileWindow, AGameCountedWhileAnotherCopyHoldsTheFileIsWrittenAtExit) {
  GameFixture f;
  frmGame& w = f.w();
  OtherCopyHoldingLock holder(IniOf(f));
  w.Engine().EndGameWin();
  EXPECT_EQ(w.m1.Stats.Kind[1].Wins[8], 1);
  EXPECT_EQ(ReadIni(IniOf(f)).values.count("StatsVsComputer/Wins8"), 0u);
  EXPECT_EQ(holder.Release(), 0);
  w.ExitProgram();
  EXPECT_EQ(ReadIni(IniOf(f)).values.at("StatsVsComputer/Wins8"), "1");
}

// Another copy holds the file for longer than a game end waits, but lets go while the exit still waits:
// the exit writes the game that the game end could not.
TEST(SettingsFileWindow, TheExitWaitsLongerForTheFileThanAGameEnd) {
  GameFixture f;
  frmGame& w = f.w();
  OtherCopyHoldingLock holder(IniOf(f));
  w.Engine().EndGameWin();
  ASSERT_EQ(w.m1.UnsavedStats.size(), 1u);
  // Let go half a second after a game end would have given up.
  std::thread other([&] {
    std::this_thread::sleep_for(kProfileLockWait + std::chrono::milliseconds(500));
    holder.Release();
  });
  w.ExitProgram();
  // The thread uses holder by reference, so it has to end before holder goes out of scope; a
  // thread still joinable at its destruction would end the program.
  other.join();
  EXPECT_EQ(ReadIni(IniOf(f)).values.at("StatsVsComputer/Wins8"), "1");
  // Emptied once the file has the game, so that a later save has nothing to count again.
  EXPECT_TRUE(w.m1.UnsavedStats.empty());
}
