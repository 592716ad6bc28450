// A small INI ("profile") file layer.
//
// Rules it keeps:
// - a missing file, section or key reads as absent (the caller's default);
// - writing a key creates the file, the section and the key as needed and replaces that one value;
//   every other line of the file (other sections, keys, comments, blank lines, line ends) stays as it was;
// - LF, CRLF and CR alone each end a line; new lines end as the file's first line does;
// - section and key names match regardless of ASCII letter case; the first section of a name and the
//   first key of a name within it are the ones read and replaced; a UTF-8 byte-order mark before the
//   first line is kept but is not part of the text;
// - every write is a read-change-write under an exclusive advisory lock (flock) on the file, so writers
//   in other processes never lose each other's changes; readers take a shared lock; a write whose read
//   fails writes nothing;
// - only a regular file is read, locked or written (after its links are followed); anything else is a
//   file that cannot be used;
// - a symbolic link is followed and its target written; the target is replaced through a temporary file
//   beside it renamed over it (a program stopped halfway leaves the old or the new file) when the folder
//   takes a new file, the file's mode, owner and group can be kept and the file has no other name;
//   otherwise it is written in place, with one write call that never makes it shorter. Only a file that
//   cannot be written at all is a failed write, and that changes nothing.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The text of a profile file with the edits the layer makes. The text is kept whole; one pass finds the
// section headers, and a section's keys are indexed (by a compact hash table of their lines) the first
// time the section is used, so each key read is a look-up.
class ProfileText {
 public:
  ProfileText() = default;
  explicit ProfileText(std::string content);

  // The value of a key (blanks around it removed), or nothing when the section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Replaces the key's value, or adds the key at the end of its section (the section at the end of the file).
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Whether the edits change the text.
  bool Changed() const { return changed_; }

  std::string Content() const;
  // The text with the edits, piece by piece in order, without building it whole; stops at the first
  // false from out. False then.
  bool ForEachPiece(const std::function<bool(std::string_view)>& out) const;
  std::size_t Size() const;
  // Where the edits first change the text: everything before it stays as it is.
  std::size_t FirstChange() const;
  // The text with the edits from byte from (at most FirstChange) on; where the whole text would be shorter
  // than atLeast, blanks after the last value replaced (they read as nothing) make it that long.
  std::string TextFrom(std::size_t from, std::size_t atLeast) const;

 private:
  struct Key {
    std::string name;            // as given, for a key added by Set
    std::size_t valueStart = 0;  // in the file: the value's first character after '=' and blanks
    std::size_t valueEnd = 0;    // end of the line's text
    bool inFile = false;
    bool added = false;                // added by Set at the end of its section
    std::optional<std::string> value;  // set by Set
  };
  struct Section {
    std::string name;  // as given, for a section added by Set
    bool inFile = false;
    std::size_t insertAt = 0;     // where keys added to it go: after its last key line (or its header)
    bool insertNeedsEnd = false;  // that line has no line end
    // The first line of each key name in the file: line starts, and a hash table of indexes into them.
    std::vector<std::size_t> lines;
    std::vector<std::uint32_t> hashes;
    std::vector<std::uint32_t> table;  // index + 1, 0 for a free slot
    std::unordered_map<std::string, Key> keys;  // by lower-case name: the keys read or set so far
    std::vector<std::string> added;             // lower-case names of keys added by Set, in order
    std::size_t appendOrder = 0;                // for a section added by Set: its place among them
  };

  struct Splice {
    std::size_t at, end;  // the text from at to end gives way to text
    bool insert;          // added lines
    std::string text;
  };

  Section& FindSection(std::string_view section) const;
  std::string AddedLines(const Section& s, std::string_view end) const;
  std::vector<Splice> Splices() const;  // in text order
  bool Pieces(const std::function<bool(std::string_view)>& out, std::size_t from, std::size_t pad) const;
  Key& FindKey(Section& s, std::string_view key) const;
  void IndexKeys(Section& s, std::size_t header) const;

  std::string content_;
  std::size_t start_ = 0;             // after a byte-order mark
  std::vector<std::size_t> headers_;  // starts of the section header lines, in file order
  std::vector<std::uint32_t> headerHashes_;
  std::vector<std::uint32_t> headerTable_;  // the first header of each name: index + 1, 0 for a free slot
  std::string end_ = "\n";            // line end for new lines: the file's first one
  mutable std::unordered_map<std::string, Section> sections_;  // by lower-case name, as used
  std::size_t appended_ = 0;
  bool changed_ = false;
};

// How long a read or a write waits for another program's lock before it gives up (polling: a wait that
// ends leaves nothing behind).
inline constexpr std::chrono::milliseconds kProfileLockWait{1000};

// An exclusive lock on a profile file, held for the lifetime of the object, for a read-change-write
// made of several reads and writes. Reads and writes of the same path in this process while it is held
// use it; so do nested locks. Taking it creates a missing file (empty), as the write that follows would.
class ProfileLock {
 public:
  explicit ProfileLock(std::string path, std::chrono::milliseconds wait = kProfileLockWait);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  // False when the file could not be opened or is not a regular file, or another program held it for
  // longer than the wait.
  bool Held() const { return held_; }

 private:
  std::string path_;
  bool held_ = false;
};

// One read of a file that answers many key reads. A missing file reads as empty, and so does one that
// could not be read (Read() tells them apart).
class ProfileReader {
 public:
  explicit ProfileReader(const std::string& path);
  std::optional<std::string> Value(std::string_view section, std::string_view key) const {
    return text_.Value(section, key);
  }
  // False when the file is there but could not be read whole: it cannot be opened, is not a regular file
  // (links followed), or a read failed or came short.
  bool Read() const { return read_; }

 private:
  ProfileText text_;
  bool read_ = true;
};

// Many key writes applied with one rewrite of the file: each Write has the meaning of a single-key
// write, in the order given; Commit locks the file, reads it as it is then, applies them and writes it.
class ProfileBatch {
 public:
  explicit ProfileBatch(std::string path) : path_(std::move(path)) {}
  void Write(std::string_view section, std::string_view key, std::string_view value);
  // False when the file could not be locked, read or written (it is then left as it was). Clears the writes.
  bool Commit();

 private:
  struct Pending {
    std::string section, key, value;
  };
  std::string path_;
  std::vector<Pending> pending_;
};

std::optional<std::string> ReadProfileString(const std::string& path, std::string_view section,
                                             std::string_view key);
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);

// Removes the temporary files that writes of this profile file left behind when their program was
// stopped halfway ("<file>.tmp<pid>-<n>" beside the file, or beside a linked file's target). Files that
// a running program is still writing stay. For the start of the program.
void RemoveStaleProfileTemporaries(const std::string& path);

// The integer a value holds, read the usual way of profile files: an optional sign and the leading
// decimal digits, the rest ignored ("7 ; a note" is 7); clamped into lo..hi. Nothing without a digit.
std::optional<int> ParseProfileInt(std::string_view text, int lo, int hi);

// ---- For tests ----

// Steps of the file layer where a test can step in.
enum class ProfileStep {
  OpenToRead,  // the open of a read: true makes it fail (as with too many open files)
  ReadCall,    // each read call: true makes it fail (as with an I/O error)
  WriteCall,   // after each write call of the file's text, in place or into a temporary file
};
// hook runs at each step while it is set; see ProfileStep for what its true does.
void SetProfileTestHook(std::function<bool(ProfileStep)> hook);
// The name comparisons that the section and key indexes have made in this process so far.
std::uint64_t ProfileIndexProbes();
