#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "settings/profile_file.h"
#include "temp_folder.h"
#include "support/case_print.h"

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

  const ProfileText marked("\xEF\xBB\xBF[Options]\nSetStackem=1\n");
  EXPECT_EQ(marked.Value("Options", "SetStackem"), "1");
}

struct EditCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  CaseFields(os)("before", c.before)("section", c.section)("key", c.key)("value", c.value)("after", c.after);
}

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
        EditCase{"EmptyValueReplaced", "[Next]\nB=\n", "Next", "B", "5", "[Next]\nB=5\n"},
        EditCase{"CommentAfterValueReplaced", "[Next]\nB=7 ; seven\n", "Next", "B", "8", "[Next]\nB=8\n"},
        EditCase{"ByteOrderMarkKeptAndNotPartOfTheFirstSection", "\xEF\xBB\xBF[Next]\r\nB=2\r\n", "Next", "B", "3",
                 "\xEF\xBB\xBF[Next]\r\nB=3\r\n"},
        EditCase{"ByteOrderMarkAloneThenNewSection", "\xEF\xBB\xBF", "Next", "B", "3", "\xEF\xBB\xBF[Next]\nB=3\n"}),
    CaseName{});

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

TEST(ProfileFile, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
  const PermissionsApply permissions;  // root too
  TempFolder dir;
  const auto ini = dir.File("a.INI");
  WriteText(ini, "[A]\nx=1\ny=22\n");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  EXPECT_TRUE(WriteProfileString(ini, "A", "x", "2"));
  EXPECT_EQ(ReadText(ini), "[A]\nx=2\ny=22\n");
  EXPECT_TRUE(WriteProfileString(ini, "A", "y", "3"));  // shorter
  EXPECT_TRUE(WriteProfileString(ini, "B", "z", "4"));  // longer
  EXPECT_EQ(ReadText(ini), "[A]\nx=2\ny=3\n[B]\nz=4\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.INI"});
  // The folder takes no new file.
  EXPECT_FALSE(WriteProfileString(dir.File("new.INI"), "A", "x", "2"));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.INI"});

  // A read-only file is not written, in a read-only folder or a writable one.
  ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
  EXPECT_FALSE(WriteProfileString(ini, "A", "x", "5"));
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  EXPECT_FALSE(WriteProfileString(ini, "A", "x", "5"));
  EXPECT_EQ(ReadText(ini), "[A]\nx=2\ny=3\n[B]\nz=4\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.INI"});
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// A file shared by a group (0664 in a group-writable, set-group-ID folder) keeps its owner, group and
// mode whoever of the group writes it. Run as root, the writers are other users; otherwise the owner.
TEST(ProfileFile, AGroupSharedFileStaysTheGroups) {
  TempFolder dir;
  const auto ini = dir.File("a.INI");
  WriteText(ini, "[A]\nx=0\n");
  ASSERT_EQ(::chmod(ini.c_str(), 0664), 0);
  if (!RunningAsRoot()) {
    const struct stat before = StatOf(ini);
    ASSERT_TRUE(WriteProfileString(ini, "A", "x", "1"));
    const struct stat after = StatOf(ini);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(after.st_gid, before.st_gid);
    return;
  }
  constexpr gid_t kGroup = 4242;
  constexpr uid_t kOwner = 65533, kMember = 65534;
  ASSERT_EQ(::chown(dir.path().c_str(), 0, kGroup), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 02775), 0);
  ASSERT_EQ(::chown(ini.c_str(), kOwner, kGroup), 0);
  const struct {
    const char* who;
    uid_t uid;
  } writers[] = {{"a member of the group", kMember}, {"the owner", kOwner}, {"root", 0}};
  int value = 0;
  for (const auto& w : writers) {
    SCOPED_TRACE(w.who);
    const std::string text = std::to_string(++value);
    const auto write = [&] { return WriteProfileString(ini, "A", "x", text) ? 0 : 1; };
    EXPECT_EQ(w.uid == 0 ? write() : RunAsUser(w.uid, w.uid, {kGroup}, write), 0);
    EXPECT_EQ(ReadText(ini), "[A]\nx=" + text + "\n");
    const struct stat st = StatOf(ini);
    EXPECT_EQ(st.st_uid, kOwner);
    EXPECT_EQ(st.st_gid, kGroup);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.INI"});
  }
}

