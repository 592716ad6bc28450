// Fuzzes the remote-play message codec and the dispatcher of a game window.
//
// An input is one byte of Play Options and modes, one byte that seeds the deal, then records separated by
// '\n'. This side is invited and set up with that deal first. Each record is a datagram from the opponent,
// except "!" and a letter: a step of this side's user (p: the next step of play, s: Smackem, t: Takem,
// q: quit, n: new game, c: click the notice on show, r: answer invitations the other way, d: deliver every
// datagram twice from now on or no longer, m: let every message box and dialog from now on, or no longer,
// open as a real modal window that takes the next datagram records from inside it), and a record that
// begins with "@": a datagram from another sender. After every record no card may be lost or doubled
// while a game runs, and the queue stays within its bound.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/modal.h"
#include "common/module1.h"
#include "common/platform.h"
#include "common/random.h"
#include "common/shell.h"
#include "remote/frmInvitation.h"
#include "remote/message_codec.h"
#include "remote/remote_link.h"
#include "support/answering_modal.h"
#include "support/card_check.h"
#include "support/plain_player.h"
#include "support/recording_wave_player.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

constexpr quint16 kOpponentPort = 9;  // nothing answers there; datagrams "from" it are put into the queue

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

class XorShiftRandom final : public RandomSource {
 public:
  explicit XorShiftRandom(unsigned seed) { Seed(seed); }
  void Seed(unsigned seed) { state_ = seed | 1u; }
  void Reseed() override {}
  float Next() override {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
  }

 private:
  unsigned state_;
};

class NoShell final : public Shell {
 public:
  void Open(const std::string&, const std::string&) override {}
};

// The codec's own promises, whatever the text.
void CheckCodec(std::string_view text) {
  for (int stackSize : {10, 20}) {
    const MessageTag tag = CheckMessage(text, stackSize);
    if (tag != MessageTag::BadData) Require(text.substr(0, 4) == TagText(tag), "tag of an accepted message");
  }
  if (const auto content = ParseSetupMessage(text)) {
    const std::string rebuilt = BuildSetupMessage(*content);
    Require(rebuilt.size() == kSetupLength, "set-up length");
    Require(CheckMessage(rebuilt, content->stackSize) == MessageTag::Setu, "rebuilt set-up accepted");
    const auto again = ParseSetupMessage(rebuilt);
    Require(again && BuildSetupMessage(*again) == rebuilt, "set-up round trip");
  }
  if (text.size() >= 2) {
    const int field = ReadField(text.substr(text.size() - 2));
    Require(field >= -1 && field <= 99, "slot field range");
    if (field >= 1 && field <= 20) Require(ReadField(PaddedSlot(field)) == field, "slot field round trip");
  }
  if (const auto port = PortNumberFromText(text))
    Require(PortNumberFromText(std::to_string(*port)) == port, "port round trip");
}

// A whole deal for these options as the inviter would send it.
std::string SetupFor(std::uint8_t options, std::uint8_t seed) {
  SetupContent c;
  for (int i = 0; i < 6; ++i) c.settings[static_cast<std::size_t>(i)] = (options >> i) & 1;
  c.settings[SetupRandom] = 0;
  c.settings[SetupOpponent] = 2;
  c.settings[SetupFastMode] = (options & 0x40) ? 1 : 2;
  c.settings[SetupLearnMode] = (options & 0x80) ? 1 : 2;
  const int n = c.settings[SetupStackem] == 1 ? 20 : 10;
  c.stackSize = n;
  c.drawCount = kDeckSize - 1 - 2 * n;
  std::array<int, kDeckSize> deck{};
  for (int v = 0; v < kDeckSize; ++v) deck[static_cast<std::size_t>(v)] = v + 1;
  XorShiftRandom r(seed + 1u);
  for (int i = kDeckSize - 1; i > 0; --i)
    std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(r.Next() * static_cast<float>(i + 1))]);
  std::size_t next = 0;
  const bool placem = c.settings[SetupPlacem] == 1;
  for (int s = 1; s <= n; ++s) c.receiverStack[static_cast<std::size_t>(s)] = placem ? 0 : deck[next++];
  for (int s = 1; s <= n; ++s) c.senderStack[static_cast<std::size_t>(s)] = placem ? 0 : deck[next++];
  c.discardTop = deck[next++];
  for (int j = 1; j <= c.drawCount; ++j) c.drawPile[static_cast<std::size_t>(j)] = deck[next++];
  return BuildSetupMessage(c);
}

