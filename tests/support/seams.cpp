/*
 * Builds a game window on test seams and gives tests lookups into its widgets and engine state.
 */
#include "support/seams.h"

#include <gtest/gtest.h>

#include "table/frmGame.h"
#include "widgets/table_widgets.h"

GameFixture::GameFixture(std::unique_ptr<RandomSource> r, bool load)
    : random(r ? std::move(r) : std::make_unique<SeededRandom>(12345)) {
  platform = std::make_unique<Platform>(Platform{*random, modal, wave, folder.path().toStdString(), shell, frame});
  game = std::make_unique<frmGame>(module1, *platform);
  if (load) game->Form_Load();
}

// Defaulted here, where frmGame is complete, as unique_ptr needs to delete it.
GameFixture::~GameFixture() = default;

// Needs a fixture built with load false, or Form_Load has already run without these margins.
void LoadFramed(GameFixture& f, QMargins margins) {
  f.frame.margins = margins;
  f.w().winId();
  f.w().Form_Load();
}

QWidget* FindWidget(QWidget* root, const QString& name) {
  if (root->objectName() == name) return root;
  return root->findChild<QWidget*>(name);
}

std::vector<NoticeButton*> GameNoticeButtons(frmGame& w) {
  std::vector<NoticeButton*> buttons;
  // A missing button leaves a null entry, so positions still match gameNotices.
  for (const Control* notice : w.Engine().gameNotices)
    buttons.push_back(w.findChild<NoticeButton*>(QString::fromStdString(notice->name())));
  return buttons;
}

QString RecvMsg(const frmGame& w) {
  const std::string& text = w.Engine().remote.RecvMsg;
  // Latin-1 maps each byte to one character; the explicit size keeps zero bytes.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