TEST(ProfileFile, ALinkStaysALinkAndItsTargetIsWritten) {
  TempFolder dir;
  ASSERT_EQ(::mkdir(dir.File("real").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(dir.File("program").c_str(), 0755), 0);
  const auto target = dir.File("real/a.INI"), link = dir.File("program/a.INI");
  WriteText(target, "[A]\nx=1\n");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(::symlink("../real/a.INI", link.c_str()), 0);
  ASSERT_TRUE(WriteProfileString(link, "A", "x", "2"));
  EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
  EXPECT_EQ(ReadText(target), "[A]\nx=2\n");
  EXPECT_EQ(StatOf(target).st_mode & 07777, 0640u);

  // A link whose target is missing: the target comes into being.
  const auto missing = dir.File("program/b.INI");
  ASSERT_EQ(::symlink(dir.File("real/b.INI").c_str(), missing.c_str()), 0);
  ASSERT_TRUE(WriteProfileString(missing, "B", "y", "3"));
  EXPECT_TRUE(S_ISLNK(StatOf(missing).st_mode));
  EXPECT_EQ(ReadText(dir.File("real/b.INI")), "[B]\ny=3\n");

  // Temporary files are looked for beside the target.
  WriteText(dir.File("real/a.INI.tmp1-0"), "[A]\n");
  RemoveStaleProfileTemporaries(link);
  EXPECT_EQ(TempFolder::EntriesOf(dir.File("real")), (std::vector<std::string>{"a.INI", "b.INI"}));
  EXPECT_EQ(TempFolder::EntriesOf(dir.File("program")), (std::vector<std::string>{"a.INI", "b.INI"}));
}

// Start-up removes what writers that were stopped left behind, and only that.
TEST(ProfileFile, StaleTemporariesAreRemovedAndLiveOnesStay) {
  TempFolder dir;
  const auto ini = dir.File("a.INI");
  WriteText(ini, "[A]\nx=1\n");
  const pid_t gone = StartChild([] { return 0; });
  ASSERT_EQ(WaitChild(gone), 0);
  const std::string dead = std::to_string(gone), self = std::to_string(::getpid()),
                    parent = std::to_string(::getppid());
  WriteText(dir.File("a.INI.tmp" + dead + "-0"), "[A]\nx=");        // stopped halfway
  WriteText(dir.File("a.INI.tmp" + dead + "-1"), "");                // stopped before writing
  WriteText(dir.File("a.INI.tmp" + self + "-2"), "[A]\nx=2\n");   // being written: locked
  WriteText(dir.File("a.INI.tmp" + parent + "-3"), "");              // just created by a running writer
  WriteText(dir.File("a.INI.tmpnotes"), "x");
  WriteText(dir.File("b.INI.tmp" + dead + "-0"), "x");
  const int writing = ::open(dir.File("a.INI.tmp" + self + "-2").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(writing, LOCK_EX), 0);
  RemoveStaleProfileTemporaries(ini);
  ::close(writing);
  std::vector<std::string> kept = {"a.INI", "a.INI.tmp" + self + "-2", "a.INI.tmp" + parent + "-3", "a.INI.tmpnotes",
                                   "b.INI.tmp" + dead + "-0"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(dir.Entries(), kept);
  EXPECT_EQ(ReadText(ini), "[A]\nx=1\n");
}

// Another program holding the lock longer than the wait: the write gives up and changes nothing.
TEST(ProfileFile, AWriteWaitsForTheLockAndGivesUpAfterAWhile) {
  TempFolder dir;
  const auto ini = dir.File("a.INI");
  WriteText(ini, "[A]\nx=1\n");
  OtherCopyHoldingLock holder(ini);
  EXPECT_FALSE(ProfileLock(ini, std::chrono::milliseconds(50)).Held());
  EXPECT_FALSE(WriteProfileString(ini, "A", "x", "2"));
  EXPECT_EQ(ReadProfileString(ini, "A", "x"), "1");  // a reader that waits in vain reads anyway
  // Released during a wait: the write goes ahead.
  EXPECT_EQ(holder.Release(), 0);
  EXPECT_TRUE(WriteProfileString(ini, "A", "x", "3"));
  EXPECT_EQ(ReadText(ini), "[A]\nx=3\n");
}

// The lock of an outer read-change-write covers the writes inside it, also after the file was replaced.
TEST(ProfileFile, NestedLocksAndWritesUseTheOuterLock) {
  TempFolder dir;
  const auto ini = dir.File("a.INI");
  const ProfileLock outer(ini);
  ASSERT_TRUE(outer.Held());
  EXPECT_TRUE(std::filesystem::exists(ini));
  EXPECT_TRUE(WriteProfileString(ini, "A", "x", "1"));
  EXPECT_TRUE(WriteProfileString(ini, "A", "x", "2"));
  EXPECT_TRUE(ProfileLock(ini, std::chrono::milliseconds(0)).Held());
  // Another program still finds the file locked.
  EXPECT_EQ(WaitChild(StartChild([&] {
              const int fd = ::open(ini.c_str(), O_RDONLY);
              return ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1;
            })),
            0);
  EXPECT_EQ(ReadProfileString(ini, "A", "x"), "2");
}

struct IntCase {
  const char* text;
  std::optional<int> expected;
};

TEST(ProfileFile, ParseProfileIntReadsSignAndLeadingDigits) {
  const IntCase cases[] = {
      {"0", 0},           {"-45", -45},       {" 17 ", 17},          {"+8", 8},
      {"32767", 32767},   {"32768", 32767},   {"-99999999999999999999", -32768},
      {"", std::nullopt}, {"-", std::nullopt}, {"abc", std::nullopt}, {"- 3", std::nullopt}, {"+-3", std::nullopt},
      {"12abc", 12},      {"1 2", 1},         {"4.5", 4},            {"-4.99", -4}, {"7 ; seven so far", 7},
      {"0x1F", 0},        {"1e3", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseProfileInt(c.text, -32768, 32767), c.expected) << '"' << c.text << '"';
}

}  // namespace
