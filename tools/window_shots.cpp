// Developer tool: a fixed set of pictures of every window under the offscreen platform, made only through
// what a user does (clicks, menu commands, datagrams), from one seeded deal, so that two builds can be
// compared pixel for pixel.
//   window_shots OUTDIR            saves the pictures
//   window_shots --compare A B     counts the differing pixels of each picture; exit 1 when any differ
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/modal.h"
#include "common/module1.h"
#include "common/platform.h"
#include "common/random.h"
#include "common/shell.h"
#include "table/engine/card_model.h"
#include "table/frmGame.h"

namespace {

class NoShell final : public Shell {
 public:
  void Open(const std::string&, const std::string&) override {}
};

// Every dialog is shown, saved under its name and closed; "then" runs on it before it closes.
class PictureModal final : public Modal {
 public:
  explicit PictureModal(QDir out) : out_(out) {}
  void Notice(QWidget*, const QString&, const QString&) override {}
  void Notice(QWidget*, const QString&, const QString&, NoticeIcon) override {}
  int Exec(QDialog& dialog) override {
    dialog.show();
    QTest::qWait(20);
    dialog.grab().save(out_.filePath(dialog.objectName() + QStringLiteral(".png")));
    if (then) then(dialog);
    dialog.reject();
    return dialog.result();
  }
  std::function<void(QDialog&)> then;

 private:
  QDir out_;
};

struct Table {
  explicit Table(const QDir& out) : modal(out), platform{random, modal, wave, folder.path().toStdString(), shell} {
    window = std::make_unique<frmGame>(module1, platform);
    window->Form_Load();
    QTest::qWait(20);
  }
  template <typename T = QWidget>
  T* Find(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == name) return qobject_cast<T*>(top);
      if (auto* w = top->findChild<T*>(name)) return w;
    }
    std::fprintf(stderr, "no control %s\n", qPrintable(name));
    std::exit(2);
  }
  QAction* Action(const char* name) { return window->findChild<QAction*>(QLatin1String(name)); }
  void Click(const QString& name) {
    QTest::mouseClick(Find(name), Qt::LeftButton);
    QTest::qWait(5);
  }
  void Card(const char* row, int slot) { Click(QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(slot)); }
  void Shot(const QDir& out, const char* name) {
    QTest::qWait(20);
    window->grab().save(out.filePath(QLatin1String(name)));
  }

  QTemporaryDir folder;
  SharedSeedRandom random{20261219};
  PictureModal modal;
  SilentWavePlayer wave;
  NoShell shell;
  Module1 module1;
  Platform platform;
  std::unique_ptr<frmGame> window;
};

void ClosePages() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName().startsWith(QLatin1String("frmIntro"))) top->close();
}

