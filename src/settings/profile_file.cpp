#include "settings/profile_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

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

// Takes flock(op) on fd, waiting at most wait. The blocking call runs on a helper thread so that the
// wait can end without polling; a lock the helper gets after the wait has ended is let go at once.
bool LockWithin(int fd, int op, std::chrono::milliseconds wait) {
  while (::flock(fd, op | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    struct Waiter {
      std::mutex m;
      std::condition_variable cv;
      bool done = false, ok = false, abandoned = false;
    };
    auto w = std::make_shared<Waiter>();
    const int helperFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);  // shares the lock with fd
    if (helperFd < 0) return false;
    try {
      std::thread([w, helperFd, op] {
        int r = 0;
        do r = ::flock(helperFd, op); while (r != 0 && errno == EINTR);
        {
          const std::lock_guard<std::mutex> guard(w->m);
          if (w->abandoned) {
            if (r == 0) ::flock(helperFd, LOCK_UN);
          } else {
            w->done = true;
            w->ok = r == 0;
          }
        }
        ::close(helperFd);
        w->cv.notify_all();
      }).detach();
    } catch (const std::system_error&) {
      ::close(helperFd);
      return false;
    }
    std::unique_lock<std::mutex> lock(w->m);
    if (w->cv.wait_for(lock, wait, [&] { return w->done; })) return w->ok;
    w->abandoned = true;
    return false;
  }
  return true;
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
// that waits in vain reads anyway: a replaced file is always whole).
ReadResult ReadWholeFile(const std::string& path, std::string& out) {
  const int fd = Step(ProfileStep::OpenToRead) ? (errno = EMFILE, -1) : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  if (!HoldsLock(path)) LockWithin(fd, LOCK_SH, kProfileLockWait);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return ReadResult::Failed;
  }
  std::string data;
  data.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1);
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

// Overwrites the file through fd; space for a longer text is taken first, so a full disk changes nothing.
bool WriteInPlace(int fd, const ProfileText& content, off_t oldSize) {
  const auto size = static_cast<off_t>(content.Size());
  if (size > oldSize && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP) return false;
  return WriteText(fd, content, 0) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

// Writes content as the file path names (a link's target).
bool WriteProfileFile(const std::string& path, const ProfileText& content) {
  const std::string target = ResolveLinks(path);
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT) return false;  // read-only, a folder, ...: cannot be written at all
  struct stat old {};
  if (fd >= 0 && ::fstat(fd, &old) != 0) {
    ::close(fd);
    return false;
  }
  bool ok = false;
  switch (ReplaceWhole(path, target, content, fd >= 0 ? &old : nullptr)) {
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

LineSpan SpanAt(const std::string& s, std::size_t pos) {
  const void* nl = std::memchr(s.data() + pos, '\n', s.size() - pos);
  if (nl == nullptr) return {s.size(), s.size(), false};
  const auto at = static_cast<std::size_t>(static_cast<const char*>(nl) - s.data());
  return {at > pos && s[at - 1] == '\r' ? at - 1 : at, at + 1, true};
}

std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(Lower(c))) * 16777619u;
  return h;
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
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    std::size_t slot = hashes[i] & (slots - 1);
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
  for (std::size_t slot = hash & mask; table[slot] != 0; slot = (slot + 1) & mask) {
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
  if (const void* nl = std::memchr(data + start_, '\n', size - start_)) {
    const auto at = static_cast<std::size_t>(static_cast<const char*>(nl) - data);
    if (at > start_ && data[at - 1] == '\r') end_ = "\r\n";
  }
  // A header is a line whose first character after blanks is '['.
  for (std::size_t pos = start_; pos < size;) {
    const void* bracket = std::memchr(data + pos, '[', size - pos);
    if (bracket == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(bracket) - data);
    std::size_t line = at;
    while (line > start_ && Blank(data[line - 1])) --line;
    if (line == start_ || data[line - 1] == '\n') {
      headers_.push_back(line);
      headerHashes_.push_back(NameHash(HeaderNameAt(content_, line)));
    }
    pos = SpanAt(content_, at).next;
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
  for (std::size_t pos = head.next; pos < stop;) {
    if (content_[pos] == '\n') {  // blank lines, quickly
      ++pos;
      continue;
    }
    const LineSpan line = SpanAt(content_, pos);
    if (const auto name = KeyNameOf(content_, pos, line.textEnd)) {
      lines.push_back(pos);
      hashes.push_back(NameHash(*name));
      s.insertAt = line.next;
      s.insertNeedsEnd = !line.hasEnd;
    }
    pos = line.next;
  }
  std::vector<bool> firsts;
  const auto nameAt = [&](std::size_t i) { return KeyNameAt(content_, lines[i]); };
  NameTable(hashes, nameAt, &firsts);
  // Only the first line of each name is kept.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!firsts[i]) continue;
    s.lines.push_back(lines[i]);
    s.hashes.push_back(hashes[i]);
  }
  s.table = NameTable(s.hashes, [&](std::size_t i) { return KeyNameAt(content_, s.lines[i]); }, nullptr);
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

bool ProfileText::ForEachPiece(const std::function<bool(std::string_view)>& out) const {
  struct Splice {
    std::size_t at, end;
    std::string text;
  };
  std::vector<Splice> splices;
  std::vector<const Section*> appended;
  const auto addedLines = [this](const Section& s) {
    std::string lines;
    for (const auto& name : s.added) {
      const Key& k = s.keys.at(name);
      lines += k.name + "=" + *k.value + end_;
    }
    return lines;
  };
  for (const auto& [name, s] : sections_) {
    for (const auto& [keyName, k] : s.keys)
      if (k.inFile && k.value) splices.push_back({k.valueStart, k.valueEnd, *k.value});
    if (s.inFile && !s.added.empty())
      splices.push_back({s.insertAt, s.insertAt, (s.insertNeedsEnd ? end_ : std::string()) + addedLines(s)});
    if (s.appendOrder != 0) appended.push_back(&s);
  }
  std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.at < b.at; });
  std::sort(appended.begin(), appended.end(),
            [](const Section* a, const Section* b) { return a->appendOrder < b->appendOrder; });

  const std::string_view content(content_);
  std::size_t pos = 0;
  char last = 0;  // the last character given out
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
    if (any && last != '\n' && !give(end_)) return false;
    if (!give("[" + s->name + "]" + end_ + addedLines(*s))) return false;
    any = true;
  }
  return true;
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
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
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
  if (ReadWholeFile(path, content) == ReadResult::Ok) text_ = ProfileText(std::move(content));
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
