#include <gtest/gtest.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "settings/profile_file.h"
#include "settings/settings_file.h"
#include "settings/statistics.h"
#include "temp_folder.h"

namespace {

using KeyList = std::vector<std::pair<std::string, std::string>>;

// The file's keys in order, spelled out independently of the code's table.
KeyList ExpectedKeys() {
  KeyList keys = {{"WindowPosition", "Left"}, {"WindowPosition", "Top"}};
  for (const char* k : {"SetStackem", "SetBackem", "SetPlacem", "SetSwitchem", "SetSmackem", "SetTakem", "SetRandom",
                        "SetOpponent", "SetFastMode", "SetLearnMode", "SetShowQuikHelp"})
    keys.emplace_back("Options", k);
  for (int i = 1; i <= 6; ++i) keys.emplace_back("Options", "SetRandomPct(" + std::to_string(i) + ")");
  for (const char* section : {"StatsVsComputer", "StatsVsHumans"}) {
    for (const char* row : {"Wins", "Losses", "Ties"})
      for (int r = 1; r <= 9; ++r) keys.emplace_back(section, row + std::to_string(r));
    for (const char* k : {"LastWinner", "WStreak", "LStreak", "TStreak"}) keys.emplace_back(section, k);
  }
  return keys;
}

// Sections and keys as the file lists them.
KeyList KeysInFile(const std::string& text) {
  KeyList keys;
  std::istringstream in(text);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[')
      section = line.substr(1, line.find(']') - 1);
    else if (line.find('=') != std::string::npos)
      keys.emplace_back(section, line.substr(0, line.find('=')));
  }
  return keys;
}

// Records filled with values unlike the defaults.
void FillDistinct(Settings& s, Module1& m1) {
  s.SetStackem = 1, s.SetBackem = 0, s.SetPlacem = 1, s.SetSwitchem = 0, s.SetSmackem = 1, s.SetTakem = 1;
  s.SetRandom = 1, s.SetOpponent = 2, s.SetFastMode = 1, s.SetLearnMode = 1;
  m1.SetShowQuikHelp = 0;
  for (int i = 1; i <= 6; ++i) m1.SetRandomPct[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 10);
  for (int k = 1; k <= 2; ++k) {
    auto& kind = m1.Stats.Kind[static_cast<std::size_t>(k)];
    for (int r = 1; r <= 9; ++r) {
      kind.Wins[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(100 * k + r);
      kind.Losses[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(200 * k + r);
      kind.Ties[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(-(300 * k + r));
    }
    kind.LastWinner = static_cast<std::int16_t>(k + 1);
    kind.WStreak = 32767, kind.LStreak = -32768, kind.TStreak = static_cast<std::int16_t>(k);
  }
}

bool SameSettings(const Settings& a, const Settings& b) {
  return a.WinLeft == b.WinLeft && a.WinTop == b.WinTop && a.SetStackem == b.SetStackem &&
         a.SetBackem == b.SetBackem && a.SetPlacem == b.SetPlacem && a.SetSwitchem == b.SetSwitchem &&
         a.SetSmackem == b.SetSmackem && a.SetTakem == b.SetTakem && a.SetRandom == b.SetRandom &&
         a.SetOpponent == b.SetOpponent && a.SetFastMode == b.SetFastMode && a.SetLearnMode == b.SetLearnMode;
}

bool SameStats(const StatsRecord& a, const StatsRecord& b) {
  for (int k = 1; k <= 2; ++k) {
    const auto &x = a.Kind[static_cast<std::size_t>(k)], &y = b.Kind[static_cast<std::size_t>(k)];
    if (x.Wins != y.Wins || x.Losses != y.Losses || x.Ties != y.Ties || x.LastWinner != y.LastWinner ||
        x.WStreak != y.WStreak || x.LStreak != y.LStreak || x.TStreak != y.TStreak)
      return false;
  }
  return true;
}

TEST(SettingsFile, PathIsProgramFolderAndProgramNameWithIni) {
  EXPECT_EQ(SettingsFilePath("/opt/games"), "/opt/games/tumbrelvane.INI");
}

TEST(SettingsFile, NoFileGivesTheDefaults) {
  TempFolder dir;
  Settings s;
  Module1 m1;
  FillDistinct(s, m1);
  s.WinLeft = 500, s.WinTop = 600;
  LoadSettings(SettingsFilePath(dir.path()), s, m1);

  EXPECT_TRUE(SameSettings(s, Settings{}));
  EXPECT_EQ(s.WinLeft, 0);
  EXPECT_EQ(s.SetOpponent, 1);
  EXPECT_EQ(s.SetFastMode, 2);
  EXPECT_EQ(s.SetLearnMode, 2);
  EXPECT_EQ(m1.SetShowQuikHelp, 1);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(m1.SetRandomPct[static_cast<std::size_t>(i)], 33);
  EXPECT_TRUE(SameStats(m1.Stats, StatsRecord{}));
  EXPECT_TRUE(dir.Entries().empty());  // reading creates nothing
}

TEST(SettingsFile, SaveCreatesAllSectionsAndKeysInOrderAndReadsBack) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  Settings s;
  Module1 m1;
  FillDistinct(s, m1);
  ASSERT_TRUE(SaveSettings(ini, s, m1, -45, 960));

  const auto text = ReadText(ini);
  EXPECT_EQ(KeysInFile(text), ExpectedKeys());
  EXPECT_EQ(SettingsFileKeys(), ExpectedKeys());
  EXPECT_EQ(text.rfind("[WindowPosition]\nLeft=-45\nTop=960\n[Options]\nSetStackem=1\n", 0), 0u) << text;

  Settings back;
  Module1 m1back;
  LoadSettings(ini, back, m1back);
  s.WinLeft = -45, s.WinTop = 960;
  EXPECT_TRUE(SameSettings(back, s));
  EXPECT_EQ(m1back.SetShowQuikHelp, 0);
  EXPECT_EQ(m1back.SetRandomPct, m1.SetRandomPct);
  EXPECT_TRUE(SameStats(m1back.Stats, m1.Stats));
}

TEST(SettingsFile, WindowEdgeFractionIsWrittenAndCutOffOnReading) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  Module1 m1;
  ASSERT_TRUE(SaveSettings(ini, Settings{}, m1, 12.75f, -0.5f));
  EXPECT_EQ(ReadProfileString(ini, "WindowPosition", "Left"), "12.75");
  EXPECT_EQ(ReadProfileString(ini, "WindowPosition", "Top"), "-0.5");
  Settings back;
  LoadSettings(ini, back, m1);
  EXPECT_EQ(back.WinLeft, 12);
  EXPECT_EQ(back.WinTop, 0);
}

TEST(SettingsFile, SaveKeepsEverythingElseOfTheFile) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  const std::string foreign =
      "; written by hand\r\n"
      "\r\n"
      "[Notes]\r\n"
      "Colour=blue\r\n"
      "\r\n"
      "[options]\r\n"
      "# the next key is ours\r\n"
      "setstackem = 1\r\n"
      "Unknown=abc\r\n"
      "\r\n"
      "[Trailer]\r\n"
      "Z=1\r\n";
  WriteText(ini, foreign);
  Settings s;
  Module1 m1;
  ASSERT_TRUE(SaveSettings(ini, s, m1, 0, 0));
  const auto text = ReadText(ini);

  // Our key kept its spelling and place, and was not added a second time.
  EXPECT_NE(text.find("[options]\r\n# the next key is ours\r\nsetstackem = 0\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("SetStackem"), std::string::npos);
  EXPECT_EQ(KeysInFile(text).size(), ExpectedKeys().size() + 3);  // plus Colour, Unknown, Z

  // Taking out every line of our keys and our new section headers leaves the file as it was.
  const auto strip = [](const std::string& t) {
    std::string out;
    std::istringstream in(t);
    std::string line;
    const auto ours = ExpectedKeys();
    while (std::getline(in, line)) {
      bool drop = line == "[WindowPosition]\r" || line == "[StatsVsComputer]\r" || line == "[StatsVsHumans]\r";
      for (const auto& [section, key] : ours) {
        const auto eq = line.find('=');
        std::string name = eq == std::string::npos ? "" : line.substr(0, eq);
        name.erase(name.find_last_not_of(' ') + 1);
        drop = drop || (eq != std::string::npos && ::strcasecmp(name.c_str(), key.c_str()) == 0);
      }
      if (!drop) out += line + "\n";
    }
    return out;
  };
  EXPECT_EQ(strip(text), strip(foreign));
  EXPECT_EQ(text.find("\n\n"), std::string::npos);  // the file's CRLF line ends were kept for new lines

  Settings back;
  LoadSettings(ini, back, m1);
  EXPECT_EQ(back.SetStackem, 0);
}

TEST(SettingsFile, NamesMatchRegardlessOfCase) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  WriteText(ini, "[options]\nSETOPPONENT=2\nsetrandompct(4)=70\n[STATSVSHUMANS]\nwins3=7\nlastWINNER=3\n");
  Settings s;
  Module1 m1;
  LoadSettings(ini, s, m1);
  EXPECT_EQ(s.SetOpponent, 2);
  EXPECT_EQ(m1.SetRandomPct[4], 70);
  EXPECT_EQ(m1.Stats.Kind[2].Wins[3], 7);
  EXPECT_EQ(m1.Stats.Kind[2].LastWinner, 3);
}

struct ValueCase {
  const char* text;
  int opponent;  // SetOpponent, default 1
  int wins1;     // Wins1, default 0
  float left;    // Left, default 0, 32-bit
};

TEST(SettingsFile, GarbageAndOutOfRangeValues) {
  const ValueCase cases[] = {
      {"2", 2, 2, 2},
      {"abc", 1, 0, 0},
      {"", 1, 0, 0},
      {"12abc", 12, 12, 12},
      {"4.5", 4, 4, 4},
      {"7 ; seven so far", 7, 7, 7},
      {"-", 1, 0, 0},
      {" -7 ", -7, -7, -7},
      {"40000", 32767, 32767, 40000},
      {"-40000", -32768, -32768, -40000},
      {"99999999999", 32767, 32767, 2147483647.0f},
      {"-2147483649", -32768, -32768, -2147483648.0f},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    const auto ini = SettingsFilePath(dir.path());
    WriteText(ini, std::string("[WindowPosition]\nLeft=") + c.text + "\n[Options]\nSetOpponent=" + c.text +
                       "\n[StatsVsComputer]\nWins1=" + c.text + "\n");
    Settings s;
    Module1 m1;
    LoadSettings(ini, s, m1);
    EXPECT_EQ(s.SetOpponent, c.opponent) << c.text;
    EXPECT_EQ(m1.Stats.Kind[1].Wins[1], c.wins1) << c.text;
    EXPECT_EQ(s.WinLeft, c.left) << c.text;
  }
}

TEST(SettingsFile, OptionBoxValueTakesOnlyOneAsChecked) {
  const std::pair<std::int16_t, std::int16_t> cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}, {32767, 0}};
  for (const auto& [stored, box] : cases) EXPECT_EQ(OptionBoxValue(stored), box) << stored;
}

