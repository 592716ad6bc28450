// Developer tool: saves pictures of the windows under the offscreen platform.
// shoot OUTDIR [shot|new|analysis|quit|stackem]...  -- pictures of the table after each step;
// "stackem" checks the Stackem box (the 20-slot table); "placem" and "place" for the Placem phase.
// "help" saves the seven QuikHelp pages (intro1..7.png) and the About box (about.png).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>

#include "common/modal.h"
#include "common/module1.h"
#include "common/platform.h"
#include "common/random.h"
#include "common/shell.h"
#include "help/frmAbout.h"
#include "help/frmIntro.h"
#include "remote/frmCommunicate.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  const QStringList steps = app.arguments().mid(2);
  QTemporaryDir folder;
  ClockRandom random;
  QtModal modal;
  SilentWavePlayer wave;
  DesktopShell shell;
  Platform platform{random, modal, wave, folder.path().toStdString(), shell};
  Module1 module1;
  frmGame game(module1, platform);
  game.Form_Load();
  int n = 0;
  for (const QString& step : steps) {
    if (step == QLatin1String("new")) game.StartNewGame();
    if (step == QLatin1String("analysis")) game.ToggleAnalysisView();
    if (step == QLatin1String("quit")) game.QuitGame();
    if (step == QLatin1String("stackem")) game.chkStackem->setChecked(true);
    // "placem" checks the Placem box; "place" places the card into your first empty slot.
    if (step == QLatin1String("placem")) game.chkPlacem->setChecked(true);
    if (step == QLatin1String("switchem")) game.chkSwitchem->setChecked(true);
    if (step == QLatin1String("smackem")) game.chkSmackem->setChecked(true);
    if (step == QLatin1String("takem")) game.chkTakem->setChecked(true);
    if (step == QLatin1String("slow")) game.optFastModeOff->setChecked(true);
    if (step == QLatin1String("learn")) game.optLearnModeOn->setChecked(true);
    if (step == QLatin1String("place"))
      for (int s = 1; s <= game.m1.StackSize; ++s)
        if (game.lblCardA[s]->isEnabled()) {
          game.lblCardA_Click(s);
          if (!game.Engine().FastMode) game.cmdPlacemA->click();
          break;
        }
    // "show:cmdCTakesDraw" shows one notice button, "hide:..." hides it again.
    if (step.startsWith(QLatin1String("show:")) || step.startsWith(QLatin1String("hide:")))
      if (auto* w = game.findChild<QWidget*>(step.mid(5))) w->setVisible(step.startsWith(QLatin1String("show:")));
    if (step == QLatin1String("help")) {
      for (int k = 1; k <= kIntroPages; ++k) {
        frmIntro* page = game.IntroPages().LoadPage(k);
        page->ShowPage();
        page->grab().save(QDir(out).filePath(QStringLiteral("intro%1.png").arg(k)));
      }
      frmAbout(platform, &game).grab().save(QDir(out).filePath(QStringLiteral("about.png")));
    }
    if (step == QLatin1String("communicate")) {
      game.optVsHuman->setChecked(true);
      game.mnuSetupRemoteOpponent_Click();
      if (QWidget* dialog = game.communicateDialog)
        dialog->grab().save(QDir(out).filePath(QStringLiteral("frmCommunicate.png")));
    }
    if (step == QLatin1String("shot")) game.grab().save(QDir(out).filePath(QStringLiteral("table%1.png").arg(++n)));
  }
  game.grab().save(QDir(out).filePath(QStringLiteral("table.png")));
  return 0;
}
