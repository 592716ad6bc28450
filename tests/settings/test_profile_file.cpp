#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "settings/profile_file.h"
#include "settings/profile_property.h"
#include "support/case_print.h"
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

  const ProfileText marked("\xEF\xBB\xBF[Options]\nSetStackem=1\n");
  EXPECT_EQ(marked.Value("Options", "SetStackem"), "1");
}

// An old editor's file: CR alone ends a line, as LF and CRLF do.
TEST(ProfileFile, CrLfAndCrAloneAllEndALine) {
  const ProfileText text("[Options]\rSetStackem=7\r[Stats]\nWins8=3\r\nWins9=4\rLast=5");
  EXPECT_EQ(text.Value("Options", "SetStackem"), "7");
  EXPECT_EQ(text.Value("Options", "Wins8"), std::nullopt);
  EXPECT_EQ(text.Value("Stats", "Wins8"), "3");
  EXPECT_EQ(text.Value("Stats", "Wins9"), "4");
  EXPECT_EQ(text.Value("Stats", "Last"), "5");
}

// Texts of every line shape (no line end, no value, blanks, NULs and control bytes, lines that look like a
// header, duplicates), each given the same writes: a batch gives the single writes' text, each write changes
// only its own line or adds lines, and every value written reads back (tests/settings/profile_property.h,
// also the fuzz target's property).
TEST(ProfileFile, WritesIntoAnyLineShapeReadBackAndKeepEveryOtherLine) {
  using namespace std::string_literals;
  const std::string texts[] = {
      "",
      "[s]\n abs8=1\r abs8=-65\n",
      "[s]\nk=",
      "[s]\nk",
      "[s]\nk=1",
      "[s",
      "[s\nk=1\n[t\r",
      "[s]\nk]=1\nk=2]\nx=\n",
      "[s]\nk==\nk=3\n",
      "[s]\0\nk\0=1\0\n\x01k=2\x7F\n"s,
      "\0[s]\n k = 1 \n"s,
      "[s]\r\n\r\nk=1\r",
      "[s]\n\r\nk=1\n\r",
      "k=1\n[s]",
      "[ s ]  \n  k  =  1  \n",
      "[s]\n;k=1\n#k=2\n[k=3\nk=4",
      "[s]\n[s]\nk=1\n",
      "[S]\nK=1\n[s]\nk=2\n",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF[s]\rk=1",
      "[t]\nk=1\n[s]\n\n\n",
      "[s]\rk=1\r\n\n[t]\r",  // lines added with CR before a blank LF line
  };
  const std::vector<std::vector<ProfileWrite>> batches = {
      {{"s", "k", "5"}},
      {{"s", "k", "5"}, {"s", "new", "6"}, {"t", "k", "7"}, {"u", "k", ""}, {"S", "K", "8"}},
      {{"t", "x", "1"}, {"s", "new", "-2"}, {"s", "k", ""}},
  };
  for (const auto& text : texts)
    for (const auto& writes : batches) EXPECT_EQ(CheckProfileWrites(text, writes), "") << '"' << text << '"';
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
        EditCase{"ByteOrderMarkAloneThenNewSection", "\xEF\xBB\xBF", "Next", "B", "3", "\xEF\xBB\xBF[Next]\nB=3\n"},
        EditCase{"CrOnlyReplace", "[Next]\rB=2\rD=4\r", "NEXT", "b", "20", "[Next]\rB=20\rD=4\r"},
        EditCase{"CrOnlyNewKey", "[Next]\rB=2\r[Other]\rB=1\r", "Next", "C", "3", "[Next]\rB=2\rC=3\r[Other]\rB=1\r"},
        EditCase{"CrOnlyNewSectionAfterUnterminatedLine", "[A]\rx=1", "B", "y", "2", "[A]\rx=1\r[B]\ry=2\r"},
        EditCase{"LoneCrEndsALineInAnLfFile", "[s]\n abs8=1\r abs8=-65\n", "s", "abs8", "5",
                 "[s]\n abs8=5\r abs8=-65\n"},
        EditCase{"CrLfAfterCrIsOneLineEnd", "[s]\r\r\nk=1\r\n", "s", "k", "2", "[s]\r\r\nk=2\r\n"}),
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
  EXPECT_TRUE(WriteProfileString(ini, "A", "y", "3"));  // shorter: a blank after the value keeps the size
  EXPECT_EQ(ReadText(ini), "[A]\nx=2\ny=3 \n");
  EXPECT_TRUE(WriteProfileString(ini, "B", "z", "4"));  // longer
  EXPECT_EQ(ReadText(ini), "[A]\nx=2\ny=3 \n[B]\nz=4\n");
  EXPECT_TRUE(WriteProfileString(ini, "A", "y", "44"));  // the blank is the value's
  EXPECT_EQ(ReadText(ini), "[A]\nx=2\ny=44\n[B]\nz=4\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.INI"});
  // The folder takes no new file.
  EXPECT_FALSE(WriteProfileString(dir.File("new.INI"), "A", "x", "2"));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.INI"});

  // A read-only file is not written, in a read-only folder or a writable one.
  ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
  EXPECT_FALSE(WriteProfileString(ini, "A", "x", "5"));
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  EXPECT_FALSE(WriteProfileString(ini, "A", "x", "5"));
  EXPECT_EQ(ReadText(ini), "[A]\nx=2\ny=44\n[B]\nz=4\n");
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

