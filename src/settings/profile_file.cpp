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

// Position of the '=' of a key line, or npos.
std::size_t KeyEquals(std::string_view text) {
  if (IsComment(text) || HeaderName(text)) return std::string_view::npos;
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || Trim(text.substr(0, eq)).empty()) return std::string_view::npos;
  return eq;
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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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

bool WriteAll(int fd, const std::string& data, off_t offset = -1) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = offset < 0 ? ::write(fd, p, left) : ::pwrite(fd, p, left, offset);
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
ReplaceResult ReplaceWhole(const std::string& lockedPath, const std::string& target, const std::string& content,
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
  if (!WriteAll(fd, content) || ::fsync(fd) != 0) return fail(ReplaceResult::Failed);
  if (::rename(temp.c_str(), target.c_str()) != 0)
    return fail(errno == EACCES || errno == EPERM ? ReplaceResult::NotPossible : ReplaceResult::Failed);
  if (!MoveHeldLock(lockedPath, fd)) ::close(fd);
  return ReplaceResult::Done;
}

// Overwrites the file through fd; space for a longer text is taken first, so a full disk changes nothing.
bool WriteInPlace(int fd, const std::string& content, off_t oldSize) {
  const auto size = static_cast<off_t>(content.size());
  if (size > oldSize && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP) return false;
  return WriteAll(fd, content, 0) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

// Writes content as the file path names (a link's target).
bool WriteProfileFile(const std::string& path, const std::string& content) {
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

}  // namespace

ProfileText::ProfileText(std::string content) : content_(std::move(content)) {
  if (content_.compare(0, 3, "\xEF\xBB\xBF") == 0) start_ = 3;
  bool endSeen = false;
  for (std::size_t pos = start_; pos < content_.size();) {
    const LineSpan line = SpanAt(content_, pos);
    if (!endSeen && line.hasEnd) {
      endSeen = true;
      end_ = line.textEnd + 1 == line.next ? "\n" : "\r\n";
    }
    std::size_t i = pos;
    while (i < line.textEnd && (content_[i] == ' ' || content_[i] == '\t')) ++i;
    if (i < line.textEnd && content_[i] == '[') headers_.push_back(pos);
    pos = line.next;
  }
}

ProfileText::Section& ProfileText::Find(std::string_view section) const {
  std::string name = Folded(section);
  if (const auto it = sections_.find(name); it != sections_.end()) return it->second;
  Section s;
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    const std::size_t pos = headers_[i];
    const auto header = HeaderName(std::string_view(content_).substr(pos, SpanAt(content_, pos).textEnd - pos));
    if (header && SameName(*header, section)) {
      IndexKeys(s, i);
      break;
    }
  }
  return sections_.emplace(std::move(name), std::move(s)).first->second;
}

void ProfileText::IndexKeys(Section& s, std::size_t header) const {
  s.inFile = true;
  const LineSpan head = SpanAt(content_, headers_[header]);
  s.insertAt = head.next;
  s.insertNeedsEnd = !head.hasEnd;
  const std::size_t stop = header + 1 < headers_.size() ? headers_[header + 1] : content_.size();
  for (std::size_t pos = head.next; pos < stop;) {
    const LineSpan line = SpanAt(content_, pos);
    const std::string_view text = std::string_view(content_).substr(pos, line.textEnd - pos);
    const auto eq = KeyEquals(text);
    if (eq != std::string_view::npos) {
      s.insertAt = line.next;
      s.insertNeedsEnd = !line.hasEnd;
      const auto [it, fresh] = s.keys.try_emplace(Folded(Trim(text.substr(0, eq))));
      if (fresh) {
        it->second.inFile = true;
        it->second.valueStart = pos + eq + 1;
        it->second.valueEnd = line.textEnd;
      }
    }
    pos = line.next;
  }
}

std::optional<std::string> ProfileText::Value(std::string_view section, std::string_view key) const {
  const Section& s = Find(section);
  const auto it = s.keys.find(Folded(key));
  if (it == s.keys.end()) return std::nullopt;
  const Key& k = it->second;
  if (k.value) return k.value;
  return std::string(Trim(std::string_view(content_).substr(k.valueStart, k.valueEnd - k.valueStart)));
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section& s = Find(section);
  if (!s.inFile && s.appendOrder == 0) {
    s.name = section;
    s.appendOrder = ++appended_;
  }
  const auto [it, fresh] = s.keys.try_emplace(Folded(key));
  if (fresh) {
    it->second.name = key;
    s.added.push_back(it->first);
  }
  it->second.value = value;
}

std::string ProfileText::Content() const {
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
    for (const auto& [keyName, k] : s.keys) {
      if (!k.inFile || !k.value) continue;
      // Keep the key as written and the blanks after '='; replace the rest.
      std::size_t from = k.valueStart;
      while (from < k.valueEnd && (content_[from] == ' ' || content_[from] == '\t')) ++from;
      splices.push_back({from, k.valueEnd, *k.value});
    }
    if (s.inFile && !s.added.empty())
      splices.push_back({s.insertAt, s.insertAt, (s.insertNeedsEnd ? end_ : std::string()) + addedLines(s)});
    if (s.appendOrder != 0) appended.push_back(&s);
  }
  std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.at < b.at; });
  std::sort(appended.begin(), appended.end(),
            [](const Section* a, const Section* b) { return a->appendOrder < b->appendOrder; });

  std::string out;
  std::size_t extra = 0;
  for (const auto& sp : splices) extra += sp.text.size();
  out.reserve(content_.size() + extra + 64 * appended.size());
  std::size_t pos = 0;
  for (const auto& sp : splices) {
    out.append(content_, pos, sp.at - pos);
    out += sp.text;
    pos = sp.end;
  }
  out.append(content_, pos, std::string::npos);
  for (const Section* s : appended) {
    if (out.size() > start_ && out.back() != '\n') out += end_;
    out += "[" + s->name + "]" + end_ + addedLines(*s);
  }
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
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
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
  std::string before;
  if (ReadWholeFile(path_, before) == ReadResult::Failed) return false;
  ProfileText text(before);
  for (const auto& p : pending) text.Set(p.section, p.key, p.value);
  const std::string after = text.Content();
  if (after == before) return true;  // the file already holds these values
  before.clear();
  before.shrink_to_fit();
  return WriteProfileFile(path_, after);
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