TEST(SettingsFile, ControlsIntoSettings) {
  Settings s;
  Module1 m1;
  ControlValues c;
  c.Option = {0, 1, 0, 1, 1, 0, 1};
  c.Random = 0, c.VsComputer = false, c.FastModeOn = true, c.LearnModeOn = false;
  m1.ShowQuikHelp = false;
  TakeControlsIntoSettings(c, s, m1);
  EXPECT_EQ((std::vector<int>{s.SetStackem, s.SetBackem, s.SetPlacem, s.SetSwitchem, s.SetSmackem, s.SetTakem,
                              s.SetRandom, s.SetOpponent, s.SetFastMode, s.SetLearnMode, m1.SetShowQuikHelp}),
            (std::vector<int>{1, 0, 1, 1, 0, 1, 0, 2, 1, 2, 0}));

  // Under Random the drawn boxes are not stored.
  c.Random = 1, c.VsComputer = true, c.FastModeOn = false, c.LearnModeOn = true;
  m1.ShowQuikHelp = true;
  TakeControlsIntoSettings(c, s, m1);
  EXPECT_EQ((std::vector<int>{s.SetStackem, s.SetBackem, s.SetPlacem, s.SetSwitchem, s.SetSmackem, s.SetTakem,
                              s.SetRandom, s.SetOpponent, s.SetFastMode, s.SetLearnMode, m1.SetShowQuikHelp}),
            (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 2, 1, 1}));
}

