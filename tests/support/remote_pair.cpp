#include "support/remote_pair.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "remote/frmInvitation.h"
#include "remote/remote_link.h"
#include "support/same_table.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

// The range the system hands out to sockets bound to port 0.
std::pair<int, int> EphemeralPorts() {
  int low = 32768, high = 60999;
  if (FILE* f = std::fopen("/proc/sys/net/ipv4/ip_local_port_range", "r")) {
    if (std::fscanf(f, "%d %d", &low, &high) != 2) low = 32768, high = 60999;
    std::fclose(f);
  }
  return {low, high};
}

bool FreeOnEveryInterface(quint16 port) {
  for (const auto any : {QHostAddress::AnyIPv4, QHostAddress::AnyIPv6}) {
    QUdpSocket probe;
    if (!probe.bind(QHostAddress(any), port, QAbstractSocket::DontShareAddress) &&
        probe.error() == QAbstractSocket::AddressInUseError)
      return false;
  }
  return true;
}

// A port outside the system's own range, free now and held for this process by a lock file, so neither a
// socket bound to port 0 nor another test process can be given it before the test binds it.
quint16 ReservePort() {
  static std::vector<int> held;  // the locks last until the process ends
  static int next = -1;
  const auto [low, high] = EphemeralPorts();
  const QString folder = QDir::tempPath() + QStringLiteral("/tumbrelvane-test-ports");
  QDir().mkpath(folder);
  std::vector<int> candidates;
  for (int port = 20000; port < 65536; ++port)
    if (port < low || port > high) candidates.push_back(port);
  if (next < 0) next = static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(candidates.size())));
  for (std::size_t tried = 0; tried < candidates.size(); ++tried) {
    const auto port = static_cast<quint16>(candidates[static_cast<std::size_t>(next++) % candidates.size()]);
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/%1.lock").arg(port));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && FreeOnEveryInterface(port)) {
      held.push_back(fd);
      return port;
    }
    ::close(fd);
  }
  ADD_FAILURE() << "no free port to reserve";
  return 0;
}

}  // namespace

std::pair<quint16, quint16> TwoFreeLocalPorts() {
  const quint16 first = ReservePort();
  return {first, ReservePort()};
}

bool LinkToLocalOpponent(frmGame& game, quint16 ownPort, quint16 opponentPort) {
  game.optVsHuman->setChecked(true);
  game.Link().bindAddress = QHostAddress(QHostAddress::LocalHost);
  return game.SetUpCommunication(QStringLiteral("127.0.0.1"), QString::number(opponentPort), QString::number(ownPort));
}

DatagramRelay::DatagramRelay(Delivery delivery) : delivery_(delivery) {
  towardA_.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
  towardB_.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
}

void DatagramRelay::SetTargets(quint16 portA, quint16 portB) {
  portA_ = portA;
  portB_ = portB;
}

void DatagramRelay::Poll() {
  // What a sends arrives on the socket facing a and leaves for b from the socket facing b, which is b's
  // opponent; and the other way round.
  for (auto [from, toA] : {std::pair{&towardA_, false}, std::pair{&towardB_, true}}) {
    while (from->hasPendingDatagrams()) {
      const QNetworkDatagram datagram = from->receiveDatagram();
      // Only what the window this socket faces sent: anything else (a stray datagram, or one of the
      // relay's own) would be passed on for ever.
      if (datagram.senderPort() != (toA ? portB_ : portA_)) continue;
      const Held h{datagram.data(), toA};
      if (delivery_.bursts)
        held_.push_back(h);
      else
        Forward(h);
    }
  }
}

void DatagramRelay::Release() {
  while (!held_.empty()) {
    Forward(held_.front());
    held_.pop_front();
  }
}

void DatagramRelay::Forward(const Held& h) {
  QUdpSocket& out = h.toA ? towardA_ : towardB_;
  for (int copy = 0; copy < (delivery_.twice ? 2 : 1); ++copy) {
    out.writeDatagram(h.data, QHostAddress::LocalHost, h.toA ? portA_ : portB_);
    ++forwarded;
  }
}

RemotePair::RemotePair(std::unique_ptr<RandomSource> randomA, std::unique_ptr<RandomSource> randomB, Delivery delivery)
    : a(randomA ? std::move(randomA) : std::make_unique<SeededRandom>(1001)),
      b(randomB ? std::move(randomB) : std::make_unique<SeededRandom>(2002)) {
  // The relay's sockets are bound first, so the windows' ports cannot be theirs.
  if (delivery.relayed || delivery.twice || delivery.bursts) relay = std::make_unique<DatagramRelay>(delivery);
  std::tie(portA, portB) = TwoFreeLocalPorts();
  if (relay) {
    relay->SetTargets(portA, portB);
    EXPECT_TRUE(LinkToLocalOpponent(a.w(), portA, relay->PortFacingA()));
    EXPECT_TRUE(LinkToLocalOpponent(b.w(), portB, relay->PortFacingB()));
  } else {
    EXPECT_TRUE(LinkToLocalOpponent(a.w(), portA, portB));
    EXPECT_TRUE(LinkToLocalOpponent(b.w(), portB, portA));
  }
}

bool RemotePair::Pump(int maxRounds, int maxMilliseconds) {
  QElapsedTimer clock;
  clock.start();
  int quietRounds = 0;
  for (int round = 0; round < maxRounds && clock.elapsed() < maxMilliseconds; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (relay) relay->Poll();
    bool pending = a.w().Link().Pending() || b.w().Link().Pending() || (relay && relay->Pending());
    if (!pending && relay && relay->Holding()) {
      relay->Release();  // both windows idle: the held datagrams go as one burst
      pending = true;
    }
    quietRounds = pending ? 0 : quietRounds + 1;
    if (quietRounds >= 3) return true;
    if (pending) QThread::msleep(1);
  }
  return false;
}

namespace {

// b answers every invitation with this button, counting the dialogs.
void AnswerInvitations(RemotePair& pair, bool yes) {
  pair.b.modal.answer = [&pair, yes](QDialog& dialog) {
    if (auto* invitation = dynamic_cast<frmInvitation*>(&dialog)) {
      ++pair.invitations;
      (yes ? invitation->cmdYes : invitation->cmdNo)->click();
    }
  };
}

}  // namespace

void StartRemoteGame(RemotePair& pair, const GameSetup& setup, bool declineFirst) {
  frmGame& w = pair.a.w();
  if (declineFirst) {
    AnswerInvitations(pair, false);
    w.StartNewGame();
    ASSERT_TRUE(pair.Pump());
    ASSERT_FALSE(w.cmdInvitationRejected->isHidden());
    ASSERT_FALSE(pair.b.w().cmdClickHere->isHidden());
    w.cmdInvitationRejected->click();
    pair.b.w().cmdClickHere->click();
    pair.invitations = 0;
  }
  ChooseSetup(w.Engine(), setup);
  AnswerInvitations(pair, true);
  w.StartNewGame();
  ASSERT_TRUE(pair.Pump());
}

void ExpectSameTable(const frmGame& x, const frmGame& y) { ASSERT_EQ(SameTable(x.Engine(), y.Engine()), ""); }
