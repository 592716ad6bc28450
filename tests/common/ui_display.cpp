// Starting without a display: one line that says so, and status 1, before Qt would abort.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/display.h"
#include "support/case_print.h"

namespace {

constexpr const char* kEnvironment[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
const std::string kAdvice = "; run it in a desktop session, or set DISPLAY (for example DISPLAY=:0)";

// Sets the display variables for the life of the guard (an empty optional unsets one) and puts them back.
class DisplayEnvironment {
 public:
  DisplayEnvironment(std::optional<std::string> display, std::optional<std::string> wayland,
                     std::optional<std::string> platform) {
    for (const char* name : kEnvironment) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    Set(0, display);
    Set(1, wayland);
    Set(2, platform);
  }
  ~DisplayEnvironment() {
    for (std::size_t i = 0; i < saved_.size(); ++i) Set(i, saved_[i]);
  }

 private:
  static void Set(std::size_t i, const std::optional<std::string>& value) {
    if (value)
      ::setenv(kEnvironment[i], value->c_str(), 1);
    else
      ::unsetenv(kEnvironment[i]);
  }
  std::vector<std::optional<std::string>> saved_;
};

// The X display ":number" of this process: its abstract socket is held bound (a connection is refused
// until Serve answers one), so no other test and no server takes the name meanwhile.
class FakeXDisplay {
 public:
  FakeXDisplay() {
    for (number_ = 2000 + static_cast<int>(::getpid() % 5000);; ++number_) {
      fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
      std::memcpy(address.sun_path + 1, name.data(), name.size());  // abstract: a leading zero byte
      const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0) return;
      ::close(fd_);
    }
  }
  ~FakeXDisplay() {
    ::shutdown(fd_, SHUT_RDWR);
    if (server_.joinable()) server_.join();
    ::close(fd_);
  }
  std::string Name() const { return ":" + std::to_string(number_); }

  // Answers one client's connection set-up as an X server does, with no screens, then waits for it to leave.
  void Serve() {
    ::listen(fd_, 1);
    server_ = std::thread([this] {
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      char request[256];
      if (::read(client, request, sizeof request) > 0) {
        std::uint8_t reply[40] = {1, 0, 11, 0, 0, 0, 8, 0};  // success, protocol 11.0, 8 words follow
        reply[20] = 0xff;                                       // resource id mask 0x00ffffff (little-endian)
        reply[21] = 0xff;
        reply[22] = 0xff;
        reply[26] = 0xff;  // maximum request length 0xffff
        reply[27] = 0xff;
        if (::write(client, reply, sizeof reply) == static_cast<ssize_t>(sizeof reply))
          while (::read(client, request, sizeof request) > 0) {
          }
      }
      ::close(client);
    });
  }

 private:
  int number_ = 0;
  int fd_ = -1;
  std::thread server_;
};

struct DisplayCase {
  const char* name;
  bool display;                  // DISPLAY names the fake display
  bool serve;                    // the fake display answers
  const char* wayland;           // WAYLAND_DISPLAY, or null
  const char* platform;          // QT_QPA_PLATFORM, or null
  std::vector<const char*> args;  // after the program's name
  bool opens;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
  CaseFields(os)("display", c.display ? (c.serve ? "answers" : "refuses") : "unset")("wayland", c.wayland)(
      "platform", c.platform)("args", std::vector<std::string>(c.args.begin(), c.args.end()))("opens", c.opens);
}

class StartWithoutDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(StartWithoutDisplay, SaysSoOrLeavesItToQt) {
  const DisplayCase& c = GetParam();
  FakeXDisplay fake;
  if (c.serve) fake.Serve();
  const auto optional = [](const char* value) { return value ? std::optional<std::string>(value) : std::nullopt; };
  const DisplayEnvironment environment(c.display ? std::optional<std::string>(fake.Name()) : std::nullopt,
                                       optional(c.wayland), optional(c.platform));
  std::vector<char*> argv{const_cast<char*>("tumbrelvane")};
  for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
  const std::string message = NoDisplayMessage(static_cast<int>(argv.size()), argv.data());
  if (c.opens)
    EXPECT_EQ(message, "");
  else
    EXPECT_EQ(message, "tumbrelvane: no display could be opened" + (c.display ? " at DISPLAY=" + fake.Name() : "") +
                           kAdvice);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, StartWithoutDisplay,
    ::testing::Values(DisplayCase{"NothingSet", false, false, nullptr, nullptr, {}, false},
                      DisplayCase{"EmptyNames", false, false, "", "", {}, false},
                      DisplayCase{"DisplayRefuses", true, false, nullptr, nullptr, {}, false},
                      DisplayCase{"DisplayAnswers", true, true, nullptr, nullptr, {}, true},
                      DisplayCase{"Offscreen", false, false, nullptr, "offscreen", {}, true},
                      DisplayCase{"PlatformArgument", false, false, nullptr, nullptr, {"-platform", "offscreen"}, true},
                      DisplayCase{"Wayland", false, false, "wayland-0", nullptr, {}, true}),
    CaseName{});

// The program itself, started with no display named: the one line on stderr, nothing on stdout, status 1.
TEST(StartWithoutDisplay, TheProgramPrintsOneLineAndEndsWithStatusOne) {
  FakeXDisplay refusing;
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "DISPLAY refuses" : "DISPLAY unset");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : kEnvironment) environment.remove(QLatin1String(name));
    if (named) environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(refusing.Name()));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TUMBRELVANE_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(program.readAllStandardError().toStdString(),
              "tumbrelvane: no display could be opened" + (named ? " at DISPLAY=" + refusing.Name() : "") + kAdvice +
                  "\n");
  }
}

}  // namespace
