#include "settings/profile_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <thread>
#include <utility>

namespace {

std::function<bool(ProfileStep)>& TestHook() {
  static std::function<bool(ProfileStep)> hook;
  return hook;
}

bool Step(ProfileStep step) { return TestHook() && TestHook()(step); }

std::uint64_t probes = 0;

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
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

// Names and values that would break the line structure are refused.
bool SafeText(std::string_view s) { return s.find_first_of("\r\n") == std::string_view::npos; }
bool SafeName(std::string_view s) {
  return SafeText(s) && !Trim(s).empty() && Trim(s) == s && s.find_first_of("=[]") == std::string_view::npos &&
         !IsComment(s);
}

// ---- Locks ----

// Takes flock(op) on fd, trying again every millisecond until wait has passed: a wait that ends leaves
// nothing waiting behind it.
bool LockWithin(int fd, int op, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, op | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Opens path (its links followed) only when it is a regular file: anything else (a folder, a device, a
// FIFO, a socket) is not opened, or closed at once, so no open or read can wait or run on for ever.
// -1 then, errno ENOENT when nothing is there.
int OpenRegular(const std::string& path, int flags, mode_t mode = 0) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// The exclusive locks this process holds, by path; fd is open on the file as it is now.
struct HeldLock {
  int fd = -1;
  int depth = 0;
};

std::map<std::string, HeldLock>& HeldLocks() {
  static std::map<std::string, HeldLock> held;
  return held;
}

bool HoldsLock(const std::string& path) { return HeldLocks().count(path) != 0; }

// After a replace the lock held on path moves to fd, the new file (which is already locked).
bool MoveHeldLock(const std::string& path, int fd) {
  const auto it = HeldLocks().find(path);
  if (it == HeldLocks().end()) return false;
  ::close(it->second.fd);
  it->second.fd = fd;
  return true;
}

// ---- Reading and writing ----

enum class ReadResult { Ok, Missing, Failed };

// Reads the whole file under a shared lock (none when this process holds the exclusive one; a reader
// that waits in vain reads anyway: a replaced file is always whole). Failed when the file cannot be opened,
// is not a regular file, or a read fails or gives less than the file's size.
ReadResult ReadWholeFile(const std::string& path, std::string& out) {
  const int fd = Step(ProfileStep::OpenToRead) ? (errno = EMFILE, -1) : OpenRegular(path, O_RDONLY);
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  if (!HoldsLock(path)) LockWithin(fd, LOCK_SH, kProfileLockWait);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return ReadResult::Failed;
  }
  const auto size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
  std::string data;
  data.reserve(size + 1);
  char buffer[65536];
  for (;;) {
    const ssize_t n = Step(ProfileStep::ReadCall) ? (errno = EIO, -1) : ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return ReadResult::Failed;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (data.size() < size) return ReadResult::Failed;
  out = std::move(data);
  return ReadResult::Ok;
}

bool WriteAll(int fd, std::string_view data, off_t& offset) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = offset < 0 ? ::write(fd, p, left) : ::pwrite(fd, p, left, offset);
    Step(ProfileStep::WriteCall);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    if (offset >= 0) offset += n;
  }
  return true;
}

// Writes the text at fd's position, or from offset on when that is not negative.
bool WriteText(int fd, const ProfileText& text, off_t offset = -1) {
  return text.ForEachPiece([&](std::string_view piece) { return WriteAll(fd, piece, offset); });
}

// The file a path names, its symbolic links followed (a missing target is the file to create).
std::string ResolveLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
    target.resize(static_cast<std::size_t>(n));
    if (target.front() != '/') {
      const auto slash = path.rfind('/');
      if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
    }
    path = std::move(target);
  }
  return path;
}

enum class ReplaceResult { Done, Failed, NotPossible };