// A file with a second name (a hard link) is written in place, so both names keep every write.
TEST(ProfileFile, AFileWithTwoNamesKeepsThemBoth) {
  TempFolder dir;
  const auto a = dir.File("a.INI"), b = dir.File("b.INI");
  WriteText(a, "[A]\nx=1\n");
  ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
  ASSERT_TRUE(WriteProfileString(a, "A", "x", "2"));
  ASSERT_TRUE(WriteProfileString(b, "A", "y", "3"));
  ASSERT_TRUE(WriteProfileString(a, "A", "x", "40"));
  EXPECT_EQ(ReadText(a), "[A]\nx=40\ny=3\n");
  EXPECT_EQ(ReadText(b), ReadText(a));
  EXPECT_EQ(StatOf(a).st_ino, StatOf(b).st_ino);
  EXPECT_EQ(StatOf(a).st_nlink, 2u);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.INI", "b.INI"}));
}

// A settings path that is not a regular file, after its links are followed, is a file that cannot be used:
// nothing is read from it (no endless read, no wait for a writer), it is neither locked nor written. Run in
// another process, so a hang or a crash fails the test.
TEST(ProfileFile, OnlyRegularFilesAreReadOrWritten) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo.INI").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("fifo.INI", dir.File("to-fifo.INI").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", dir.File("zero.INI").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("folder", dir.File("to-folder.INI").c_str()), 0);
  const struct {
    const char* name;
    bool write;  // a write is tried (not on a device of the system's)
  } paths[] = {{"fifo.INI", true}, {"to-fifo.INI", true}, {"zero.INI", false}, {"to-folder.INI", true}};
  for (const auto& p : paths) {
    SCOPED_TRACE(p.name);
    const auto path = dir.File(p.name);
    EXPECT_EQ(WaitChild(StartChild([&] {
                ::alarm(20);
                int broke = 0;
                if (ReadProfileString(path, "A", "x")) broke |= 1;
                if (ProfileLock(path).Held()) broke |= 2;
                if (p.write && WriteProfileString(path, "A", "x", "1")) broke |= 4;
                return broke;
              })),
              0);
  }
  EXPECT_EQ(dir.Entries(),
            (std::vector<std::string>{"fifo.INI", "folder", "to-fifo.INI", "to-folder.INI", "zero.INI"}));
  EXPECT_TRUE(TempFolder::EntriesOf(dir.File("folder")).empty());
}

// Names of one FNV-1a hash (folded to lower case), each "k" and 13 blocks of 4 characters: at each block two
// blocks that give the same hash from the hash so far, so every choice of the 13 pairs gives the same hash.
std::vector<std::string> NamesOfOneHash() {
  const auto step = [](std::uint32_t h, const std::string& s) {
    for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
  };
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  const auto block = [&](std::uint32_t i) {
    std::string b;
    for (int d = 0; d < 4; ++d, i /= 36) b += alphabet[i % 36];
    return b;
  };
  std::uint32_t h = step(2166136261u, "k");
  std::vector<std::string> names = {"k"};
  std::string first, second;
  for (int stage = 0; stage < 13; ++stage) {
    if (second.empty() || step(h, first) != step(h, second)) {  // the last pair mostly does again
      std::unordered_map<std::uint32_t, std::uint32_t> seen;
      second.clear();
      for (std::uint32_t i = 0; i < 36u * 36 * 36 * 36 && second.empty(); ++i) {
        const auto [it, fresh] = seen.emplace(step(h, block(i)), i);
        if (!fresh) first = block(it->second), second = block(i);
      }
      if (second.empty()) std::abort();
    }
    h = step(h, first);
    std::vector<std::string> longer;
    for (const auto& n : names) longer.push_back(n + first), longer.push_back(n + second);
    names = std::move(longer);
  }
  return names;
}

// 8,192 key names chosen to share a hash cost the index no more than names taken at random.
TEST(ProfileFile, ChosenKeyNamesDoNotSlowTheIndex) {
  const auto names = NamesOfOneHash();
  ASSERT_EQ(names.size(), 8192u);
  std::string text = "[Options]\n";
  for (const auto& n : names) text += n + "=1\n";
  text += "SetStackem=7\n";
  const std::uint64_t before = ProfileIndexProbes();
  ProfileText file(text);
  EXPECT_EQ(file.Value("Options", "SetStackem"), "7");
  EXPECT_EQ(file.Value("Options", names[4321]), "1");
  file.Set("Options", names[17], "2");
  EXPECT_LT(ProfileIndexProbes() - before, 8 * names.size());
}

// A lock wait that times out leaves nothing behind: no thread, no open file.
TEST(ProfileFile, ATimedOutWaitLeavesNoThreadAndNoOpenFile) {
  TempFolder dir;
  const auto ini = dir.File("a.INI");
  WriteText(ini, "[A]\nx=1\n");
  const auto count = [](const char* folder) { return TempFolder::EntriesOf(folder).size(); };
  OtherCopyHoldingLock holder(ini);
  const auto threads = count("/proc/self/task"), files = count("/proc/self/fd");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(ProfileLock(ini, std::chrono::milliseconds(20)).Held());
  EXPECT_FALSE(WriteProfileString(ini, "A", "x", "2"));
  EXPECT_EQ(ReadProfileString(ini, "A", "x"), "1");
  EXPECT_EQ(count("/proc/self/task"), threads);
  EXPECT_EQ(count("/proc/self/fd"), files);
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