TEST(SettingsFile, RandomPercentagesAloneThenAFullSaveKeepsThem) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  const std::array<std::int16_t, 7> pct{0, 0, 100, 33, 5, 50, 99};
  ASSERT_TRUE(SaveRandomPcts(ini, pct));
  EXPECT_EQ(ReadText(ini),
            "[Options]\nSetRandomPct(1)=0\nSetRandomPct(2)=100\nSetRandomPct(3)=33\nSetRandomPct(4)=5\n"
            "SetRandomPct(5)=50\nSetRandomPct(6)=99\n");

  Settings s;
  Module1 m1;
  LoadSettings(ini, s, m1);
  EXPECT_EQ(m1.SetRandomPct, pct);
  ASSERT_TRUE(SaveSettings(ini, s, m1, 0, 0));
  EXPECT_EQ(KeysInFile(ReadText(ini)).size(), 81u);
  Module1 again;
  LoadSettings(ini, s, again);
  EXPECT_EQ(again.SetRandomPct, pct);

  // A later percentage save changes those six lines only.
  const auto before = ReadText(ini);
  ASSERT_TRUE(SaveRandomPcts(ini, {0, 1, 2, 3, 4, 5, 6}));
  auto expected = before;
  for (int i = 1; i <= 6; ++i) {
    const auto key = "SetRandomPct(" + std::to_string(i) + ")=";
    const auto at = expected.find(key) + key.size();
    expected.replace(at, expected.find('\n', at) - at, std::to_string(i));
  }
  EXPECT_EQ(ReadText(ini), expected);
}

