// Two table engines joined in memory as two linked copies of the program: what one sends reaches the
// other in the order sent, once or more often; and the start of a remote game between them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/game_setup.h"
#include "support/headless_table.h"

class LinkedEngines {
 public:
  // copies: how many times each datagram arrives.
  explicit LinkedEngines(std::uint32_t seed, int copies = 1) : a(seed * 101u), b(seed * 211u), copies_(copies) {
    for (HeadlessTable* t : {&a, &b}) {
      t->m1.RemoteSetUp = true;
      t->e().optVsHuman->setChecked(true);
    }
  }

  // Hands over what was sent, each side's oldest first and the two sides in turn, until nothing is left.
  void Deliver() {
    while (!a.outbox.empty() || !b.outbox.empty()) {
      for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        if (from->outbox.empty()) continue;
        const std::string text = from->outbox.front();
        from->outbox.pop_front();
        (from == &a ? sentByA : sentByB).push_back(text);
        for (int copy = 0; copy < copies_; ++copy) {
          to->e().remote.Winsock1_DataArrival(text);
          ++messages;
          if (arrived) arrived(*to);
        }
      }
    }
  }
  // A datagram of any text from one copy, handed over with whatever else waits.
  void Send(HeadlessTable& from, std::string text) {
    from.outbox.push_back(std::move(text));
    Deliver();
  }
  HeadlessTable& Other(const HeadlessTable& t) { return &t == &a ? b : a; }

  // A remote game is under way on this copy, past the invitation.
  static bool InPlay(const TableEngine& e) {
    return e.remote.RemoteGameInPlay() && e.remote.remoteWait != RemoteWait::Answer;
  }

  HeadlessTable a, b;
  int messages = 0;                          // datagrams that arrived
  std::vector<std::string> sentByA, sentByB;  // every datagram handed over, in order
  std::function<void(HeadlessTable& to)> arrived;  // runs after each datagram arrives

 private:
  int copies_;
};

// The inviting copy (a) starts a game with these settings; the other copy (b) accepts and moves first.
// declineFirst: b declines a first invitation, and both click their notices before the game is offered.
inline void StartRemoteGame(LinkedEngines& link, const GameSetup& setup, bool declineFirst = false) {
  TableEngine& a = link.a.e();
  if (declineFirst) {
    link.b.acceptInvitations = false;
    a.StartNewGame();
    link.Deliver();
    ASSERT_FALSE(a.cmdInvitationRejected->isHidden());
    ASSERT_FALSE(link.b.e().cmdClickHere->isHidden());
    a.remote.cmdInvitationRejected_Click();
    link.b.e().remote.cmdClickHere_Click();
  }
  ChooseSetup(a, setup);
  link.b.acceptInvitations = true;
  a.StartNewGame();
  link.Deliver();
}
