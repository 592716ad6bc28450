// A fresh folder per test, removed with everything in it afterwards.
#pragma once

#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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
// or -1 when it did not exit by itself. The child never outlives the test: it ends with the test's
// process, and after two minutes whatever it is doing, so nothing is left holding the test's output.
inline pid_t StartChild(const std::function<int()>& body) {
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(98);
    ::alarm(120);
    ::_exit(body());
  }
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
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) std::abort();
    // Each side keeps only its own end, so either one sees the other go.
    pid_ = StartChild([&] {
      ::close(ends[0]);
      const ProfileLock lock(path);
      char c = lock.Held() ? 'y' : 'n';
      return ::send(ends[1], &c, 1, MSG_NOSIGNAL) == 1 && ::recv(ends[1], &c, 1, 0) == 1 ? 0 : 2;
    });
    ::close(ends[1]);
    channel_ = ends[0];
    char c = 0;
    if (::recv(channel_, &c, 1, 0) != 1 || c != 'y') {
      ::kill(pid_, SIGKILL);
      std::abort();
    }
  }
  // The other copy's exit code: 0 when all went well.
  int Release() {
    if (pid_ < 0) return 0;
    const char c = 'r';
    const bool sent = ::send(channel_, &c, 1, MSG_NOSIGNAL) == 1;
    const int code = WaitChild(pid_);
    pid_ = -1;
    return sent ? code : -1;
  }
  ~OtherCopyHoldingLock() {
    Release();
    ::close(channel_);
  }
  OtherCopyHoldingLock(const OtherCopyHoldingLock&) = delete;
  OtherCopyHoldingLock& operator=(const OtherCopyHoldingLock&) = delete;

 private:
  int channel_ = -1;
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