TEST(SettingsFile, StatsSaveAndLoadTouchOnlyTheStatistics) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  ASSERT_TRUE(WriteProfileString(ini, "Options", "SetOpponent", "2"));
  Settings s;
  Module1 m1;
  FillDistinct(s, m1);
  ClearStatsKind(m1.Stats, 1);
  ASSERT_TRUE(SaveStats(ini, m1.Stats));
  EXPECT_EQ(ReadProfileString(ini, "Options", "SetOpponent"), "2");
  EXPECT_EQ(ReadProfileString(ini, "StatsVsComputer", "LastWinner"), "0");
  EXPECT_EQ(ReadProfileString(ini, "StatsVsHumans", "LastWinner"), "3");
  EXPECT_EQ(KeysInFile(ReadText(ini)).size(), 63u);

  StatsRecord back;
  LoadStats(ini, back);
  EXPECT_TRUE(SameStats(back, m1.Stats));
  EXPECT_EQ(back.Kind[1].Wins[9], 0);
  EXPECT_EQ(back.Kind[2].Wins[9], 209);
}

TEST(SettingsFile, FailedSaveReturnsFalseAndLosesNothing) {
  TempFolder dir;
  Settings s;
  Module1 m1;
  FillDistinct(s, m1);
  // No such folder: nothing is created.
  EXPECT_FALSE(SaveSettings(SettingsFilePath(dir.File("gone")), s, m1, 0, 0));
  EXPECT_TRUE(dir.Entries().empty());

  // A read-only file in a read-only folder.
  const PermissionsApply permissions;  // root too
  const auto ini = SettingsFilePath(dir.path());
  ASSERT_TRUE(SaveSettings(ini, s, m1, 15, 30));
  const auto before = ReadText(ini);
  ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  Settings other;
  Module1 m1other;
  EXPECT_FALSE(SaveSettings(ini, other, m1other, 0, 0));
  EXPECT_FALSE(SaveStats(ini, m1other.Stats));
  EXPECT_FALSE(SaveRandomPcts(ini, m1other.SetRandomPct));
  EXPECT_EQ(ReadText(ini), before);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tumbrelvane.INI"});
}

StatsChange Win(int kind = 1) { return StatsChange{kind, ResultA, {}}; }

// What a copy of the program does at the end of a counted game (or, without a change, at exit).
bool CountInFile(const std::string& ini, Settings& s, Module1& m1, std::optional<StatsChange> game) {
  return UpdateSettingsFile(
      ini, s, m1, [&] { if (game) RecordStatsChange(m1, *game); }, [&] { return SaveSettings(ini, s, m1, 0, 0); });
}

int Count(const std::string& ini, const char* section, const char* key) {
  return ParseProfileInt(ReadProfileString(ini, section, key).value_or(""), -32768, 32767).value_or(-1);
}

TEST(SettingsFile, ACommentAfterAValueIsIgnoredAndTheCountGoesOn) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  WriteText(ini, "[StatsVsComputer]\nWins8=7 ; seven so far\nWins1=3;x\nWStreak=2 \n");
  Settings s;
  Module1 m1;
  ASSERT_TRUE(CountInFile(ini, s, m1, Win()));
  EXPECT_EQ(ReadProfileString(ini, "StatsVsComputer", "Wins8"), "8");
  EXPECT_EQ(ReadProfileString(ini, "StatsVsComputer", "Wins1"), "4");
  EXPECT_EQ(ReadProfileString(ini, "StatsVsComputer", "WStreak"), "3");
}

