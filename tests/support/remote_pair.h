// Two game windows linked to each other over 127.0.0.1, both set to the human opponent.
#pragma once

#include <QtGlobal>
#include <memory>

#include "support/seams.h"

struct RemotePair {
  // Each window gets its own random source (a seeded one by default).
  explicit RemotePair(std::unique_ptr<RandomSource> randomA = nullptr, std::unique_ptr<RandomSource> randomB = nullptr);

  GameFixture a;
  GameFixture b;
  quint16 portA = 0;  // the port a receives on
  quint16 portB = 0;

  // Handles events until no datagram waits on either side for a few rounds; false when the bounds
  // (rounds, milliseconds) ran out first.
  bool Pump(int maxRounds = 2000, int maxMilliseconds = 5000);
};

// Links one window to an opponent on 127.0.0.1 through the link set-up, with the socket bound on
// 127.0.0.1; false when the set-up failed.
bool LinkToLocalOpponent(frmGame& game, quint16 ownPort, quint16 opponentPort);

// Two distinct ports free on 127.0.0.1 at the time of the call.
std::pair<quint16, quint16> TwoFreeLocalPorts();