// Writes a temporary file beside target and renames it over target, keeping the old file's mode,
// owner and group. NotPossible when the folder takes no new file or what the file was cannot be kept.
ReplaceResult ReplaceWhole(const std::string& lockedPath, const std::string& target, const ProfileText& content,
                           const struct stat* old) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old != nullptr ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return ReplaceResult::NotPossible;
  }
  if (fd < 0) return ReplaceResult::NotPossible;
  // Locked before anyone can find it: a program that opens the file once it is renamed waits for us.
  ::flock(fd, LOCK_EX);
  const auto fail = [&](ReplaceResult r) {
    ::unlink(temp.c_str());
    ::close(fd);
    return r;
  };
  if (old != nullptr) {
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) return fail(ReplaceResult::Failed);
    if ((mine.st_uid != old->st_uid || mine.st_gid != old->st_gid) && ::fchown(fd, old->st_uid, old->st_gid) != 0)
      return fail(ReplaceResult::NotPossible);
    if (::fchmod(fd, old->st_mode & 07777) != 0) return fail(ReplaceResult::NotPossible);
  }
  if (!WriteText(fd, content) || ::fsync(fd) != 0) return fail(ReplaceResult::Failed);
  if (::rename(temp.c_str(), target.c_str()) != 0)
    return fail(errno == EACCES || errno == EPERM ? ReplaceResult::NotPossible : ReplaceResult::Failed);
  if (!MoveHeldLock(lockedPath, fd)) ::close(fd);
  return ReplaceResult::Done;
}

// Overwrites the file in place with one write call, from the first byte the edits change. A text shorter
// than the file is padded with blanks after its last written value (they read as nothing), so the file
// never gets shorter and is never cut: a program stopped at any moment leaves the old text or the new
// (the system stops a write call only between pages; the program's keys take less than one). Space for a
// longer text is taken first, so a full disk changes nothing.
bool WriteInPlace(int fd, const ProfileText& content, off_t oldSize) {
  const std::size_t from = content.FirstChange();
  const std::string tail = content.TextFrom(from, static_cast<std::size_t>(std::max<off_t>(oldSize, 0)));
  const auto size = static_cast<off_t>(from + tail.size());
  if (size > oldSize && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP) return false;
  auto offset = static_cast<off_t>(from);
  return WriteAll(fd, tail, offset) && ::fsync(fd) == 0;
}

// Writes content as the file path names (a link's target). A file with more than one name is written in
// place, so that every name keeps it.
bool WriteProfileFile(const std::string& path, const ProfileText& content) {
  const std::string target = ResolveLinks(path);
  const int fd = OpenRegular(target, O_WRONLY);
  if (fd < 0 && errno != ENOENT) return false;  // read-only, a folder, a device ...: cannot be written at all
  struct stat old {};
  if (fd >= 0 && ::fstat(fd, &old) != 0) {
    ::close(fd);
    return false;
  }
  bool ok = false;
  const auto replaced = fd >= 0 && old.st_nlink > 1 ? ReplaceResult::NotPossible
                                                    : ReplaceWhole(path, target, content, fd >= 0 ? &old : nullptr);
  switch (replaced) {
    case ReplaceResult::Done: ok = true; break;
    case ReplaceResult::Failed: break;
    case ReplaceResult::NotPossible: ok = fd >= 0 && WriteInPlace(fd, content, old.st_size); break;
  }
  if (fd >= 0) ::close(fd);
  return ok;
}

bool ProcessRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

// ---- ProfileText ----