TEST(SettingsFile, AByteOrderMarkDoesNotHideTheFirstSection) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  WriteText(ini, "\xEF\xBB\xBF[WindowPosition]\r\nLeft=30\r\nTop=45\r\n[Options]\r\nSetBackem=1\r\n");
  Settings s;
  Module1 m1;
  LoadSettings(ini, s, m1);
  EXPECT_EQ(s.WinLeft, 30);
  EXPECT_EQ(s.SetBackem, 1);
  ASSERT_TRUE(SaveSettings(ini, s, m1, 60, 75));
  const auto text = ReadText(ini);
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF[WindowPosition]\r\nLeft=60\r\nTop=75\r\n[Options]\r\nSetBackem=1\r\n", 0), 0u);
  EXPECT_EQ(text.find("[WindowPosition]", 4), std::string::npos);  // no second one
  EXPECT_EQ(KeysInFile(text).size(), 81u);
}

TEST(SettingsFile, WindowEdgesBeyondTheRangeAreWrittenAtItsEnds) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  Module1 m1;
  ASSERT_TRUE(SaveSettings(ini, Settings{}, m1, 2147483647.0f, -2147483700.0f));
  EXPECT_EQ(ReadProfileString(ini, "WindowPosition", "Left"), "2147483647");
  EXPECT_EQ(ReadProfileString(ini, "WindowPosition", "Top"), "-2147483648");
  ASSERT_TRUE(SaveSettings(ini, Settings{}, m1, 2147483520.0f, -2147483648.0f));  // the ends a float holds
  EXPECT_EQ(ReadProfileString(ini, "WindowPosition", "Left"), "2147483520");
  EXPECT_EQ(ReadProfileString(ini, "WindowPosition", "Top"), "-2147483648");
}

// The file is cut after "Wins8=" (no value, no line end): the count goes on that line, the keys after it
// follow on their own lines, and no line is left over.
TEST(SettingsFile, AFileCutAfterAnEqualsSignGetsTheValueOnThatLine) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  Settings s;
  Module1 m1;
  ASSERT_TRUE(SaveSettings(ini, s, m1, 0, 0));
  const auto whole = ReadText(ini);
  const auto cut = whole.find("Wins8=") + 6;
  WriteText(ini, whole.substr(0, cut));
  ASSERT_TRUE(CountInFile(ini, s, m1, Win()));
  const auto text = ReadText(ini);
  EXPECT_EQ(KeysInFile(text), ExpectedKeys()) << text;
  EXPECT_EQ(text.substr(cut, 2), "1\n") << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 81 + 4) << text;
  EXPECT_EQ(Count(ini, "StatsVsComputer", "Wins8"), 1);
}

// The read under the lock fails (the open, a read call, or the file is shorter than its size said): nothing
// is written, the game stays in memory as when the lock is not had, and the next save that can read writes it.
TEST(SettingsFile, AFailedReadUnderTheLockWritesNothingAndKeepsTheGame) {
  const struct {
    const char* name;
    ProfileStep step;
    bool truncate;  // instead of failing the call, the file is cut short just before it
  } failures[] = {{"open", ProfileStep::OpenToRead, false},
                  {"read", ProfileStep::ReadCall, false},
                  {"short read", ProfileStep::ReadCall, true}};
  for (const auto& f : failures) {
    SCOPED_TRACE(f.name);
    TempFolder dir;
    const auto ini = SettingsFilePath(dir.path());
    Settings s;
    Module1 m1;
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(CountInFile(ini, s, m1, Win()));
    const auto before = ReadText(ini);
    bool failed = false;
    SetProfileTestHook([&](ProfileStep step) {
      if (step != f.step || failed) return false;
      failed = true;
      if (!f.truncate) return true;
      return ::truncate(ini.c_str(), static_cast<off_t>(before.size() / 2)) != 0;
    });
    EXPECT_FALSE(CountInFile(ini, s, m1, Win()));
    SetProfileTestHook({});
    EXPECT_TRUE(failed);
    EXPECT_EQ(m1.UnsavedStats.size(), 1u);
    EXPECT_EQ(m1.Stats.Kind[1].Wins[8], 8);
    if (f.truncate)
      WriteText(ini, before);  // put right by hand
    else
      EXPECT_EQ(ReadText(ini), before);
    ASSERT_TRUE(CountInFile(ini, s, m1, std::nullopt));  // exit
    EXPECT_EQ(Count(ini, "StatsVsComputer", "Wins8"), 8);
    EXPECT_EQ(Count(ini, "StatsVsComputer", "WStreak"), 8);
  }
}

