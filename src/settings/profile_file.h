// A small INI ("profile") file layer.
//
// Rules it keeps:
// - a missing file, section or key reads as absent (the caller's default);
// - writing a key creates the file, the section and the key as needed and replaces that one value;
//   every other line of the file (other sections, keys, comments, blank lines, line ends) stays as it was;
// - section and key names match regardless of ASCII letter case; the first section of a name and the
//   first key of a name within it are the ones read and replaced;
// - a file is rewritten through a temporary file in the same folder renamed over it, so a program
//   stopped halfway leaves either the old or the new file; a failed write changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of a profile file as lines, with the edits the layer makes.
class ProfileText {
 public:
  ProfileText() = default;
  explicit ProfileText(std::string_view content);

  // The value of a key (blanks around it removed), or nothing when the section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Replaces the key's value, or adds the key at the end of its section (the section at the end of the file).
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Content() const;

 private:
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\n", "\r\n" or "" for a last line without one
  };
  std::vector<Line> lines_;

  int FindSection(std::string_view section) const;             // header line, or -1
  int FindKey(int header, std::string_view key) const;          // key line, or -1
  std::string NewLineEnd() const;
};

// One read of a file that answers many key reads. An unreadable or missing file reads as empty.
class ProfileReader {
 public:
  explicit ProfileReader(const std::string& path);
  std::optional<std::string> Value(std::string_view section, std::string_view key) const {
    return text_.Value(section, key);
  }

 private:
  ProfileText text_;
};

// Many key writes applied with one rewrite of the file: each Write has the meaning of a single-key
// write, in the order given; Commit reads the file as it is then, applies them and replaces the file.
class ProfileBatch {
 public:
  explicit ProfileBatch(std::string path) : path_(std::move(path)) {}
  void Write(std::string_view section, std::string_view key, std::string_view value);
  // False when the file could not be read or written (it is then left as it was). Clears the writes.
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

// The integer a value holds: an optional sign and decimal digits, clamped into lo..hi. With
// allowFraction a decimal fraction after the digits is accepted and cut off. Nothing for other text.
std::optional<int> ParseProfileInt(std::string_view text, int lo, int hi, bool allowFraction = false);