namespace {

struct LineSpan {
  std::size_t textEnd;  // end of the text, without the line end
  std::size_t next;     // start of the next line
  bool hasEnd;
};

constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;

std::uint64_t Load8(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// The first '\n' or '\r' from p on, or end; eight bytes at a time.
const char* FindLineEnd(const char* p, const char* end) {
  // The lowest high bit of hasZero(v) marks v's first zero byte.
  const auto hasZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  for (; end - p >= 8; p += 8) {
    const std::uint64_t word = Load8(p);
    if (const std::uint64_t found = hasZero(word ^ (kOnes * '\n')) | hasZero(word ^ (kOnes * '\r')))
      return p + __builtin_ctzll(found) / 8;
  }
  while (p < end && *p != '\n' && *p != '\r') ++p;
  return p;
}

// LF, CRLF and CR alone each end a line; cr false says that no CR follows pos (the search is then memchr's).
LineSpan SpanAt(const std::string& s, std::size_t pos, bool cr = true) {
  const char* data = s.data();
  const char* at = data + s.size();
  if (!cr) {
    if (const void* nl = std::memchr(data + pos, '\n', s.size() - pos)) at = static_cast<const char*>(nl);
  } else {
    at = FindLineEnd(data + pos, at);
  }
  if (at == data + s.size()) return {s.size(), s.size(), false};
  const auto end = static_cast<std::size_t>(at - data);
  return {end, end + (s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n' ? 2 : 1), true};
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The hash of a name folded to lower case, under keys drawn when the process starts, so that no text can
// choose names that share a hash and slow the indexes down: the name's 7-byte pieces and its length are the
// coefficients of a polynomial taken at a random point modulo the prime 2^61 - 1 (two names give the same
// value with a chance of their length in pieces over 2^61), then mixed with a random offset into the 32
// bits of the hash, whose top bits choose a table slot.
struct HashKey {
  std::uint64_t point, spread;
};

HashKey DrawHashKey() {
  std::uint64_t drawn[2] = {};
  if (::getrandom(drawn, sizeof drawn, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof drawn)) {
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    drawn[0] = now ^ reinterpret_cast<std::uintptr_t>(&drawn);
    drawn[1] = (now * 0x9E3779B97F4A7C15u) ^ static_cast<std::uint64_t>(::getpid());
  }
  constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;
  return {drawn[0] % (kPrime - 1) + 1, drawn[1]};
}

// Each byte 'A' to 'Z' of a word to lower case.
std::uint64_t FoldWord(std::uint64_t w) {
  constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7Fu;
  const std::uint64_t low = w & kLows;
  const std::uint64_t fromA = low + kOnes * (0x80 - 'A'), pastZ = low + kOnes * (0x80 - 'Z' - 1);
  return w | ((fromA & ~pastZ & ~w & kHighs) >> 2);
}

std::uint32_t NameHash(std::string_view name) {
  static const HashKey key = DrawHashKey();
  constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1, kPiece = (std::uint64_t{1} << 56) - 1;
  __extension__ using Wide = unsigned __int128;
  // The sum stays below 2^61 + 2 (not always below the prime) until the end.
  const auto step = [&](std::uint64_t sum, std::uint64_t piece) {
    const Wide t = static_cast<Wide>(sum) * key.point + piece;
    const std::uint64_t v = (static_cast<std::uint64_t>(t) & kPrime) + static_cast<std::uint64_t>(t >> 61);
    return (v & kPrime) + (v >> 61);
  };
  const char* p = name.data();
  const std::size_t size = name.size();
  std::uint64_t sum = size;
  std::size_t at = 0;
  for (; at + 8 <= size; at += 7) sum = step(sum, FoldWord(Load8(p + at)) & kPiece);
  if (at < size) {
    const std::size_t left = size - at;  // 1 to 7 bytes
    std::uint64_t last = 0;
    if (size >= 8) {
      last = Load8(p + size - 8) >> (8 * (8 - left));
    } else {
      for (std::size_t i = 0; i < left; ++i) last |= std::uint64_t{static_cast<unsigned char>(p[at + i])} << (8 * i);
    }
    sum = step(sum, FoldWord(last));
  }
  sum = (sum & kPrime) + (sum >> 61);
  if (sum >= kPrime) sum -= kPrime;
  // A fixed mixer (SplitMix64's) after the keyed value, so that names alike (numbered ones) spread too.
  std::uint64_t z = sum + key.spread;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

// The table slot of a hash: its top bits.
std::size_t SlotOf(std::uint32_t hash, std::size_t slots) {
  return static_cast<std::size_t>((std::uint64_t{hash} * slots) >> 32);
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The key name of the line starting at pos, or nothing when the line holds no key (blank, comment,
// header, no '=' or an empty name).
std::optional<std::string_view> KeyNameOf(const std::string& s, std::size_t pos, std::size_t textEnd) {
  while (pos < textEnd && Blank(s[pos])) ++pos;
  if (pos == textEnd || s[pos] == ';' || s[pos] == '#' || s[pos] == '[') return std::nullopt;
  const void* eq = std::memchr(s.data() + pos, '=', textEnd - pos);
  if (eq == nullptr) return std::nullopt;
  auto end = static_cast<std::size_t>(static_cast<const char*>(eq) - s.data());
  while (end > pos && Blank(s[end - 1])) --end;
  if (end == pos) return std::nullopt;
  return std::string_view(s).substr(pos, end - pos);
}

std::string_view HeaderNameAt(const std::string& s, std::size_t pos) {
  return *HeaderName(std::string_view(s).substr(pos, SpanAt(s, pos).textEnd - pos));
}

std::string_view KeyNameAt(const std::string& s, std::size_t pos) {
  return *KeyNameOf(s, pos, SpanAt(s, pos).textEnd);
}

// An open-addressing table of indexes (plus 1) into lines, at most half full, with the first line of
// each name; nameAt gives a line's name.
template <class NameAt>
std::vector<std::uint32_t> NameTable(const std::vector<std::uint32_t>& hashes, NameAt nameAt,
                                     std::vector<bool>* firsts) {
  std::size_t slots = 16;
  while (slots < 2 * hashes.size()) slots *= 2;
  std::vector<std::uint32_t> table(slots, 0);
  constexpr std::size_t kAhead = 8;  // the slots of later names are fetched meanwhile
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    if (i + kAhead < hashes.size()) __builtin_prefetch(&table[SlotOf(hashes[i + kAhead], slots)]);
    std::size_t slot = SlotOf(hashes[i], slots);
    bool seen = false;
    for (; table[slot] != 0 && !seen; slot = (slot + 1) & (slots - 1)) {
      const std::size_t j = table[slot] - 1;
      ++probes;
      seen = hashes[j] == hashes[i] && SameName(nameAt(j), nameAt(i));
    }
    if (!seen) table[slot] = static_cast<std::uint32_t>(i + 1);
    if (firsts != nullptr) firsts->push_back(!seen);
  }
  return table;
}

// The index of the line named name in a NameTable, or nothing.
template <class NameAt>
std::optional<std::size_t> LookUpName(const std::vector<std::uint32_t>& table, const std::vector<std::uint32_t>& hashes,
                                      NameAt nameAt, std::string_view name) {
  if (table.empty()) return std::nullopt;
  const std::uint32_t hash = NameHash(name);
  const std::size_t mask = table.size() - 1;
  for (std::size_t slot = SlotOf(hash, table.size()); table[slot] != 0; slot = (slot + 1) & mask) {
    const std::size_t i = table[slot] - 1;
    ++probes;
    if (hashes[i] == hash && SameName(nameAt(i), name)) return i;
  }
  return std::nullopt;
}

}  // namespace

ProfileText::ProfileText(std::string content) : content_(std::move(content)) {
  if (content_.compare(0, 3, "\xEF\xBB\xBF") == 0) start_ = 3;
  const char* data = content_.data();
  const std::size_t size = content_.size();
  // New lines end as the file's first line does.
  if (const LineSpan first = SpanAt(content_, start_); first.hasEnd)
    end_ = content_.substr(first.textEnd, first.next - first.textEnd);
  // A header is a line whose first character after blanks is '['.
  for (std::size_t pos = start_; pos < size;) {
    const void* bracket = std::memchr(data + pos, '[', size - pos);
    if (bracket == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(bracket) - data);
    std::size_t line = at;
    while (line > start_ && Blank(data[line - 1])) --line;
    const LineSpan span = SpanAt(content_, at);
    if (line == start_ || IsLineEnd(data[line - 1])) {
      headers_.push_back(line);
      headerHashes_.push_back(NameHash(*HeaderName(std::string_view(content_).substr(line, span.textEnd - line))));
    }
    pos = span.next;
  }
  headerTable_ =
      NameTable(headerHashes_, [this](std::size_t i) { return HeaderNameAt(content_, headers_[i]); }, nullptr);
}

ProfileText::Section& ProfileText::FindSection(std::string_view section) const {
  std::string name = Folded(section);
  if (const auto it = sections_.find(name); it != sections_.end()) return it->second;
  Section s;
  if (const auto i = LookUpName(headerTable_, headerHashes_,
                                [this](std::size_t j) { return HeaderNameAt(content_, headers_[j]); }, section))
    IndexKeys(s, *i);
  return sections_.emplace(std::move(name), std::move(s)).first->second;
}

void ProfileText::IndexKeys(Section& s, std::size_t header) const {
  s.inFile = true;
  const LineSpan head = SpanAt(content_, headers_[header]);
  s.insertAt = head.next;
  s.insertNeedsEnd = !head.hasEnd;
  const std::size_t stop = header + 1 < headers_.size() ? headers_[header + 1] : content_.size();
  std::vector<std::size_t> lines;
  std::vector<std::uint32_t> hashes;
  const bool cr = std::memchr(content_.data() + head.next, '\r', stop - head.next) != nullptr;
  for (std::size_t pos = head.next; pos < stop;) {
    if (IsLineEnd(content_[pos])) {  // blank lines, quickly
      ++pos;
      continue;
    }
    const LineSpan line = SpanAt(content_, pos, cr);
    if (const auto name = KeyNameOf(content_, pos, line.textEnd)) {
      lines.push_back(pos);
      hashes.push_back(NameHash(*name));
      s.insertAt = line.next;
      s.insertNeedsEnd = !line.hasEnd;
    }
    pos = line.next;
  }
  std::vector<bool> firsts;
  s.table = NameTable(hashes, [&](std::size_t i) { return KeyNameAt(content_, lines[i]); }, &firsts);
  // Only the first line of each name is kept, and the table holds only those: renumbered.
  if (std::find(firsts.begin(), firsts.end(), false) == firsts.end()) {
    s.lines = std::move(lines);
    s.hashes = std::move(hashes);
    return;
  }
  std::vector<std::uint32_t> renumbered(lines.size() + 1, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!firsts[i]) continue;
    s.lines.push_back(lines[i]);
    s.hashes.push_back(hashes[i]);
    renumbered[i + 1] = static_cast<std::uint32_t>(s.lines.size());
  }
  for (std::uint32_t& entry : s.table) entry = renumbered[entry];
}

ProfileText::Key& ProfileText::FindKey(Section& s, std::string_view key) const {
  const auto [it, fresh] = s.keys.try_emplace(Folded(key));
  Key& k = it->second;
  if (fresh) {
    const auto i = LookUpName(s.table, s.hashes, [&](std::size_t j) { return KeyNameAt(content_, s.lines[j]); }, key);
    if (i) {
      const std::size_t line = s.lines[*i];
      const LineSpan span = SpanAt(content_, line);
      std::size_t from = line + std::string_view(content_).substr(line, span.textEnd - line).find('=') + 1;
      while (from < span.textEnd && Blank(content_[from])) ++from;
      k.inFile = true;
      k.valueStart = from;
      k.valueEnd = span.textEnd;
    }
  }
  return k;
}

std::optional<std::string> ProfileText::Value(std::string_view section, std::string_view key) const {
  Section& s = FindSection(section);
  const Key& k = FindKey(s, key);
  if (k.value) return k.value;
  if (!k.inFile) return std::nullopt;
  return std::string(Trim(std::string_view(content_).substr(k.valueStart, k.valueEnd - k.valueStart)));
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section& s = FindSection(section);
  if (!s.inFile && s.appendOrder == 0) {
    s.name = section;
    s.appendOrder = ++appended_;
  }
  Key& k = FindKey(s, key);
  if (!k.inFile && !k.added) {
    k.added = true;
    k.name = key;
    s.added.push_back(Folded(key));
  }
  k.value = value;
  changed_ = changed_ || k.added ||
             std::string_view(content_).substr(k.valueStart, k.valueEnd - k.valueStart) != value;
}

std::string ProfileText::AddedLines(const Section& s, std::string_view end) const {
  std::string lines;
  for (const auto& name : s.added) {
    const Key& k = s.keys.at(name);
    lines += k.name + "=" + *k.value;
    lines += end;
  }
  return lines;
}

std::vector<ProfileText::Splice> ProfileText::Splices() const {
  std::vector<Splice> splices;
  for (const auto& [name, s] : sections_) {
    for (const auto& [keyName, k] : s.keys)
      if (k.inFile && k.value) splices.push_back({k.valueStart, k.valueEnd, false, *k.value});
    if (s.inFile && !s.added.empty()) {
      // A CR ending an added line would make one line end with an LF that begins the next line.
      const bool beforeLf = end_ == "\r" && s.insertAt < content_.size() && content_[s.insertAt] == '\n';
      splices.push_back(
          {s.insertAt, s.insertAt, true, (s.insertNeedsEnd ? end_ : std::string()) + AddedLines(s, beforeLf ? "\r\n" : end_)});
    }
  }
  // A value that ends where lines are added (a last line without a line end) comes first.
  std::sort(splices.begin(), splices.end(),
            [](const Splice& a, const Splice& b) { return a.at != b.at ? a.at < b.at : !a.insert && b.insert; });
  return splices;
}

std::size_t ProfileText::FirstChange() const {
  const auto splices = Splices();
  return splices.empty() ? content_.size() : splices.front().at;
}

bool ProfileText::Pieces(const std::function<bool(std::string_view)>& out, std::size_t from, std::size_t pad) const {
  auto splices = Splices();
  if (pad > 0)
    for (auto it = splices.rbegin(); it != splices.rend(); ++it)
      if (!it->insert) {
        it->text.append(pad, ' ');
        break;
      }
  std::vector<const Section*> appended;
  for (const auto& [name, s] : sections_)
    if (s.appendOrder != 0) appended.push_back(&s);
  std::sort(appended.begin(), appended.end(),
            [](const Section* a, const Section* b) { return a->appendOrder < b->appendOrder; });

  const std::string_view content(content_);
  std::size_t pos = from;
  char last = from > 0 ? content[from - 1] : '\0';  // the last character of the text so far
  const auto give = [&](std::string_view piece) {
    if (piece.empty()) return true;
    last = piece.back();
    return out(piece);
  };
  for (const auto& sp : splices) {
    if (!give(content.substr(pos, sp.at - pos)) || !give(sp.text)) return false;
    pos = sp.end;
  }
  if (!give(content.substr(pos))) return false;
  bool any = content.size() > start_ || !splices.empty();
  for (const Section* s : appended) {
    if (any && !IsLineEnd(last) && !give(end_)) return false;
    if (!give("[" + s->name + "]" + end_ + AddedLines(*s, end_))) return false;
    any = true;
  }
  return true;
}

bool ProfileText::ForEachPiece(const std::function<bool(std::string_view)>& out) const { return Pieces(out, 0, 0); }

std::string ProfileText::TextFrom(std::size_t from, std::size_t atLeast) const {
  const std::size_t size = Size();
  const std::size_t pad = atLeast > size ? atLeast - size : 0;
  std::string text;
  text.reserve(size + pad - from);
  Pieces(
      [&](std::string_view piece) {
        text += piece;
        return true;
      },
      from, pad);
  return text;
}

std::size_t ProfileText::Size() const {
  std::size_t size = 0;
  ForEachPiece([&](std::string_view piece) {
    size += piece.size();
    return true;
  });
  return size;
}

std::string ProfileText::Content() const {
  std::string out;
  out.reserve(Size());
  ForEachPiece([&](std::string_view piece) {
    out += piece;
    return true;
  });
  return out;
}

// ---- Locks, readers, writers ----

ProfileLock::ProfileLock(std::string path, std::chrono::milliseconds wait) : path_(std::move(path)) {
  auto& held = HeldLocks();
  if (const auto it = held.find(path_); it != held.end()) {
    ++it->second.depth;
    held_ = true;
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = OpenRegular(path_, O_RDONLY | O_CREAT, 0666);
    if (fd < 0) return;
    using std::chrono::milliseconds;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!LockWithin(fd, LOCK_EX, std::max(left, std::chrono::milliseconds(0)))) {
      ::close(fd);
      return;
    }
    struct stat locked {}, now {};
    if (::fstat(fd, &locked) == 0 && ::stat(path_.c_str(), &now) == 0 && locked.st_dev == now.st_dev &&
        locked.st_ino == now.st_ino) {
      held.emplace(path_, HeldLock{fd, 1});
      held_ = true;
      return;
    }
    ::close(fd);  // another program replaced the file meanwhile: lock the new one
  }
}

ProfileLock::~ProfileLock() {
  if (!held_) return;
  auto& held = HeldLocks();
  const auto it = held.find(path_);
  if (it == held.end() || --it->second.depth > 0) return;
  ::close(it->second.fd);
  held.erase(it);
}

ProfileReader::ProfileReader(const std::string& path) {
  std::string content;
  const ReadResult result = ReadWholeFile(path, content);
  read_ = result != ReadResult::Failed;
  if (result == ReadResult::Ok) text_ = ProfileText(std::move(content));
}

void ProfileBatch::Write(std::string_view section, std::string_view key, std::string_view value) {
  pending_.push_back({std::string(section), std::string(key), std::string(value)});
}

bool ProfileBatch::Commit() {
  auto pending = std::move(pending_);
  pending_.clear();
  if (pending.empty()) return true;
  for (const auto& p : pending)
    if (!SafeName(p.section) || !SafeName(p.key) || !SafeText(p.value)) return false;

  const ProfileLock lock(path_);
  if (!lock.Held()) return false;
  std::string content;
  if (ReadWholeFile(path_, content) == ReadResult::Failed) return false;
  ProfileText text(std::move(content));
  for (const auto& p : pending) text.Set(p.section, p.key, p.value);
  if (!text.Changed()) return true;  // the file already holds these values
  return WriteProfileFile(path_, text);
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

void RemoveStaleProfileTemporaries(const std::string& path) {
  const std::string target = ResolveLinks(path);
  const auto slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string prefix = target.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp";
  std::vector<std::pair<std::string, pid_t>> found;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      const std::string_view name(e->d_name);
      if (name.substr(0, prefix.size()) != prefix) continue;
      // "<pid>-<n>" and nothing else
      const auto rest = name.substr(prefix.size());
      const auto dash = rest.find('-');
      const auto digits = [](std::string_view s) {
        return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string_view::npos;
      };
      if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) continue;
      found.emplace_back(std::string(name), static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash)))));
    }
    ::closedir(dir);
  }
  for (const auto& [name, pid] : found) {
    const std::string file = folder + "/" + name;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A writer holds the lock on its temporary file from just after creating it until it is renamed;
    // an empty one of a running program may be about to be locked.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        !(st.st_size == 0 && pid != ::getpid() && ProcessRunning(pid)))
      ::unlink(file.c_str());
    ::close(fd);
  }
}

std::optional<int> ParseProfileInt(std::string_view text, int lo, int hi) {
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
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<int>(std::clamp<std::int64_t>(value, lo, hi));
}

void SetProfileTestHook(std::function<bool(ProfileStep)> hook) { TestHook() = std::move(hook); }

std::uint64_t ProfileIndexProbes() { return probes; }
