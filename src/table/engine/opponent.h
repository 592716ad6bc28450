// The side that plays against this table's user (B): the computer, which answers at once inside the input
// that started its step, or a remote copy of the program, whose steps arrive as datagrams.
#pragma once

class TableEngine;

class Opponent {
 public:
  virtual ~Opponent() = default;
  // Its move of play, once the table has been set for it.
  virtual void TakeTurn() = 0;
  // Its placement of the Draw Pile card in the Placem phase.
  virtual void TakePlacement() = 0;
  // Its swap in the Switchem phase.
  virtual void TakeSwitch() = 0;
};

class ComputerOpponent final : public Opponent {
 public:
  explicit ComputerOpponent(TableEngine& table) : t(table) {}
  void TakeTurn() override;
  void TakePlacement() override;
  void TakeSwitch() override;

 private:
  TableEngine& t;
};
