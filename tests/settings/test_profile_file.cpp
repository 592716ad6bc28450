#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "settings/profile_file.h"
#include "temp_folder.h"

namespace {

TEST(ProfileFile, MissingFileSectionOrKeyReadsAsAbsent) {
  TempFolder dir;
  const auto ini = dir.File("a.INI");
  EXPECT_EQ(ReadProfileString(ini, "Options", "SetStackem"), std::nullopt);
  WriteText(ini, "[Options]\nSetStackem=1\n");
  EXPECT_EQ(ReadProfileString(ini, "Other", "SetStackem"), std::nullopt);
  EXPECT_EQ(ReadProfileString(ini, "Options", "SetBackem"), std::nullopt);
  EXPECT_EQ(ReadProfileString(ini, "Options", "SetStackem"), "1");
}

TEST(ProfileFile, ReadsIgnoreLetterCaseBlanksCommentsAndLaterDuplicates) {
  const ProfileText text(
      "Stray=9\n"
      "; [Options] in a comment\n"
      "  [ OPTIONS ]  \r\n"
      "# SetStackem=5\n"
      "setstackem =  7 \r\n"
      "SETSTACKEM=8\n"
      "[Options]\n"
      "SetBackem=3\n");
  EXPECT_EQ(text.Value("options", "SetStackem"), "7");
  EXPECT_EQ(text.Value("Options", "Stray"), std::nullopt);  // before any section
  EXPECT_EQ(text.Value("Options", "SetBackem"), std::nullopt);  // only the first section of a name counts
}

struct EditCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class ProfileEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ProfileEdit, ChangesOnlyTheOneValue) {
  const auto& c = GetParam();
  ProfileText text(c.before);
  text.Set(c.section, c.key, c.value);
  EXPECT_EQ(text.Content(), c.after);
  EXPECT_EQ(text.Value(c.section, c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileEdit,
    ::testing::Values(
        EditCase{"EmptyFile", "", "Options", "SetBackem", "1", "[Options]\nSetBackem=1\n"},
        EditCase{"ReplaceKeepsSpellingAndBlanks", "; top\n[options]\n  setbackem = 0\nOther=x\n\n[Next]\nA=1\n",
                 "Options", "SetBackem", "1", "; top\n[options]\n  setbackem = 1\nOther=x\n\n[Next]\nA=1\n"},
        EditCase{"NewKeyAfterLastKeyOfSection", "[Options]\nA=1\n; note\n\n[Next]\nB=2\n", "Options", "C", "3",
                 "[Options]\nA=1\nC=3\n; note\n\n[Next]\nB=2\n"},
        EditCase{"NewKeyInSectionWithoutKeys", "[Options]\n\n[Next]\n", "options", "C", "3",
                 "[Options]\nC=3\n\n[Next]\n"},
        EditCase{"NewSectionAfterUnterminatedLastLine", "[Next]\r\nB=2", "Options", "C", "-3",
                 "[Next]\r\nB=2\r\n[Options]\r\nC=-3\r\n"},
        EditCase{"ReplaceOnCrLfLineKeepsLineEnd", "[Next]\r\nB=2\r\nD=4\r\n", "NEXT", "b", "20",
                 "[Next]\r\nB=20\r\nD=4\r\n"},
        EditCase{"EmptyValueReplaced", "[Next]\nB=\n", "Next", "B", "5", "[Next]\nB=5\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFile, BatchGivesTheSameFileAsSingleWritesAndLeavesNoTemporaryFile) {
  TempFolder dir;
  const std::string original = "; keep me\n[B]\nx=1\n\n[A]\nY=2\n";
  const auto single = dir.File("single.INI");
  const auto batched = dir.File("batched.INI");
  WriteText(single, original);
  WriteText(batched, original);

  const struct { const char *s, *k, *v; } writes[] = {
      {"A", "y", "20"}, {"C", "z", "3"}, {"b", "X", "10"}, {"A", "w", "4"}, {"C", "z", "30"}};
  ProfileBatch batch(batched);
  for (const auto& w : writes) {
    EXPECT_TRUE(WriteProfileString(single, w.s, w.k, w.v));
    batch.Write(w.s, w.k, w.v);
  }
  ASSERT_TRUE(batch.Commit());
  EXPECT_EQ(ReadText(batched), "; keep me\n[B]\nx=10\n\n[A]\nY=20\nw=4\n[C]\nz=30\n");
  EXPECT_EQ(ReadText(batched), ReadText(single));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"batched.INI", "single.INI"}));
}

TEST(ProfileFile, RewriteKeepsTheFilePermissions) {
  TempFolder dir;
  const auto ini = dir.File("a.INI");
  WriteText(ini, "[A]\nx=1\n");
  ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
  ASSERT_TRUE(WriteProfileString(ini, "A", "x", "2"));
  struct stat st {};
  ASSERT_EQ(::stat(ini.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(ProfileFile, FailedWritesReturnFalseAndChangeNothing) {
  TempFolder dir;
  // A folder that does not exist.
  EXPECT_FALSE(WriteProfileString(dir.File("missing/a.INI"), "A", "x", "1"));
  // A path that is a folder.
  ::mkdir(dir.File("folder.INI").c_str(), 0755);
  EXPECT_FALSE(WriteProfileString(dir.File("folder.INI"), "A", "x", "1"));
  // Names or values that would break the file.
  const auto ini = dir.File("a.INI");
  WriteText(ini, "[A]\nx=1\n");
  EXPECT_FALSE(WriteProfileString(ini, "A", "x", "1\n[B]"));
  EXPECT_FALSE(WriteProfileString(ini, "A]", "x", "1"));
  EXPECT_FALSE(WriteProfileString(ini, "A", "x=y", "1"));
  EXPECT_EQ(ReadText(ini), "[A]\nx=1\n");
}

TEST(ProfileFile, ReadOnlyFolderLosesNothing) {
  if (RunningAsRoot()) GTEST_SKIP() << "chmod does not stop root from writing";
  TempFolder dir;
  const auto ini = dir.File("a.INI");
  WriteText(ini, "[A]\nx=1\n");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  EXPECT_FALSE(WriteProfileString(ini, "A", "x", "2"));
  EXPECT_FALSE(WriteProfileString(dir.File("new.INI"), "A", "x", "2"));
  EXPECT_EQ(ReadText(ini), "[A]\nx=1\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.INI"});

  // A read-only file in a writable folder is not replaced either.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
  EXPECT_FALSE(WriteProfileString(ini, "A", "x", "2"));
  EXPECT_EQ(ReadText(ini), "[A]\nx=1\n");
}

struct IntCase {
  const char* text;
  std::optional<int> expected;
  bool allowFraction;
};

TEST(ProfileFile, ParseProfileInt) {
  const IntCase cases[] = {
      {"0", 0, false},          {"-45", -45, false},        {" 17 ", 17, false},      {"+8", 8, false},
      {"32767", 32767, false},  {"32768", 32767, false},    {"-99999999999999999999", -32768, false},
      {"", std::nullopt, false}, {"-", std::nullopt, false}, {"abc", std::nullopt, false},
      {"12abc", std::nullopt, false}, {"1 2", std::nullopt, false}, {"4.5", std::nullopt, false},
      {"4.5", 4, true},         {"-4.99", -4, true},        {"4.", 4, true},          {"4.5.1", std::nullopt, true},
      {"1e3", std::nullopt, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseProfileInt(c.text, -32768, 32767, c.allowFraction), c.expected)
        << '"' << c.text << "\" fraction " << c.allowFraction;
}

}  // namespace