// A clearing in copy A writes the cleared kind alone, on the file as it is then: the game copy B counted
// of the other kind since A read the file stays, and so does how the file writes it.
TEST(SettingsFile, AClearingWritesOnlyTheClearedKindOnTheFileAsItIsThen) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  Settings s;
  Module1 a, b;
  FillDistinct(s, a);
  ASSERT_TRUE(SaveSettings(ini, s, a, 0, 0));
  LoadStats(ini, a.Stats);  // A's statistics window opens
  ASSERT_TRUE(CountInFile(ini, s, b, Win(1)));
  ASSERT_TRUE(WriteProfileString(ini, "StatsVsComputer", "Wins3", "103 ; by hand"));
  const int wins = Count(ini, "StatsVsComputer", "Wins8");
  EXPECT_EQ(wins, 109);

  ASSERT_TRUE(ClearStatsInFile(ini, a, 2));
  EXPECT_TRUE(a.UnsavedStats.empty());
  StatsRecord file;
  LoadStats(ini, file);
  EXPECT_TRUE(SameStats(StatsRecord{file.Kind[0], file.Kind[1], StatsKind{}}, file));
  EXPECT_EQ(file.Kind[1].Wins[8], wins);
  EXPECT_EQ(file.Kind[1].Wins, b.Stats.Kind[1].Wins);
  EXPECT_EQ(ReadProfileString(ini, "StatsVsComputer", "Wins3"), "103 ; by hand");
  EXPECT_EQ(ReadProfileString(ini, "StatsVsHumans", "LastWinner"), "0");
}

// A clearing is made under the lock at once or not at all: while another copy holds the file it changes
// nothing, in the file or in memory, so the games counted after it all stay. One that is made writes this
// copy's unsaved games with it.
TEST(SettingsFileCopies, AClearingIsMadeAtOnceOrNotAtAll) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  Settings s;
  Module1 a, b;
  ASSERT_TRUE(CountInFile(ini, s, a, Win()));
  {
    OtherCopyHoldingLock holder(ini);
    EXPECT_FALSE(ClearStatsInFile(ini, a, 1));
  }
  EXPECT_EQ(a.Stats.Kind[1].Wins[8], 1);
  EXPECT_TRUE(a.UnsavedStats.empty());
  ASSERT_TRUE(CountInFile(ini, s, b, Win()));
  ASSERT_TRUE(CountInFile(ini, s, b, Win()));
  ASSERT_TRUE(CountInFile(ini, s, a, Win()));
  EXPECT_EQ(Count(ini, "StatsVsComputer", "Wins8"), 4);

  {
    OtherCopyHoldingLock holder(ini);
    EXPECT_FALSE(CountInFile(ini, s, a, Win(2)));
  }
  ASSERT_TRUE(ClearStatsInFile(ini, a, 1));
  EXPECT_TRUE(a.UnsavedStats.empty());
  StatsRecord file;
  LoadStats(ini, file);
  EXPECT_TRUE(SameStats(file, a.Stats));
  EXPECT_EQ(file.Kind[1].Wins[8], 0);
  EXPECT_EQ(file.Kind[2].Wins[8], 1);
}

// The exit waits for the lock, and when it still cannot have it the counts it could not write are lost
// and a note says so.
TEST(SettingsFileCopies, AnExitThatCannotWriteItsGamesSaysSo) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  Settings s;
  Module1 m1;
  OtherCopyHoldingLock holder(ini);
  EXPECT_FALSE(CountInFile(ini, s, m1, Win()));
  EXPECT_FALSE(CountInFile(ini, s, m1, Win()));
  std::ostringstream note;
  const auto save = [&] { return SaveSettings(ini, s, m1, 0, 0); };
  EXPECT_FALSE(SaveSettingsAtExit(ini, s, m1, save, note, std::chrono::milliseconds(50)));
  EXPECT_EQ(note.str(), "tumbrelvane: 2 counted games are lost: the settings file " + ini +
                            " was held by another copy of the program for 0.05 s, or could not be read or written\n");
  EXPECT_EQ(holder.Release(), 0);
  note.str("");
  EXPECT_TRUE(SaveSettingsAtExit(ini, s, m1, save, note, std::chrono::milliseconds(50)));
  EXPECT_EQ(note.str(), "");
  EXPECT_EQ(Count(ini, "StatsVsComputer", "Wins8"), 2);
}

