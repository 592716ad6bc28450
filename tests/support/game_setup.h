// The Play Options and modes of a remote game, as the inviting copy's user sets them.
#pragma once

#include <ostream>
#include <utility>

#include "support/case_print.h"
#include "table/engine/table_engine.h"

struct GameSetup {
  bool stackem = false;
  bool placem = false;
  bool switchem = false;
  bool smackem = false;
  bool takem = false;
  bool backem = false;
  bool fast = false;
  bool learn = false;
};

inline void PrintTo(const GameSetup& g, std::ostream* os) {
  CaseFields(os)("stackem", g.stackem)("placem", g.placem)("switchem", g.switchem)("smackem", g.smackem)(
      "takem", g.takem)("backem", g.backem)("fast", g.fast)("learn", g.learn);
}

// The boxes and mode buttons of the table set to the setup, as its user sets them.
inline void ChooseSetup(TableEngine& e, const GameSetup& setup) {
  for (auto [box, on] : {std::pair{e.chkStackem, setup.stackem}, std::pair{e.chkBackem, setup.backem},
                         std::pair{e.chkPlacem, setup.placem}, std::pair{e.chkSwitchem, setup.switchem},
                         std::pair{e.chkSmackem, setup.smackem}, std::pair{e.chkTakem, setup.takem}})
    box->setChecked(on);
  (setup.fast ? e.optFastModeOn : e.optFastModeOff)->setChecked(true);
  (setup.learn ? e.optLearnModeOn : e.optLearnModeOff)->setChecked(true);
}
