#include "help/intro_pictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <array>

#include "table/card_model.h"
#include "table/frmGame.h"
#include "table/table_widgets.h"
#include "table/twips.h"

namespace {

// What the table shows for a picture.
enum class Scene { Idle, Ordered, Dealt, Turn, Human };

// The part of the main window that a picture shows.
enum class Part { Stack, Piles, Column, PlayOptions, Opponent, FastMode, LearnMode, PlayButton };

struct PictureSpec {
  int page;
  int n;
  QRect place;  // twips on the page
  Scene scene;
  Part part;
};

const std::array<PictureSpec, 12> kPictures{{
    {1, 1, {3000, 120, 1350, 3630}, Scene::Ordered, Part::Stack},
    {2, 1, {3000, 120, 1365, 3635}, Scene::Dealt, Part::Stack},
    {2, 2, {6240, 120, 1565, 1410}, Scene::Dealt, Part::Piles},
    {3, 1, {120, 120, 1755, 4335}, Scene::Idle, Part::Column},
    {4, 1, {120, 120, 1755, 1995}, Scene::Idle, Part::PlayOptions},
    {5, 1, {120, 120, 1710, 765}, Scene::Idle, Part::Opponent},
    {5, 2, {120, 1200, 1710, 765}, Scene::Human, Part::Opponent},
    {6, 1, {120, 240, 1755, 540}, Scene::Idle, Part::FastMode},
    {6, 2, {4590, 240, 1740, 555}, Scene::Idle, Part::LearnMode},
    {7, 1, {120, 120, 1365, 3660}, Scene::Turn, Part::Stack},
    {7, 2, {1920, 120, 1545, 1395}, Scene::Turn, Part::Piles},
    {7, 3, {1680, 2880, 1935, 885}, Scene::Turn, Part::PlayButton},
}};

constexpr std::array<int, 10> kOrderedStack{4, 13, 22, 35, 41, 56, 63, 77, 85, 98};
constexpr std::array<int, 10> kDealtStack{57, 12, 88, 3, 71, 40, 95, 26, 64, 19};
constexpr int kDealtDiscard = 45;

QString Face(int card) { return QString::fromStdString(CardFaceText(card)); }

void SetStack(frmGame& w, const std::array<int, 10>& row, int selected) {
  for (int k = 1; k <= 10; ++k) {
    w.lblCardA[k]->setText(Face(row[static_cast<std::size_t>(k - 1)]));
    w.lblCardA[k]->setEnabled(true);
    w.lblCardA[k]->SetSelectionMark(k == selected ? 1 : 0);
  }
}

void SetPiles(frmGame& w, bool discardSelected) {
  w.lblDiscardPile->setText(Face(kDealtDiscard));
  w.lblDiscardPile->setEnabled(true);
  w.lblDiscardPile->SetSelectionMark(discardSelected ? 1 : 0);
  w.lblDrawPile->setText(QString::fromLatin1(kDrawPileFaceDown));
  w.lblDrawPile->setEnabled(true);
}

void SetScene(frmGame& w, Scene scene) {
  switch (scene) {
    case Scene::Idle:
      w.optVsComputer->setChecked(true);
      w.optFastModeOff->setChecked(true);
      w.optLearnModeOff->setChecked(true);
      break;
    case Scene::Ordered:
      SetStack(w, kOrderedStack, 0);
      break;
    case Scene::Dealt:
      SetStack(w, kDealtStack, 0);
      SetPiles(w, false);
      break;
    case Scene::Turn:
      SetStack(w, kDealtStack, 4);
      SetPiles(w, true);
      w.cmdPlayA->setEnabled(true);
      w.cmdPlayA->show();
      break;
    case Scene::Human:
      w.optVsHuman->setChecked(true);
      break;
  }
}

QRect PartRect(const frmGame& w, Part part) {
  switch (part) {
    case Part::Stack: {
      QRect r = w.lblCardA[1]->geometry();
      for (int k = 2; k <= 10; ++k) r |= w.lblCardA[k]->geometry();
      return r;
    }
    case Part::Piles:
      return w.lblDiscard->geometry() | w.lblDrawPile->geometry();
    case Part::Column:
      return w.frmPlayOptions->geometry() | w.cmdNew->geometry();
    case Part::PlayOptions:
      return w.frmPlayOptions->geometry();
    case Part::Opponent:
      return w.frmOpponent->geometry();
    case Part::FastMode:
      return w.frmFastMode->geometry();
    case Part::LearnMode:
      return w.frmLearnMode->geometry();
    case Part::PlayButton:
      return w.cmdPlayA->geometry();
  }
  return {};
}

}  // namespace

IntroPictures::IntroPictures(const Module1& m1, Platform& platform) {
  Module1 scratch = m1;  // the handlers of the picture window touch only this copy
  frmGame table(scratch, platform);
  table.setFixedSize(Px(9105), Px(5235));  // the size the main window has
  Scene shown = Scene::Idle;
  SetScene(table, shown);
  // Every scene after the idle one builds on the one before, so the pictures go in scene order.
  for (Scene scene : {Scene::Idle, Scene::Ordered, Scene::Dealt, Scene::Turn, Scene::Human}) {
    if (scene != shown) SetScene(table, shown = scene);
    for (const PictureSpec& p : kPictures) {
      if (p.scene != scene) continue;
      const QRect source = PartRect(table, p.part);
      QRect crop(0, 0, Px(p.place.width()), Px(p.place.height()));
      crop.moveCenter(source.center());
      pixmaps_[{p.page, p.n}] = table.surface->grab(crop);
    }
  }
}

QPixmap IntroPictures::Picture(int page, int n) const {
  const auto it = pixmaps_.find({page, n});
  return it == pixmaps_.end() ? QPixmap() : it->second;
}

QRect IntroPictures::PlaceTwips(int page, int n) {
  for (const PictureSpec& p : kPictures)
    if (p.page == page && p.n == n) return p.place;
  return {};
}
