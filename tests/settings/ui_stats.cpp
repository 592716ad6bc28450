// The statistics window: what it shows, switching kinds and clearing one kind.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "common/twips.h"
#include "settings/dialog_support.h"
#include "settings/frmConfirmClearStats.h"
#include "settings/frmStats.h"
#include "settings/temp_folder.h"
#include "table/frmGame.h"

namespace {

QString Text(QLabel* label) { return label->text(); }

// Kind 1 and kind 2 with distinct values everywhere, LastWinner set.
StatsRecord SampleStats() {
  StatsRecord s;
  for (int k = 1; k <= 2; ++k) {
    auto& kind = s.Kind[static_cast<std::size_t>(k)];
    for (std::size_t r = 1; r <= kStatsRows; ++r) {
      // Row 8 of kind 1 comes to 18 wins, 28 losses and 9 ties, 55 games in all; other tests build
      // on these numbers.
      kind.Wins[r] = static_cast<std::int16_t>(10 * k + r);
      kind.Losses[r] = static_cast<std::int16_t>(20 * k + r);
      kind.Ties[r] = static_cast<std::int16_t>(k + r);
    }
    kind.LastWinner = static_cast<std::int16_t>(k);
    kind.WStreak = static_cast<std::int16_t>(k);
    kind.LStreak = 0;
    kind.TStreak = 0;
  }
  return s;
}

// Loads a record of its own, so the file can be compared apart from what the program holds in
// memory.
StatsRecord FileStats(GameFixture& f) {
  StatsRecord s;
  LoadStats(IniOf(f), s);
  return s;
}

// Also compares LastWinner, which ExpectShows does not look at.
bool SameKind(const StatsKind& a, const StatsKind& b) {
  return a.Wins == b.Wins && a.Losses == b.Losses && a.Ties == b.Ties && a.LastWinner == b.LastWinner &&
         a.WStreak == b.WStreak && a.LStreak == b.LStreak && a.TStreak == b.TStreak;
}

// The window shows kind k of s.
void ExpectShows(frmStats& w, const StatsKind& s) {
  // Looks at the labels alone, so it checks what is on screen and not the data behind it. The loop
  // includes row 9, which holds the longest streaks rather than a count of games.
  for (std::size_t r = 1; r <= kStatsRows; ++r) {
    EXPECT_EQ(Text(w.lblWins[r]), QString::number(s.Wins[r])) << r;
    EXPECT_EQ(Text(w.lblLosses[r]), QString::number(s.Losses[r])) << r;
    EXPECT_EQ(Text(w.lblTies[r]), QString::number(s.Ties[r])) << r;
  }
  EXPECT_EQ(Text(w.lblWStreak), QString::number(s.WStreak));
  EXPECT_EQ(Text(w.lblLStreak), QString::number(s.LStreak));
  EXPECT_EQ(Text(w.lblTStreak), QString::number(s.TStreak));
}

struct KindCase {
  bool vsComputer;
  int kind;
  const char* caption;
  const char* other;
  const char* otherTip;
  const char* clearTip;
};
// Kind 1 has to stay first: the switching test takes kKinds[0] as the kind against the computer
// and kKinds[1] as the one it switches to.
const KindCase kKinds[] = {
    {true, 1, "Your statistics vs computer", "Show statistics vs humans",
     "Click here to see your statistics vs human opponents", "Click here to clear your statistics vs the computer"},
    {false, 2, "Your statistics vs humans", "Show statistics vs computer",
     "Click here to see your statistics vs the computer", "Click here to clear your statistics vs human opponents"},
};

void ExpectKindTexts(frmStats& w, const KindCase& c) {
  EXPECT_EQ(w.StatsKind, c.kind);
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
  EXPECT_EQ(w.cmdShowOtherStats->text(), QString::fromUtf8(c.other));
  EXPECT_EQ(w.cmdShowOtherStats->toolTip(), QString::fromUtf8(c.otherTip));
  EXPECT_EQ(w.cmdClearStats->toolTip(), QString::fromUtf8(c.clearTip));
}

}  // namespace

