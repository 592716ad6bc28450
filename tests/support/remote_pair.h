// Two game windows linked to each other over 127.0.0.1, both set to the human opponent; optionally through
// a relay that sends every datagram twice or holds them back and lets them go in bursts.
#pragma once

#include <QUdpSocket>
#include <QtGlobal>
#include <deque>
#include <memory>

#include "support/game_setup.h"
#include "support/seams.h"

// How the datagrams travel between the two windows.
struct Delivery {
  bool relayed = false;  // through the relay at all
  bool twice = false;    // the relay sends each datagram twice in a row
  bool bursts = false;   // the relay holds datagrams until both windows are idle, then sends them all at once
};

// Stands between the two windows: each window's opponent is one of the relay's sockets, which forwards
// what it receives from the other socket, so the receiver sees the sender's address as it expects.
class DatagramRelay {
 public:
  explicit DatagramRelay(Delivery delivery);
  quint16 PortFacingA() const { return towardA_.localPort(); }  // a's opponent port
  quint16 PortFacingB() const { return towardB_.localPort(); }  // b's opponent port
  void SetTargets(quint16 portA, quint16 portB);
  // Reads what arrived; forwards it unless bursts hold it back.
  void Poll();
  bool Holding() const { return !held_.empty(); }
  bool Pending() const { return towardA_.hasPendingDatagrams() || towardB_.hasPendingDatagrams(); }
  // Sends every held datagram, in order.
  void Release();
  int forwarded = 0;

 private:
  struct Held {
    QByteArray data;
    bool toA;
  };
  void Forward(const Held& h);

  Delivery delivery_;
  QUdpSocket towardA_, towardB_;
  quint16 portA_ = 0, portB_ = 0;
  std::deque<Held> held_;
};

struct RemotePair {
  // Each window gets its own random source (a seeded one by default).
  explicit RemotePair(std::unique_ptr<RandomSource> randomA = nullptr, std::unique_ptr<RandomSource> randomB = nullptr,
                      Delivery delivery = {});

  GameFixture a;
  GameFixture b;
  quint16 portA = 0;  // the port a receives on
  quint16 portB = 0;
  std::unique_ptr<DatagramRelay> relay;
  int invitations = 0;  // invitation dialogs opened on b by StartRemoteGame's answers

  // Handles events until no datagram waits on either side (nor in the relay) for a few rounds; false when
  // the bounds (rounds, milliseconds) ran out first.
  bool Pump(int maxRounds = 2000, int maxMilliseconds = 5000);
};

// The inviting copy (a) starts a game with these settings; the other copy (b) accepts and moves first.
// declineFirst: b declines a first invitation, and both click their notices before the game is offered.
void StartRemoteGame(RemotePair& pair, const GameSetup& setup, bool declineFirst = false);

// Both copies hold the same table, each seen from its own side, and every card is accounted for on each.
void ExpectSameTable(const frmGame& x, const frmGame& y);

// Links one window to an opponent on 127.0.0.1 through the link set-up, with the socket bound on
// 127.0.0.1; false when the set-up failed.
bool LinkToLocalOpponent(frmGame& game, quint16 ownPort, quint16 opponentPort);

// Two distinct ports, free on every interface and held for this process: outside the range the system
// gives to sockets bound to port 0, and locked against the other test processes.
std::pair<quint16, quint16> TwoFreeLocalPorts();
