#include "support/remote_pair.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QThread>
#include <QUdpSocket>

#include "remote/remote_link.h"
#include "table/frmGame.h"

std::pair<quint16, quint16> TwoFreeLocalPorts() {
  QUdpSocket first, second;
  first.bind(QHostAddress::LocalHost, 0);
  second.bind(QHostAddress::LocalHost, 0);
  return {first.localPort(), second.localPort()};
}

bool LinkToLocalOpponent(frmGame& game, quint16 ownPort, quint16 opponentPort) {
  game.optVsHuman->setChecked(true);
  game.Link().bindAddress = QHostAddress(QHostAddress::LocalHost);
  return game.SetUpCommunication(QStringLiteral("127.0.0.1"), QString::number(opponentPort), QString::number(ownPort));
}

RemotePair::RemotePair(std::unique_ptr<RandomSource> randomA, std::unique_ptr<RandomSource> randomB)
    : a(randomA ? std::move(randomA) : std::make_unique<SeededRandom>(1001)),
      b(randomB ? std::move(randomB) : std::make_unique<SeededRandom>(2002)) {
  std::tie(portA, portB) = TwoFreeLocalPorts();
  LinkToLocalOpponent(a.w(), portA, portB);
  LinkToLocalOpponent(b.w(), portB, portA);
}

bool RemotePair::Pump(int maxRounds, int maxMilliseconds) {
  QElapsedTimer clock;
  clock.start();
  int quietRounds = 0;
  for (int round = 0; round < maxRounds && clock.elapsed() < maxMilliseconds; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const bool pending = a.w().Link().Pending() || b.w().Link().Pending();
    quietRounds = pending ? 0 : quietRounds + 1;
    if (quietRounds >= 3) return true;
    if (pending) QThread::msleep(1);  // lets a held-back datagram's retry fall due
  }
  return false;
}