TEST(StatsWindow, SharesOfEachRowAsPercentages) {
  struct Row {
    std::int16_t wins, losses, ties;
    const char *winsPct, *lossesPct, *tiesPct;
  };
  // The blank first entry makes the index equal the row in the window. The row 2, 1, 5 has 8
  // games, so its shares are 25, 12.5 and 62.5 percent; a row without games shows 0.00% instead of
  // dividing by zero.
  const Row rows[kStatsRows] = {
      {},
      {0, 0, 0, "0.00%", "0.00%", "0.00%"},
      {7, 0, 0, "100.00%", "0.00%", "0.00%"},
      {1, 1, 1, "33.33%", "33.33%", "33.33%"},
      {1, 2, 0, "33.33%", "66.67%", "0.00%"},
      {0, 0, 3, "0.00%", "0.00%", "100.00%"},
      {2, 1, 5, "25.00%", "12.50%", "62.50%"},
      {1, 0, 2, "33.33%", "0.00%", "66.67%"},
      {20000, 20000, 0, "50.00%", "50.00%", "0.00%"},  // a total beyond 16 bits
  };
  GameFixture f;
  StatsRecord s;
  for (std::size_t r = 1; r < kStatsRows; ++r) {
    s.Kind[1].Wins[r] = rows[r].wins;
    s.Kind[1].Losses[r] = rows[r].losses;
    s.Kind[1].Ties[r] = rows[r].ties;
  }
  // Row 9, the record, is filled apart because the table ends at row 8 and gives no shares for it.
  s.Kind[1].Wins[9] = 4;
  s.Kind[1].Ties[9] = 2;
  s.Kind[1].WStreak = 3;
  ASSERT_TRUE(SaveStats(IniOf(f), s));
  ASSERT_EQ(f.module1.Stats.Kind[1].Wins[2], 0);  // not yet read

  int opened = 0;
  AnswerWith<frmStats>(f, [&](frmStats& w) {
    ++opened;
    ExpectShows(w, s.Kind[1]);
    for (std::size_t r = 1; r < kStatsRows; ++r) {
      EXPECT_EQ(Text(w.lblWinsPct[r]), QLatin1String(rows[r].winsPct)) << r;
      EXPECT_EQ(Text(w.lblLossesPct[r]), QLatin1String(rows[r].lossesPct)) << r;
      EXPECT_EQ(Text(w.lblTiesPct[r]), QLatin1String(rows[r].tiesPct)) << r;
    }
    // WinsPct keeps the share as a fraction of 1, by kind and row; the factor of 100 and the
    // rounding belong to the label.
    EXPECT_FLOAT_EQ(w.WinsPct[1][3], 1.0f / 3.0f);
    SaveShot(w, "frmStats");
    w.cmdCloseStats->click();
  });
  f.w().mnuStats->trigger();
  EXPECT_EQ(opened, 1);
}

// Under a frame of known size the statistics window measures its twips with title bar and borders,
// while the confirmation box keeps its client area.
TEST(StatsWindow, OuterSizeIncludesTheFrame) {
  GameFixture f;
  f.frame.margins = QMargins(3, 22, 3, 4);
  QSize stats, confirm;
  AnswerWith<frmStats>(
      f,
      [&](frmStats& w) {
        stats = w.size();
        // Equal limits mean the user cannot resize the window.
        EXPECT_EQ(w.minimumSize(), w.maximumSize());
        // Opens the confirmation while the statistics window is still up, which hands control to
        // the second callback.
        w.cmdClearStats->click();
      },
      [&](QDialog& d) {
        confirm = d.size();
        d.reject();
      });
  f.w().mnuStats->trigger();
  // Left and right borders take 3 + 3 and title bar and bottom 22 + 4, so 474 by 313 pixels leave
  // 468 by 287 for the client.
  EXPECT_EQ(stats, QSize(Px(7110) - 6, Px(4700) - 26));
  EXPECT_EQ(confirm, QSize(Px(2640), Px(1095)));
}