void Shoot(const QDir& out) {
  {
    // Start-up: QuikHelp's pages over the idle table, then the 20-slot table.
    Table t(out);
    for (int page = 1; page <= 7; ++page) {
      const QString name = QStringLiteral("frmIntro0%1").arg(page);
      t.Find(name)->grab().save(out.filePath(QStringLiteral("intro%1.png").arg(page)));
      if (page < 7) {
        QTest::mouseClick(t.Find(name)->findChild<QPushButton*>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QTest::qWait(20);
      }
    }
    ClosePages();
    t.Shot(out, "idle10.png");
    t.Click(QStringLiteral("chkStackem"));
    t.Shot(out, "idle20.png");
    // The dialogs of the menus; the statistics window also opens its confirmation.
    t.modal.then = [&t](QDialog& dialog) {
      if (dialog.objectName() == QLatin1String("frmStats")) QTest::mouseClick(t.Find("cmdClearStats"), Qt::LeftButton);
    };
    t.Action("mnuStats")->trigger();
    t.Action("mnuOptionsAdvancedSettings")->trigger();
    t.Action("mnuHelpAbout")->trigger();
  }
  {
    // A game against the computer: the move under way, marked; then Learn Mode's stop on the computer's
    // step; then the analysis view.
    Table t(out);
    ClosePages();
    t.Click(QStringLiteral("cmdNew"));
    t.Shot(out, "game10.png");
    t.Click(QStringLiteral("lblDiscardPile"));
    t.Card("lblCardA", 3);
    t.Shot(out, "game10_marked.png");
    t.Click(QStringLiteral("cmdPlayA"));
    t.Shot(out, "game10_computer.png");
    QTest::mouseClick(t.Find("frmGameTable"), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(20, 300));
    t.Shot(out, "analysis.png");
    t.Click(QStringLiteral("cmdQuit"));
    t.Click(QStringLiteral("optLearnModeOn"));
    t.Click(QStringLiteral("cmdNew"));
    t.Click(QStringLiteral("lblDrawPile"));
    t.Card("lblCardA", 5);
    t.Click(QStringLiteral("cmdPlayA"));
    t.Shot(out, "learn10_computer.png");
  }
  {
    // Placem and Switchem with 20 slots.
    Table t(out);
    ClosePages();
    for (const char* box : {"chkStackem", "chkPlacem", "chkSwitchem", "chkSmackem", "chkTakem"})
      t.Click(QLatin1String(box));
    t.Click(QStringLiteral("optFastModeOn"));
    t.Click(QStringLiteral("cmdNew"));
    t.Shot(out, "placem20.png");
    for (int s = 1; s <= 4; ++s) t.Card("lblCardA", s);
    t.Shot(out, "placem20_placed.png");
  }
  {
    // Against a human: the link dialog, and an invitation from the opponent.
    Table t(out);
    ClosePages();
    t.Click(QStringLiteral("optVsHuman"));
    t.Shot(out, "human10.png");
    t.Action("mnuSetupRemoteOpponent")->trigger();
    QTest::qWait(20);
    QWidget* link = t.Find(QStringLiteral("frmCommunicate"));
    t.Find<QLineEdit>(QStringLiteral("txtIPA"))->setText(QStringLiteral("192.0.2.1"));  // not the machine's own
    link->grab().save(out.filePath(QStringLiteral("frmCommunicate.png")));
    QUdpSocket opponent;
    opponent.bind(QHostAddress::LocalHost, 0);
    t.Find<QLineEdit>(QStringLiteral("txtIPB"))->setText(QStringLiteral("127.0.0.1"));
    quint16 own = 0;
    {
      QUdpSocket probe;  // a port free now
      probe.bind(QHostAddress::LocalHost, 0);
      own = probe.localPort();
    }
    t.Find<QLineEdit>(QStringLiteral("txtPortA"))->setText(QString::number(own));
    t.Find<QLineEdit>(QStringLiteral("txtPortB"))->setText(QString::number(opponent.localPort()));
    t.Click(QStringLiteral("cmdSend"));
    t.Shot(out, "human10_linked.png");
    opponent.writeDatagram("invi", 4, QHostAddress::LocalHost, own);
    QTest::qWait(100);
    t.Shot(out, "human10_invited.png");
  }
}

int Compare(const QDir& a, const QDir& b) {
  int differing = 0;
  for (const QString& name : a.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
    const QImage x(a.filePath(name)), y(b.filePath(name));
    long pixels = 0;
    if (x.size() != y.size()) {
      pixels = -1;
    } else {
      const QImage p = x.convertToFormat(QImage::Format_ARGB32), q = y.convertToFormat(QImage::Format_ARGB32);
      for (int row = 0; row < p.height(); ++row)
        for (int col = 0; col < p.width(); ++col) pixels += p.pixel(col, row) != q.pixel(col, row);
    }
    std::printf("%-28s %dx%d  %s\n", qPrintable(name), x.width(), x.height(),
                pixels < 0 ? "sizes differ" : qPrintable(QStringLiteral("%1 differing pixels").arg(pixels)));
    differing += pixels != 0;
  }
  return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 3 && args[0] == QLatin1String("--compare")) return Compare(QDir(args[1]), QDir(args[2]));
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: window_shots OUTDIR | window_shots --compare DIR_A DIR_B\n");
    return 2;
  }
  QDir().mkpath(args[0]);
  Shoot(QDir(args[0]));
  return 0;
}