// Another copy holds the lock longer than the wait: the game is counted in memory and written, on the
// file as it is then, at the next save.
TEST(SettingsFileCopies, ACopyThatCannotGetTheLockKeepsTheCountForItsNextSave) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  Settings s;
  Module1 m1, other;
  ASSERT_TRUE(CountInFile(ini, s, m1, Win()));
  OtherCopyHoldingLock holder(ini);
  EXPECT_FALSE(CountInFile(ini, s, m1, Win()));
  EXPECT_EQ(m1.Stats.Kind[1].Wins[8], 2);
  EXPECT_EQ(m1.UnsavedStats.size(), 1u);
  EXPECT_EQ(Count(ini, "StatsVsComputer", "Wins8"), 1);
  EXPECT_EQ(holder.Release(), 0);

  ASSERT_TRUE(CountInFile(ini, s, other, Win()));  // another copy counts meanwhile
  ASSERT_TRUE(CountInFile(ini, s, m1, std::nullopt));  // exit
  EXPECT_TRUE(m1.UnsavedStats.empty());
  EXPECT_EQ(Count(ini, "StatsVsComputer", "Wins8"), 3);
  EXPECT_EQ(Count(ini, "StatsVsComputer", "WStreak"), 3);
}

constexpr int kGamesEach = 300;

// A copy's last tries at what it could not write yet; its exit code: 0 when nothing is left unsaved.
int WriteWhatIsLeft(const std::function<void()>& save, const Module1& m1) {
  for (int i = 0; i < 10 && !m1.UnsavedStats.empty(); ++i) save();
  return m1.UnsavedStats.empty() ? 0 : 1;
}

// Two copies in one folder, each its own process, counting games at the same moment.
TEST(SettingsFileCopies, TwoCopiesCountingAtOnceKeepEveryGame) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  const auto copy = [&](int result) {
    return StartChild([&ini, result] {
      Settings s;
      Module1 m1;
      for (int i = 0; i < kGamesEach; ++i) CountInFile(ini, s, m1, StatsChange{1, result, {}});
      return WriteWhatIsLeft([&] { CountInFile(ini, s, m1, std::nullopt); }, m1);
    });
  };
  const pid_t a = copy(ResultA), b = copy(ResultB);
  EXPECT_EQ(WaitChild(a), 0);
  EXPECT_EQ(WaitChild(b), 0);
  EXPECT_EQ(Count(ini, "StatsVsComputer", "Wins8"), kGamesEach);
  EXPECT_EQ(Count(ini, "StatsVsComputer", "Losses8"), kGamesEach);
  EXPECT_EQ(Count(ini, "StatsVsComputer", "Wins1"), kGamesEach);
  EXPECT_EQ(Count(ini, "StatsVsComputer", "Losses1"), kGamesEach);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tumbrelvane.INI"});
}

// Copy A counts games against the computer while copy B, whose statistics window was opened long ago,
// counts games against humans and clears them over and over.
TEST(SettingsFileCopies, ClearingsInOneCopyKeepTheOtherCopysCountsOfTheOtherKind) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  const pid_t a = StartChild([&ini] {
    Settings s;
    Module1 m1;
    for (int i = 0; i < kGamesEach; ++i) CountInFile(ini, s, m1, Win(1));
    return WriteWhatIsLeft([&] { CountInFile(ini, s, m1, std::nullopt); }, m1);
  });
  const pid_t b = StartChild([&ini] {
    Settings s;
    Module1 m1;
    for (int i = 0; i < kGamesEach; ++i) {
      if (i % 3 == 0) CountInFile(ini, s, m1, Win(2));
      ClearStatsInFile(ini, m1, 2);
    }
    bool cleared = false;  // the last clearing is made in the end
    for (int i = 0; i < 10 && !cleared; ++i) cleared = ClearStatsInFile(ini, m1, 2);
    return cleared && m1.UnsavedStats.empty() ? 0 : 1;
  });
  EXPECT_EQ(WaitChild(a), 0);
  EXPECT_EQ(WaitChild(b), 0);
  StatsRecord file;
  LoadStats(ini, file);
  EXPECT_EQ(file.Kind[1].Wins[8], kGamesEach);
  EXPECT_EQ(file.Kind[1].Wins[9], kGamesEach);
  EXPECT_TRUE(SameStats(StatsRecord{file.Kind[0], file.Kind[1], StatsKind{}}, file));
}