TEST(StatsWindow, FixedTextsAndPlaces) {
  GameFixture f;
  AnswerWith<frmStats>(f, [](frmStats& w) {
    struct Fixed {
      const char* name;
      const char* caption;
      QRect place;  // twips
    };
    const QString heads = QStringLiteral("Wins       Losses      Ties");
    // Entries with a null caption expect the shared heading in heads.
    std::vector<Fixed> rows = {{"lblResults", "Results", {240, 120, 1575, 255}},
                               {"lblWLT1", nullptr, {1920, 120, 2175, 255}},
                               {"lblWLT2", nullptr, {4560, 120, 2175, 255}},
                               {"lblStreaks", "Streaks", {240, 2520, 1455, 255}},
                               {"lblWLT3", nullptr, {1920, 2520, 2175, 255}},
                               {"lblCurrent", "Current", {240, 2760, 1335, 255}},
                               {"lblConsecutive", "Record", {240, 3000, 1335, 255}}};
    const char* names[] = {"lblNoPlayOptions", "lblStackem", "lblBackem", "lblPlacem",
                           "lblSwitchem",      "lblSmackem", "lblTakem",  "lblAllGames"};
    const char* captions[] = {"No Play Options", "Stackem", "Backem", "Placem",
                              "Switchem",        "Smackem", "Takem",  "All Games"};
    // Rows are 240 twips apart from 360 down, so row 8 stands at 2040, above the streak rows that
    // begin at 2520.
    for (int r = 1; r <= 8; ++r)
      rows.push_back({names[r - 1], captions[r - 1], {240, 360 + 240 * (r - 1), 1575, 255}});
    for (const Fixed& x : rows) {
      SCOPED_TRACE(x.name);
      auto* label = w.findChild<QLabel*>(QLatin1String(x.name));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), x.caption ? QString::fromUtf8(x.caption) : heads);
      EXPECT_EQ(label->geometry(), TwipRect(x.place.x(), x.place.y(), x.place.width(), x.place.height()));
    }
    EXPECT_TRUE(w.lblResults->font().underline());
    EXPECT_TRUE(w.lblStreaks->font().underline());
    // Wins[9] shares the line at 3000 twips with lblConsecutive, the Record caption.
    EXPECT_EQ(w.lblWins[9]->geometry(), TwipRect(1920, 3000, 495, 255));
    EXPECT_EQ(w.lblTies[4]->geometry(), TwipRect(3600, 360 + 240 * 3, 495, 255));
    EXPECT_EQ(w.lblLossesPct[8]->geometry(), TwipRect(5280, 360 + 240 * 7, 735, 255));
    w.cmdCloseStats->click();
  });
  f.w().mnuStats->trigger();
}

TEST(StatsWindow, OpensOnTheOpponentKindCentredWithCloseFocused) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.caption);
    GameFixture f;
    // Set before the window opens, since the opponent decides which kind it starts on.
    f.module1.VsComputer = c.vsComputer;
    ASSERT_TRUE(SaveStats(IniOf(f), SampleStats()));
    bool seen = false;
    AnswerWith<frmStats>(f, [&](frmStats& w) {
      seen = true;
      ExpectKindTexts(w, c);
      ExpectShows(w, SampleStats().Kind[static_cast<std::size_t>(c.kind)]);
      EXPECT_EQ(w.cmdCloseStats->text(), QStringLiteral(" Close  statistics"));
      EXPECT_EQ(w.cmdCloseStats->toolTip(), QStringLiteral("Click here to return to the game."));
      EXPECT_EQ(w.cmdClearStats->text(), QStringLiteral("  Clear   statistics "));
      EXPECT_TRUE(CentredOver(w, f.w()));
      w.show();
      EXPECT_EQ(w.focusWidget(), w.cmdCloseStats);
      EXPECT_EQ(NextTabStop(w.cmdCloseStats), w.cmdClearStats);
      EXPECT_EQ(NextTabStop(w.cmdClearStats), w.cmdShowOtherStats);
      // The three buttons form a closed ring, so nothing else in the window takes the Tab key.
      EXPECT_EQ(NextTabStop(w.cmdShowOtherStats), w.cmdCloseStats);
      CloseFromTitleBar(w);  // nothing is saved
    });
    f.w().mnuPopupStats->trigger();
    EXPECT_TRUE(seen);
    // Opening reads both kinds into memory: kind 1 is there even when the window showed kind 2.
    EXPECT_TRUE(SameKind(f.module1.Stats.Kind[1], SampleStats().Kind[1]));
  }
}

TEST(StatsWindow, SwitchingKindsTwiceShowsTheSameValuesWithoutReadingTheFile) {
  GameFixture f;
  const StatsRecord s = SampleStats();
  ASSERT_TRUE(SaveStats(IniOf(f), s));
  AnswerWith<frmStats>(f, [&](frmStats& w) {
    // From here the file holds zeros, so the sample values shown after each switch must come from
    // memory.
    ASSERT_TRUE(SaveStats(IniOf(f), StatsRecord{}));  // another copy empties the file meanwhile
    w.cmdShowOtherStats->click();
    ExpectKindTexts(w, kKinds[1]);
    ExpectShows(w, s.Kind[2]);
    w.cmdShowOtherStats->click();
    ExpectKindTexts(w, kKinds[0]);
    ExpectShows(w, s.Kind[1]);
    EXPECT_EQ(Text(w.lblWinsPct[8]), QStringLiteral("32.73%"));  // 18 of 55
    w.cmdCloseStats->click();
  });
  f.w().mnuStats->trigger();

  // The next opening reads the file afresh.
  AnswerWith<frmStats>(f, [&](frmStats& w) {
    ExpectShows(w, StatsKind{});
    w.cmdCloseStats->click();
  });
  f.w().mnuStats->trigger();
}

