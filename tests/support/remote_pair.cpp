#include "support/remote_pair.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include "remote/frmInvitation.h"
#include "remote/remote_link.h"
#include "support/card_check.h"
#include "table/frmGame.h"

std::pair<quint16, quint16> TwoFreeLocalPorts() {
  QUdpSocket first, second;
  first.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
  second.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
  return {first.localPort(), second.localPort()};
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

void StartRemoteGame(RemotePair& pair, const GameSetup& setup) {
  frmGame& w = pair.a.w();
  for (auto [box, on] : {std::pair{w.chkStackem, setup.stackem}, std::pair{w.chkBackem, setup.backem},
                         std::pair{w.chkPlacem, setup.placem}, std::pair{w.chkSwitchem, setup.switchem},
                         std::pair{w.chkSmackem, setup.smackem}, std::pair{w.chkTakem, setup.takem}})
    box->setChecked(on);
  (setup.fast ? w.optFastModeOn : w.optFastModeOff)->setChecked(true);
  (setup.learn ? w.optLearnModeOn : w.optLearnModeOff)->setChecked(true);
  pair.b.modal.answer = [](QDialog& dialog) {
    if (auto* invitation = dynamic_cast<frmInvitation*>(&dialog)) invitation->cmdYes->click();
  };
  w.StartNewGame();
  ASSERT_TRUE(pair.Pump());
}

void ExpectSameTable(const frmGame& x, const frmGame& y) {
  const int n = x.m1.StackSize;
  ASSERT_EQ(n, y.m1.StackSize);
  for (int s = 1; s <= n; ++s) {
    ASSERT_EQ(x.cards.Stack[1][s], y.cards.Stack[2][s]) << "slot " << s;
    ASSERT_EQ(x.cards.Stack[2][s], y.cards.Stack[1][s]) << "slot " << s;
  }
  ASSERT_EQ(x.cards.DiscardTop, y.cards.DiscardTop);
  ASSERT_EQ(x.cards.DrawIndex, y.cards.DrawIndex);
  ASSERT_EQ(x.game.PlacemPhase, y.game.PlacemPhase);
  const int last = x.game.PlacemPhase ? kDeckSize - 1 : x.cards.DrawCount;
  for (int k = x.cards.DrawIndex; k <= last; ++k) ASSERT_EQ(x.cards.DrawPile[k], y.cards.DrawPile[k]) << "pos " << k;
  ASSERT_EQ(x.game.MoveCountA, y.game.MoveCountB);
  ASSERT_EQ(x.game.MoveCountB, y.game.MoveCountA);
  ASSERT_TRUE(EveryCardKept(x.cards, n, x.game.PlacemPhase));
  ASSERT_TRUE(EveryCardKept(y.cards, n, y.game.PlacemPhase));
}
