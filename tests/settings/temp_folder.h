// A fresh folder per test, removed with everything in it afterwards.
#pragma once

#include <grp.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "settings/profile_file.h"

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumbrelvane-settings-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() {
    ::chmod(path_.c_str(), 0755);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  // Names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const { return EntriesOf(path_); }
  static std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline bool RunningAsRoot() { return ::geteuid() == 0; }

// While it lives, file permissions bind this thread even when it runs as root: the capabilities that
// let root pass them by are put aside, and given back at the end.
class PermissionsApply {
 public:
  PermissionsApply() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) std::abort();
    __user_cap_data_struct data[2] = {saved_[0], saved_[1]};
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      data[cap / 32].effective &= ~(1u << (cap % 32));
    if (::syscall(SYS_capset, &header_, data) != 0) std::abort();
  }
  ~PermissionsApply() { ::syscall(SYS_capset, &header_, saved_); }
  PermissionsApply(const PermissionsApply&) = delete;
  PermissionsApply& operator=(const PermissionsApply&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
};

// Runs body in a child process (another copy of the program, say); WaitChild gives its exit code,
// or -1 when it did not exit by itself.
inline pid_t StartChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  return pid;
}

inline int WaitChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another copy of the program holding the lock of a profile file until Release (or the end).
class OtherCopyHoldingLock {
 public:
  explicit OtherCopyHoldingLock(const std::string& path) {
    if (::pipe(ready_) != 0 || ::pipe(release_) != 0) std::abort();
    pid_ = StartChild([&] {
      const ProfileLock lock(path);
      char c = lock.Held() ? 'y' : 'n';
      return ::write(ready_[1], &c, 1) == 1 && ::read(release_[0], &c, 1) == 1 ? 0 : 2;
    });
    char c = 0;
    if (::read(ready_[0], &c, 1) != 1 || c != 'y') std::abort();
  }
  // The other copy's exit code: 0 when all went well.
  int Release() {
    if (pid_ < 0) return 0;
    const char c = 'r';
    if (::write(release_[1], &c, 1) != 1) return -1;
    const int code = WaitChild(pid_);
    pid_ = -1;
    return code;
  }
  ~OtherCopyHoldingLock() {
    Release();
    for (const int fd : {ready_[0], ready_[1], release_[0], release_[1]}) ::close(fd);
  }
  OtherCopyHoldingLock(const OtherCopyHoldingLock&) = delete;
  OtherCopyHoldingLock& operator=(const OtherCopyHoldingLock&) = delete;

 private:
  int ready_[2] = {-1, -1}, release_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// Runs body in a child process as user uid with group gid and the supplementary groups given.
inline int RunAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<int()>& body) {
  return WaitChild(StartChild([&] {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(gid, gid, gid) != 0 ||
        ::setresuid(uid, uid, uid) != 0)
      return 99;
    return body();
  }));
}