TEST(StatsWindow, ClearingOneKindLeavesTheOther) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.caption);
    GameFixture f;
    f.module1.VsComputer = c.vsComputer;
    const StatsRecord s = SampleStats();
    ASSERT_TRUE(SaveStats(IniOf(f), s));
    const auto cleared = static_cast<std::size_t>(c.kind);
    // Turns 1 into 2 and 2 into 1.
    const std::size_t kept = 3 - cleared;
    int confirmations = 0;
    AnswerWith<frmStats>(
        f,
        [&](frmStats& w) {
          w.cmdClearStats->click();
          // The question is answered inside the click, so by this line the clearing is done.
          EXPECT_EQ(confirmations, 1);
          EXPECT_EQ(w.StatsKind, c.kind);  // still open on the same kind
          ExpectShows(w, StatsKind{});
          for (std::size_t r = 1; r < kStatsRows; ++r) EXPECT_EQ(Text(w.lblWinsPct[r]), QStringLiteral("0.00%"));
          // The file is read at once, before the window closes, so the clearing cannot be waiting
          // for the close button to be written.
          const StatsRecord file = FileStats(f);
          EXPECT_TRUE(SameKind(file.Kind[cleared], StatsKind{}));  // LastWinner 0 as well
          // Both kinds live in the same file, so the save that clears one has to carry the other
          // over unchanged.
          EXPECT_TRUE(SameKind(file.Kind[kept], s.Kind[kept]));
          w.cmdShowOtherStats->click();
          ExpectShows(w, s.Kind[kept]);
          w.cmdCloseStats->click();
        },
        [&](QDialog& d) {
          // A cast to a reference throws for any other dialog, so an unexpected window fails the
          // test.
          auto& confirm = dynamic_cast<frmConfirmClearStats&>(d);
          ++confirmations;
          EXPECT_EQ(confirm.windowTitle(), QStringLiteral("Confirm"));
          EXPECT_EQ(confirm.lblConfirm->text(), QStringLiteral("Are you sure?"));
          EXPECT_TRUE(CentredOver(confirm, f.w()));
          confirm.show();
          // With No in focus, pressing Space straight away refuses the clearing.
          EXPECT_EQ(confirm.focusWidget(), confirm.cmdNo);
          EXPECT_EQ(NextTabStop(confirm.cmdNo), confirm.cmdYes);
          confirm.cmdYes->click();
        });
    f.w().mnuStats->trigger();
    EXPECT_EQ(FileStats(f).Kind[cleared].LastWinner, 0);
  }
}

// Another copy counts a game against the computer while this copy's window is open; clearing the
// statistics against humans keeps that game in the file.
TEST(StatsWindow, ClearingKeepsTheOtherKindsGamesThatAnotherCopyCountedMeanwhile) {
  GameFixture f;
  f.module1.VsComputer = false;
  const StatsRecord s = SampleStats();
  ASSERT_TRUE(SaveStats(IniOf(f), s));
  AnswerWith<frmStats>(
      f,
      [&](frmStats& w) {
        // Settings and Module1 of its own stand for the other copy's memory. The first callback
        // records one win against the computer with no options, the second writes the file.
        Settings otherSettings;
        Module1 other;
        ASSERT_TRUE(UpdateSettingsFile(
            IniOf(f), otherSettings, other, [&] { RecordStatsChange(other, StatsChange{1, ResultA, {}}); },
            [&] { return SaveSettings(IniOf(f), otherSettings, other, 0, 0); }));
        // The window's own data is older than the file now. Writing it back whole would lose the
        // other copy's game, so the clearing has to work on the file as it stands.
        w.cmdClearStats->click();
        w.cmdCloseStats->click();
      },
      [&](QDialog& d) { dynamic_cast<frmConfirmClearStats&>(d).cmdYes->click(); });
  f.w().mnuStats->trigger();
  const StatsRecord file = FileStats(f);
  // 18 from the sample plus the other copy's one.
  EXPECT_EQ(file.Kind[1].Wins[8], s.Kind[1].Wins[8] + 1);
  EXPECT_EQ(file.Kind[1].LastWinner, ResultA);
  EXPECT_TRUE(SameKind(file.Kind[2], StatsKind{}));
}

