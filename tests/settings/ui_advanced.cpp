// The Advanced Settings window: the entry rule, Restore Defaults, Cancel and what reaches the file.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "settings/dialog_support.h"
#include "settings/frmAdvancedSettings.h"
#include "settings/profile_file.h"
#include "settings/temp_folder.h"
#include "table/frmGame.h"

namespace {

using Pcts = std::array<std::int16_t, kOptionCount + 1>;

// Opens the window from the menu, runs body in it and returns the dialog's result.
int OpenAdvanced(GameFixture& f, const std::function<void(frmAdvancedSettings&)>& body) {
  // Starts at -1, which is neither QDialog::Accepted (1) nor QDialog::Rejected (0), so a window
  // that never opens fails the result checks instead of passing as a cancel.
  int result = -1;
  AnswerWith<frmAdvancedSettings>(f, [&](frmAdvancedSettings& w) {
    body(w);
    // Read only after body has returned, so body itself has to press a button that ends the
    // window; a body that ends nothing would leave Qt's initial 0, which looks like Rejected.
    result = w.result();
  });
  f.w().mnuOptionsAdvancedSettings->trigger();
  return result;
}

// Empties each field and sends the entry as key presses, so the field sees what a user would type,
// one character at a time. The fields run from 1, so entries[0] is a filler; an empty entry leaves
// its field blank.
void Type(frmAdvancedSettings& w, const std::array<const char*, kOptionCount + 1>& entries) {
  for (std::size_t i = 1; i <= kOptionCount; ++i) {
    w.txtPct[i]->clear();
    QTest::keyClicks(w.txtPct[i], QString::fromUtf8(entries[i]));
  }
}

// The non-blank lines of the settings file.
std::vector<std::string> FileLines(GameFixture& f) {
  std::vector<std::string> lines;
  std::istringstream in(ReadText(IniOf(f)));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Reads the six values back through a fresh ProfileReader, apart from the program's memory. A
// missing key becomes -1, which lies outside the range 0 to 100, and slot 0 keeps the 0 with which
// the expected arrays begin.
Pcts FilePcts(GameFixture& f) {
  Pcts p{};
  const ProfileReader file(IniOf(f));
  for (int i = 1; i <= kOptionCount; ++i) {
    const auto v = file.Value("Options", "SetRandomPct(" + std::to_string(i) + ")");
    p[static_cast<std::size_t>(i)] = v ? static_cast<std::int16_t>(std::stoi(*v)) : -1;
  }
  return p;
}

}  // namespace

TEST(AdvancedSettings, EntriesAreStoredByTheRuleAndShownNextTime) {
  struct Round {
    std::array<const char*, kOptionCount + 1> entries;
    Pcts stored;
  };
  // Text that is not a number, such as abc, nothing or 12x, falls back to 33. Numbers lose their
  // fraction and are held within 0 to 100: 45.9 gives 45, 99.99 gives 99, -0.5 gives 0 and 250
  // gives 100.
  const Round rounds[] = {
      {{nullptr, "abc", "", "-5", "250", "45.9", "100"}, {0, 33, 33, 0, 100, 45, 100}},
      {{nullptr, "100.5", "-0.5", "0", "7", "99.99", "12x"}, {0, 100, 0, 0, 7, 99, 33}},
  };
  GameFixture f;
  ASSERT_FALSE(std::filesystem::exists(IniOf(f)));
  for (const Round& round : rounds) {
    const int result = OpenAdvanced(f, [&](frmAdvancedSettings& w) {
      Type(w, round.entries);
      w.cmdSaveSettings->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(f.module1.SetRandomPct, round.stored);
    EXPECT_EQ(FilePcts(f), round.stored);
    // The second opening shows the stored number rather than the typed text, so a field that took
    // 250 now reads 100. It leaves by Cancel, so the next round starts from the saved values.
    OpenAdvanced(f, [&](frmAdvancedSettings& w) {
      for (std::size_t i = 1; i <= kOptionCount; ++i) EXPECT_EQ(w.txtPct[i]->text(), QString::number(round.stored[i]));
      w.cmdCancel->click();
    });
  }
}

TEST(AdvancedSettings, SavingBeforeTheFileExistsWritesTheSixKeysAlone) {
  GameFixture f;
  ASSERT_FALSE(std::filesystem::exists(IniOf(f)));
  OpenAdvanced(f, [](frmAdvancedSettings& w) {
    Type(w, {nullptr, "1", "2", "3", "4", "5", "6"});
    w.cmdSaveSettings->click();
  });
  EXPECT_EQ(FileLines(f), (std::vector<std::string>{"[Options]", "SetRandomPct(1)=1", "SetRandomPct(2)=2",
                                                    "SetRandomPct(3)=3", "SetRandomPct(4)=4", "SetRandomPct(5)=5",
                                                    "SetRandomPct(6)=6"}));
}

TEST(AdvancedSettings, RestoreDefaultsStoresThirtyThreeEverywhere) {
  GameFixture f;
  f.module1.SetRandomPct = {0, 1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(SaveRandomPcts(IniOf(f), f.module1.SetRandomPct));
  const int result = OpenAdvanced(f, [](frmAdvancedSettings& w) {
    // The old values 1 to 6 and the typed 90s both differ from 33, so the result can come from
    // neither. The one click below fills the fields, saves and ends the window as accepted; no
    // press of the save button follows.
    Type(w, {nullptr, "90", "90", "90", "90", "90", "90"});
    w.cmdRestoreDefaults->click();
    for (std::size_t i = 1; i <= kOptionCount; ++i) EXPECT_EQ(w.txtPct[i]->text(), QStringLiteral("33"));
  });
  EXPECT_EQ(result, QDialog::Accepted);
  const Pcts defaults{0, 33, 33, 33, 33, 33, 33};
  EXPECT_EQ(f.module1.SetRandomPct, defaults);
  EXPECT_EQ(FilePcts(f), defaults);
}

TEST(AdvancedSettings, CancelAndTheTitleBarChangeNothing) {
  const std::pair<const char*, std::function<void(frmAdvancedSettings&)>> leaves[] = {
      {"Cancel", [](frmAdvancedSettings& w) { w.cmdCancel->click(); }},
      {"title bar", [](frmAdvancedSettings& w) { CloseFromTitleBar(w); }},
  };
  for (const auto& [name, leave] : leaves) {
    SCOPED_TRACE(name);
    GameFixture f;
    const Pcts before{0, 10, 20, 30, 40, 50, 60};
    f.module1.SetRandomPct = before;
    ASSERT_TRUE(SaveRandomPcts(IniOf(f), before));
    // Kept as raw text, so that even a rewrite with equal values but another layout would be
    // noticed.
    const std::string file = ReadText(IniOf(f));
    const int result = OpenAdvanced(f, [&](frmAdvancedSettings& w) {
      Type(w, {nullptr, "1", "2", "3", "4", "5", "6"});
      // Shown here because the isVisible check below tells whether either key closed the window,
      // and a window not yet shown would fail it regardless.
      w.show();
      QTest::keyClick(w.txtPct[6], Qt::Key_Return);  // no default button
      QTest::keyClick(w.txtPct[6], Qt::Key_Escape);  // no cancel button
      EXPECT_TRUE(w.isVisible());
      leave(w);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(f.module1.SetRandomPct, before);
    EXPECT_EQ(ReadText(IniOf(f)), file);
  }
}

TEST(AdvancedSettings, WindowTextsFocusAndPlace) {
  GameFixture f;
  f.module1.SetRandomPct = {0, 5, 15, 25, 35, 45, 100};
  OpenAdvanced(f, [&](frmAdvancedSettings& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Advanced Settings"));
    EXPECT_EQ(w.size(), QSize(402, 232));
    EXPECT_TRUE(CentredOver(w, f.w()));
    EXPECT_EQ(w.lblInstructions->text(),
              QStringLiteral("Random play option settings:  Enter an integer from 0 to 100 for each play option, to "
                             "set how often each option will be in effect when you select the Random play option.  "
                             "Default is 33."));
    EXPECT_TRUE(w.lblExample->text().startsWith(QStringLiteral("Examples:  Setting Stackem to 0 means")));
    const char* names[] = {nullptr, "lblStackem", "lblBackem", "lblPlacem", "lblSwitchem", "lblSmackem", "lblTakem"};
    for (std::size_t i = 1; i <= kOptionCount; ++i) {
      EXPECT_EQ(w.findChild<QLabel*>(QLatin1String(names[i])), w.lblOption[i]);
      EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txtPct(%1)").arg(i)), w.txtPct[i]);
      EXPECT_EQ(w.txtPct[i]->toolTip(), QStringLiteral("Enter an integer from 0 to 100"));
    }
    w.show();
    EXPECT_EQ(w.focusWidget(), w.txtPct[1]);
    QWidget* expected[] = {w.txtPct[2], w.txtPct[3], w.txtPct[4], w.txtPct[5], w.txtPct[6],
                           w.cmdRestoreDefaults, w.cmdSaveSettings, w.cmdCancel};
    QWidget* at = w.txtPct[1];
    for (QWidget* next : expected) {
      at = NextTabStop(at);
      EXPECT_EQ(at, next);
    }
    SaveShot(w, "frmAdvancedSettings");
    w.cmdCancel->click();
  });
  // The checks in a callback do not run if no window opens, so the count proves that the popup
  // menu's item opens the window too, exactly once.
  int opened = 0;
  AnswerWith<frmAdvancedSettings>(f, [&](frmAdvancedSettings& w) {
    ++opened;
    w.cmdCancel->click();
  });
  f.w().mnuPopupAdvancedSettings->trigger();
  EXPECT_EQ(opened, 1);
}