// kill -9 at any moment of a save: the file is always whole, and the next start leaves no temporary file.
TEST(SettingsFileCopies, KilledDuringSavesTheFileStaysWholeAndTheNextStartLeavesNoTemporaryFile) {
  TempFolder dir;
  const auto ini = SettingsFilePath(dir.path());
  {
    Settings s;
    Module1 m1;
    ASSERT_TRUE(SaveSettings(ini, s, m1, 0, 0));
  }
  constexpr int kKills = 60;
  int leftBehind = 0, counted = 0;
  for (int round = 0; round < kKills; ++round) {
    const pid_t copy = StartChild([&ini] {
      Settings s;
      Module1 m1;
      for (;;) CountInFile(ini, s, m1, Win());
      return 0;
    });
    ::usleep(static_cast<useconds_t>(3000 + (round * 7919) % 15000));
    ::kill(copy, SIGKILL);
    EXPECT_EQ(WaitChild(copy), -1);
    const auto text = ReadText(ini);
    ASSERT_EQ(KeysInFile(text), ExpectedKeys()) << "round " << round << ":\n" << text;
    const int wins = Count(ini, "StatsVsComputer", "Wins8");
    EXPECT_GE(wins, counted);
    counted = wins;
    leftBehind += dir.Entries().size() > 1 ? 1 : 0;
    RemoveStaleProfileTemporaries(ini);  // what the next start does first
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"tumbrelvane.INI"}) << "round " << round;
  }
  std::cout << kKills << " kills during saves, " << counted << " games counted, " << leftBehind
            << " kills left a temporary file, none after the next start\n";
}

// A copy killed after each write call in turn of an in-place write (a file in a folder that takes no new
// file, or a file with a second name): the file always reads as before the save or after it, every key
// once and no other line, whether the text grows (a count) or shrinks (a clearing of large counts).
TEST(SettingsFileCopies, KilledDuringAnInPlaceWriteTheFileIsTheOldOrTheNew) {
  const PermissionsApply permissions;  // root too
  for (const bool secondName : {false, true}) {
    for (const bool shrink : {false, true}) {
      SCOPED_TRACE(std::string(secondName ? "a second name" : "a read-only folder") + (shrink ? ", shrinking" : ", growing"));
      TempFolder dir;
      const auto ini = SettingsFilePath(dir.path());
      Settings s;
      Module1 m1;
      if (shrink) FillDistinct(s, m1);
      for (auto& kind : m1.Stats.Kind)
        for (auto* row : {&kind.Wins, &kind.Losses})
          for (std::size_t r = 1; r <= kStatsRows; ++r) (*row)[r] = static_cast<std::int16_t>(shrink ? 30000 + r : 9);
      ASSERT_TRUE(SaveSettings(ini, s, m1, 0, 0));
      ASSERT_EQ(secondName ? ::link(ini.c_str(), dir.File("other.INI").c_str()) : ::chmod(dir.path().c_str(), 0555), 0);
      const auto old = ReadText(ini);
      StatsRecord before, after = m1.Stats;
      LoadStats(ini, before);
      if (shrink) {
        ClearStatsKind(after, 1);
        ClearStatsKind(after, 2);
      } else {
        CountGameResult(after, 1, ResultA, {});
      }
      bool done = false;
      for (int n = 1; n < 400 && !done; ++n) {
        const pid_t copy = StartChild([&] {
          int calls = 0;
          SetProfileTestHook([&](ProfileStep step) {
            if (step == ProfileStep::WriteCall && ++calls == n) ::raise(SIGKILL);
            return false;
          });
          Module1 mine;
          Settings mineSettings;
          if (shrink) return SaveStats(ini, after) ? 0 : 1;
          return CountInFile(ini, mineSettings, mine, Win()) ? 0 : 1;
        });
        const int code = WaitChild(copy);
        ASSERT_TRUE(code == 0 || code == -1) << code;
        done = code == 0;
        const auto text = ReadText(ini);
        ASSERT_EQ(KeysInFile(text), ExpectedKeys()) << "killed after write call " << n << ":\n" << text;
        EXPECT_GE(text.size(), old.size());
        StatsRecord file;
        LoadStats(ini, file);
        EXPECT_TRUE(SameStats(file, before) || SameStats(file, after)) << "killed after write call " << n << ":\n" << text;
        if (secondName) {
          EXPECT_EQ(ReadText(dir.File("other.INI")), text);
        }
        if (!done) WriteText(ini, old);  // in place, as it was
      }
      EXPECT_TRUE(done);
      ::chmod(dir.path().c_str(), 0755);
      EXPECT_EQ(dir.Entries().size(), secondName ? 2u : 1u);
    }
  }
}

}  // namespace