// Copy A clears its statistics vs the computer while copy B holds the file: nothing is cleared, a message
// says so and the window shows the counts as they were. B's games counted afterwards and A's own next game
// are all in the file; the clearing is never made later over them.
TEST(StatsWindow, AClearingThatCannotHaveTheFileClearsNothingAndSaysSo) {
  GameFixture f;
  const StatsRecord s = SampleStats();
  ASSERT_TRUE(SaveStats(IniOf(f), s));
  {
    // Lives only as long as the inner block, so that copy B and the next game can write the file
    // afterwards.
    OtherCopyHoldingLock holder(IniOf(f));
    AnswerWith<frmStats>(
        f,
        [&](frmStats& w) {
          w.cmdClearStats->click();
          ExpectShows(w, s.Kind[1]);
          w.cmdCloseStats->click();
        },
        [&](QDialog& d) { dynamic_cast<frmConfirmClearStats&>(d).cmdYes->click(); });
    f.w().mnuStats->trigger();
  }
  // Comparing the whole list means the failure is reported once, with no second message.
  EXPECT_EQ(f.modal.notices,
            QStringList{QStringLiteral("Tumbrelvane|The statistics were not cleared: another copy of Tumbrelvane is "
                                       "using the settings file, or the file cannot be read or written. Nothing "
                                       "was changed; try again later.")});
  // Memory must match the window and the file: had it been cleared, the next save could carry the
  // loss to the file.
  EXPECT_TRUE(SameKind(f.module1.Stats.Kind[1], s.Kind[1]));
  for (int game = 0; game < 2; ++game) {  // copy B
    Settings otherSettings;
    Module1 other;
    ASSERT_TRUE(UpdateSettingsFile(
        IniOf(f), otherSettings, other, [&] { RecordStatsChange(other, StatsChange{1, ResultA, {}}); },
        [&] { return SaveSettings(IniOf(f), otherSettings, other, 0, 0); }));
  }
  // A's own game follows the two of copy B, so row 8 goes from 18 to 21. A clearing kept back and
  // made at this save would have wiped the earlier counts.
  f.w().Engine().EndGameWin();
  EXPECT_EQ(FileStats(f).Kind[1].Wins[8], s.Kind[1].Wins[8] + 3);
  EXPECT_TRUE(SameKind(FileStats(f).Kind[2], s.Kind[2]));
}

TEST(StatsWindow, NoEscOrClosingTheQuestionChangesNothing) {
  const std::pair<const char*, std::function<void(frmConfirmClearStats&)>> refusals[] = {
      {"No", [](frmConfirmClearStats& d) { d.cmdNo->click(); }},
      {"Esc", [](frmConfirmClearStats& d) { QTest::keyClick(d.cmdNo, Qt::Key_Escape); }},
      {"title bar", [](frmConfirmClearStats& d) { CloseFromTitleBar(d); }},
  };
  for (const auto& [name, refuse] : refusals) {
    SCOPED_TRACE(name);
    GameFixture f;
    const StatsRecord s = SampleStats();
    ASSERT_TRUE(SaveStats(IniOf(f), s));
    // With a Yes given first, the test also shows that the consent to clear kind 2 does not spill
    // over to the question about kind 1.
    bool yes = true;  // the first question is answered Yes (kind 2), the second refused (kind 1)
    int refused = 0;
    AnswerWith<frmStats>(
        f,
        [&](frmStats& w) {
          w.cmdShowOtherStats->click();
          w.cmdClearStats->click();
          w.cmdShowOtherStats->click();
          w.cmdClearStats->click();
          // Still the sample values, in the same window that has just cleared the other kind.
          ExpectShows(w, s.Kind[1]);
          w.cmdCloseStats->click();
        },
        [&](QDialog& d) {
          auto& confirm = dynamic_cast<frmConfirmClearStats&>(d);
          if (yes) {
            yes = false;
            confirm.cmdYes->click();
            return;
          }
          refuse(confirm);
          EXPECT_FALSE(confirm.ClearStatsConfirmed);
          EXPECT_EQ(confirm.result(), QDialog::Rejected);
          ++refused;
        });
    f.w().mnuStats->trigger();
    // Shows that the second question did come up; without it the checks in the callback could be
    // skipped unseen.
    EXPECT_EQ(refused, 1);
    const StatsRecord file = FileStats(f);
    EXPECT_TRUE(SameKind(file.Kind[1], s.Kind[1]));
    EXPECT_TRUE(SameKind(file.Kind[2], StatsKind{}));
    EXPECT_TRUE(SameKind(f.module1.Stats.Kind[1], s.Kind[1]));
  }
}

TEST(StatsWindow, ConfirmationPicture) {
  GameFixture f;
  // Built directly on the main window and never run as a modal question, so no callback is needed.
  frmConfirmClearStats confirm(&f.w(), f.frame);
  SaveShot(confirm, "frmConfirmClearStats");
  // 2640 by 1095 twips at 15 to a pixel.
  EXPECT_EQ(confirm.size(), QSize(176, 73));
}