bool Shown(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// A Smackem or a Takem: its set-up button, a first card click (on either Stack), the opponent's card in
// secondSlot, and the confirmation.
void SpecialMove(frmGame& w, QPushButton* setup, QPushButton* confirm, void (frmGame::*first)(int), int secondSlot) {
  if (!Shown(setup)) return;
  setup->click();
  (w.*first)(1);
  w.lblCardB_Click(secondSlot);
  if (!w.Engine().FastMode && Shown(confirm)) confirm->click();
}

void UserStep(frmGame& w, char step, bool& acceptInvitations) {
  const int n = w.m1.StackSize;
  switch (step) {
    case 'p':
      for (NoticeButton* b : {w.cmdPlayB, w.cmdPlacemB, w.cmdSwitchemB, w.cmdSmackemB, w.cmdTakemB})
        if (Shown(b)) return b->click();
      if (Shown(w.cmdPlacemA)) {
        for (int s = 1; s <= n; ++s)
          if (w.Engine().cards.Stack[1][s] == 0) {
            w.lblCardA_Click(s);
            break;
          }
        if (!w.Engine().FastMode && Shown(w.cmdPlacemA)) w.cmdPlacemA->click();
      } else if (Shown(w.cmdSwitchemA)) {
        w.lblCardA_Click(1);
        w.lblCardA_Click(2);
        if (!w.Engine().FastMode && Shown(w.cmdSwitchemA)) w.cmdSwitchemA->click();
      } else if (w.Engine().game.CurrentPlayer == 1 && w.lblDiscardPile->isEnabled() && w.lblCardA[1]->isEnabled()) {
        PlainMove(w);
      }
      return;
    case 's': return SpecialMove(w, w.cmdSetupSmackemA, w.cmdSmackemA, &frmGame::lblCardB_Click, 2);
    case 't': return SpecialMove(w, w.cmdSetupTakemA, w.cmdTakemA, &frmGame::lblCardA_Click, 1);
    case 'q':
      if (Shown(w.cmdQuit)) w.cmdQuit->click();
      return;
    case 'n':
      if (Shown(w.cmdNew)) w.cmdNew->click();
      return;
    case 'c':
      for (NoticeButton* b : {w.cmdQuitReceived, w.cmdExitReceived, w.cmdAWins, w.cmdBWins, w.cmdBothWin,
                              w.cmdInvitationRejected, w.cmdClickHere})
        if (Shown(b)) return b->click();
      return;
    case 'r': acceptInvitations = !acceptInvitations; return;
    default: return;
  }
}

// No card lost or doubled while a game runs (an inviter's deal waiting for its answer is not in play yet).
void CheckTable(const frmGame& w) {
  if (w.cmdQuit->isHidden() || w.Engine().game.GameResult != 0 || w.Engine().remote.remoteWait == RemoteWait::Answer) return;
  Require(EveryCardKept(w.Engine().cards, w.m1.StackSize, w.Engine().game.PlacemPhase), "every card kept");
}

// The datagrams of the records between two user steps, from the opponent or ("@") from another sender.
struct Records {
  std::string_view input;
  std::size_t next = 2;
  bool Done() const { return next > input.size(); }
  std::string_view Peek() const {
    const std::size_t end = std::min(input.find('\n', next), input.size());
    return input.substr(next, end - next);
  }
  void Skip() { next += Peek().size() + 1; }
};

bool IsUserStep(std::string_view record) { return record.size() == 2 && record[0] == '!'; }

void Enqueue(frmGame& w, std::string_view record, bool twice) {
  RemoteLink& link = w.Link();
  const bool stranger = !record.empty() && record[0] == '@';
  if (stranger) record.remove_prefix(1);
  const std::size_t queued = link.QueuedCount();
  for (int copy = 0; copy < (twice ? 2 : 1); ++copy)
    link.Enqueue({std::string(record), QHostAddress(QHostAddress::LocalHost),
                  static_cast<quint16>(stranger ? kOpponentPort + 1 : kOpponentPort)});
  if (stranger) Require(link.QueuedCount() == queued, "another sender's datagram dropped when read");
  Require(link.QueuedCount() <= RemoteLink::kMaxQueued && link.QueuedBytes() <= RemoteLink::kMaxQueuedBytes,
          "queue within its bound");
}

// Handles what waits, as the event loop would once no modal window is open any more.
void Drain(frmGame& w) {
  for (int round = 0; round < 100 && w.Link().Pending(); ++round) {
    QCoreApplication::processEvents();
    w.Link().Dispatch();
  }
  Require(!w.Link().Pending(), "queue handled");
  CheckTable(w);
}

void Deliver(frmGame& w, std::string_view record, bool twice = false) {
  Enqueue(w, record, twice);
  w.Link().Dispatch();
  Drain(w);
}

// One window for the whole run (building one takes longer than most inputs), brought back to the same
// idle table before every input.
struct Harness {
  Harness() : random(1), platform{random, modal, wave, folder.path().toStdString(), shell}, window(module1, platform) {
    modal.answer = [this](QDialog& dialog) {
      if (auto* invitation = qobject_cast<frmInvitation*>(&dialog))
        (acceptInvitations ? invitation->cmdYes : invitation->cmdNo)->click();
    };
    window.Form_Load();
    window.optVsHuman->setChecked(true);
    window.Link().bindAddress = QHostAddress(QHostAddress::LocalHost);
    Require(window.SetUpCommunication(QStringLiteral("127.0.0.1"), QString::number(kOpponentPort),
                                      QStringLiteral("0")),
            "link set-up");
  }

  frmGame& Idle(unsigned seed) {
    frmGame& w = window;
    if (!w.cmdQuit->isHidden()) w.QuitGame();
    for (NoticeButton* b : {w.cmdQuitReceived, w.cmdExitReceived})
      if (!b->isHidden()) b->click();
    w.optVsHuman->setChecked(true);
    if (!w.m1.RemoteSetUp || w.Link().RemotePort() != kOpponentPort)
      w.SetUpCommunication(QStringLiteral("127.0.0.1"), QString::number(kOpponentPort), QStringLiteral("0"));
    w.Engine().remote.RecvMsg.clear();
    acceptInvitations = true;
    modal.whileOpen = nullptr;
    modal.notices.clear();
    modal.icons.clear();
    random.Seed(seed);
    wave.Clear();
    return w;
  }

  QTemporaryDir folder;
  XorShiftRandom random;
  AnsweringModal modal;
  bool acceptInvitations = true;
  RecordingWavePlayer wave;
  NoShell shell;
  Module1 module1;
  Platform platform;
  frmGame window;
};

Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's notes on every real window would fill the run's output.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  new QApplication(*argc, *argv);  // kept, with the window, until the process ends
  harness = new Harness;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (size < 2) return 0;
  const auto options = static_cast<std::uint8_t>(input[0]);
  const auto seed = static_cast<std::uint8_t>(input[1]);
  frmGame& w = harness->Idle(seed);
  AnsweringModal& modal = harness->modal;
  bool& acceptInvitations = harness->acceptInvitations;

  Deliver(w, "invi");
  Deliver(w, SetupFor(options, seed));
  Records records{input};
  bool twice = false;
  // A real modal window is open: the next datagrams arrive while it holds the queue.
  // With "!m" every message box and dialog is a real modal window, and the next datagrams arrive while it
  // holds the queue.
  const std::function<void()> inside = [&] {
    for (int taken = 0; taken < 3 && !records.Done() && !IsUserStep(records.Peek()); ++taken) {
      const std::string_view record = records.Peek();
      records.Skip();
      const std::size_t queued = w.Link().QueuedCount();
      Enqueue(w, record, twice);
      w.Link().Dispatch();
      Require(w.Link().QueuedCount() >= queued, "nothing handled while a modal window is open");
    }
  };
  while (!records.Done()) {
    const std::string_view record = records.Peek();
    records.Skip();
    if (IsUserStep(record)) {
      if (record[1] == 'd') twice = !twice;
      if (record[1] == 'm') modal.whileOpen = modal.whileOpen ? nullptr : inside;
      UserStep(w, record[1], acceptInvitations);
      Drain(w);
    } else {
      CheckCodec(record);
      Deliver(w, record, twice);
    }
  }
  modal.whileOpen = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
