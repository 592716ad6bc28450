#include "settings/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    const auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    return lower(x) == lower(y);
  });
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> HeaderName(std::string_view text) {
  const auto t = Trim(text);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const auto body = t.substr(1);
  return Trim(body.substr(0, body.find(']')));
}

bool IsComment(std::string_view text) {
  const auto t = Trim(text);
  return !t.empty() && (t.front() == ';' || t.front() == '#');
}

// Position of the '=' of a key line, or npos.
std::size_t KeyEquals(std::string_view text) {
  if (IsComment(text) || HeaderName(text)) return std::string_view::npos;
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || Trim(text.substr(0, eq)).empty()) return std::string_view::npos;
  return eq;
}

bool IsKeyLine(std::string_view text) { return KeyEquals(text) != std::string_view::npos; }

// Names and values that would break the line structure are refused.
bool SafeText(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }
bool SafeName(std::string_view s) {
  return SafeText(s) && !Trim(s).empty() && Trim(s) == s && s.find_first_of("=[]") == std::string_view::npos &&
         !IsComment(s);
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  std::string data;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return ReadResult::Failed;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  out = std::move(data);
  return ReadResult::Ok;
}

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes a temporary file beside the target and renames it over the target.
bool ReplaceFile(const std::string& path, const std::string& content) {
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  // A file the user made read-only stays as it is.
  if (exists && ::access(path.c_str(), W_OK) != 0) return false;

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  bool ok = WriteAll(fd, content);
  if (ok && exists) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

ProfileText::ProfileText(std::string_view content) {
  std::size_t pos = 0;
  while (pos < content.size()) {
    const auto nl = content.find('\n', pos);
    if (nl == std::string_view::npos) {
      lines_.push_back({std::string(content.substr(pos)), ""});
      break;
    }
    const bool cr = nl > pos && content[nl - 1] == '\r';
    lines_.push_back({std::string(content.substr(pos, nl - pos - (cr ? 1 : 0))), cr ? "\r\n" : "\n"});
    pos = nl + 1;
  }
}

int ProfileText::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = HeaderName(lines_[i].text);
    if (name && SameName(*name, section)) return static_cast<int>(i);
  }
  return -1;
}

int ProfileText::FindKey(int header, std::string_view key) const {
  for (std::size_t i = static_cast<std::size_t>(header) + 1; i < lines_.size(); ++i) {
    const std::string_view text = lines_[i].text;
    if (HeaderName(text)) break;
    const auto eq = KeyEquals(text);
    if (eq != std::string_view::npos && SameName(Trim(text.substr(0, eq)), key)) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> ProfileText::Value(std::string_view section, std::string_view key) const {
  const int header = FindSection(section);
  if (header < 0) return std::nullopt;
  const int line = FindKey(header, key);
  if (line < 0) return std::nullopt;
  const std::string_view text = lines_[static_cast<std::size_t>(line)].text;
  return std::string(Trim(text.substr(KeyEquals(text) + 1)));
}

std::string ProfileText::NewLineEnd() const {
  for (const auto& l : lines_)
    if (!l.end.empty()) return l.end;
  return "\n";
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string end = NewLineEnd();
  const std::string keyLine = std::string(key) + "=" + std::string(value);
  int header = FindSection(section);
  if (header < 0) {
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = end;
    lines_.push_back({"[" + std::string(section) + "]", end});
    lines_.push_back({keyLine, end});
    return;
  }
  const int line = FindKey(header, key);
  if (line >= 0) {
    // Keep the key as written and the blanks after '='; replace the rest.
    auto& text = lines_[static_cast<std::size_t>(line)].text;
    auto start = KeyEquals(text) + 1;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    text = text.substr(0, start) + std::string(value);
    return;
  }
  // After the section's last key line (or its header).
  auto after = static_cast<std::size_t>(header);
  for (std::size_t i = after + 1; i < lines_.size() && !HeaderName(lines_[i].text); ++i)
    if (IsKeyLine(lines_[i].text)) after = i;
  if (lines_[after].end.empty()) lines_[after].end = end;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after) + 1, Line{keyLine, end});
}

std::string ProfileText::Content() const {
  std::string out;
  for (const auto& l : lines_) out += l.text + l.end;
  return out;
}

ProfileReader::ProfileReader(const std::string& path) {
  std::string content;
  if (ReadWholeFile(path, content) == ReadResult::Ok) text_ = ProfileText(content);
}

void ProfileBatch::Write(std::string_view section, std::string_view key, std::string_view value) {
  pending_.push_back({std::string(section), std::string(key), std::string(value)});
}

bool ProfileBatch::Commit() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (const auto& p : pending)
    if (!SafeName(p.section) || !SafeName(p.key) || !SafeText(p.value)) return false;

  std::string before;
  if (ReadWholeFile(path_, before) == ReadResult::Failed) return false;
  ProfileText text(before);
  for (const auto& p : pending) text.Set(p.section, p.key, p.value);
  const std::string after = text.Content();
  if (after == before) return true;  // the file already holds these values
  return ReplaceFile(path_, after);
}

std::optional<std::string> ReadProfileString(const std::string& path, std::string_view section,
                                             std::string_view key) {
  return ProfileReader(path).Value(section, key);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
  ProfileBatch batch(path);
  batch.Write(section, key, value);
  return batch.Commit();
}

std::optional<int> ParseProfileInt(std::string_view text, int lo, int hi, bool allowFraction) {
  auto t = Trim(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  std::size_t digits = 0;
  std::int64_t magnitude = 0;
  constexpr std::int64_t kCap = std::int64_t{1} << 40;  // far beyond any range asked for
  while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') {
    magnitude = std::min(kCap, magnitude * 10 + (t[digits] - '0'));
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  auto rest = t.substr(digits);
  if (allowFraction && !rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    if (rest.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    rest = {};
  }
  if (!rest.empty()) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<int>(std::clamp<std::int64_t>(value, lo, hi));
}
