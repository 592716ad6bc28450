/*
 * Draws the introduction's pictures from a hidden copy of parts of the game table. A table of
 * specifications says, for each picture, its place on the page, the state to set up and the part
 * to show. Draw() finds the real table, builds the copy with just the controls the page needs, and
 * then goes through the states in a fixed order, grabbing a crop for each picture. The copy's
 * controls live as long as the StandIn, so grabbing has to finish before it goes.
 */
#include "help/intro_pictures.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <utility>

#include "common/card_text.h"
#include "common/twips.h"
#include "widgets/table_widgets.h"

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

// n is 1 to 3, as it indexes an array of four. Scene and part must go together: Idle and Human
// need the settings column, the other scenes need the cards, and StandIn builds only the group
// that the page's parts call for.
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

// Rising from first to last, the order that page 1 describes as the object of the game.
constexpr std::array<int, 10> kOrderedStack{4, 13, 22, 35, 41, 56, 63, 77, 85, 98};
constexpr std::array<int, 10> kDealtStack{57, 12, 88, 3, 71, 40, 95, 26, 64, 19};
// Not a card of kDealtStack, so no card appears twice in a picture.
constexpr int kDealtDiscard = 45;

QString Face(int card) { return QString::fromStdString(CardFaceText(card)); }

// The controls a picture can show.
struct Controls {
  QWidget* surface = nullptr;
  std::array<CardLabel*, 11> cardA{};  // 1..10
  QLabel* discard = nullptr;
  CardLabel* discardPile = nullptr;
  QLabel* draw = nullptr;
  CardLabel* drawPile = nullptr;
  QPushButton* playA = nullptr;
  SettingsColumn column;
  bool linked = false;  // a remote opponent is set up: Setup is drawn disabled
};

bool InCardsStandIn(Part part) { return part == Part::Stack || part == Part::Piles || part == Part::PlayButton; }

// A stand-in for the parts of the table that a page shows: your Stack, the piles and the move button,
// or the settings column, built by the table's own construction code at the places the table gives
// them, and nothing else. Nothing in it is connected, so setting it up runs no game code.
class StandIn {
 public:
  StandIn(const QWidget& table, int page, bool linked) {
    // With the table's font, palette and size, geometries copied from the table hold unchanged on
    // the surface.
    surface_.setFont(table.font());
    surface_.setPalette(table.palette());
    surface_.resize(table.size());
    c_.surface = &surface_;
    c_.linked = linked;
    bool cards = false, column = false;
    // Picks what to build from the page's parts: page 2 shows the Stack and the piles, so it gets
    // cards and no column; page 5 gets the column alone.
    for (const PictureSpec& p : kPictures)
      if (p.page == page) (InCardsStandIn(p.part) ? cards : column) = true;
    if (cards) BuildCards(table);
    if (column) c_.column = MakeSettingsColumn(&surface_);
  }
  const Controls& controls() const { return c_; }

 private:
  void BuildCards(const QWidget& table) {
    // The table must have these controls as direct children under these names, because each result
    // is used at once.
    c_.discard = CopyCaption(*Child<QLabel>(table, QStringLiteral("lblDiscard")));
    c_.draw = CopyCaption(*Child<QLabel>(table, QStringLiteral("lblDraw")));
    for (int k = 1; k <= 10; ++k) {
      const QString name = IndexedName("lblCardA", k);
      c_.cardA[static_cast<std::size_t>(k)] = MakeCardLabel(&surface_, name, Child<QWidget>(table, name)->geometry());
    }
    for (auto [pile, name] : {std::pair{&c_.discardPile, "lblDiscardPile"}, std::pair{&c_.drawPile, "lblDrawPile"}})
      *pile = MakeCardLabel(&surface_, QLatin1String(name), Child<QWidget>(table, QLatin1String(name))->geometry());
    const auto* playA = Child<QPushButton>(table, QStringLiteral("cmdPlayA"));
    c_.playA = MakeNoticeButton(&surface_, "cmdPlayA", playA->geometry(), playA->text());
  }

  template <typename T>
  static const T* Child(const QWidget& table, const QString& name) {
    return table.findChild<const T*>(name, Qt::FindDirectChildrenOnly);
  }

  // The surface becomes the parent, so the copy is destroyed with it.
  QLabel* CopyCaption(const QLabel& caption) {
    auto* label = new QLabel(caption.text(), &surface_);
    label->setObjectName(caption.objectName());
    label->setGeometry(caption.geometry());
    label->setFont(caption.font());
    label->setAlignment(caption.alignment());
    label->setTextFormat(caption.textFormat());
    label->setWordWrap(caption.wordWrap());
    return label;
  }

  QWidget surface_;
  Controls c_;
};

// selected counts from 1, like cardA, and 0 marks no card; row counts from 0, so card k shows
// row[k - 1].
void SetStack(const Controls& w, const std::array<int, 10>& row, int selected) {
  for (int k = 1; k <= 10; ++k) {
    CardLabel* card = w.cardA[static_cast<std::size_t>(k)];
    card->setText(Face(row[static_cast<std::size_t>(k - 1)]));
    card->setEnabled(true);
    card->SetSelectionMark(k == selected ? 1 : 0);
  }
}

void SetPiles(const Controls& w, bool discardSelected) {
  w.discardPile->setText(Face(kDealtDiscard));
  w.discardPile->setEnabled(true);
  w.discardPile->SetSelectionMark(discardSelected ? 1 : 0);
  w.drawPile->setText(QString::fromLatin1(kDrawPileFaceDown));
  w.drawPile->setEnabled(true);
}

void SetScene(const Controls& w, Scene scene) {
  switch (scene) {
    case Scene::Idle:
      w.column.vsComputer->setChecked(true);
      w.column.fastModeOff->setChecked(true);
      w.column.learnModeOff->setChecked(true);
      break;
    case Scene::Ordered:
      SetStack(w, kOrderedStack, 0);
      break;
    case Scene::Dealt:
      SetStack(w, kDealtStack, 0);
      SetPiles(w, false);
      break;
    case Scene::Turn:
      // Shows a move half made: card 4, which holds row[3] = 3, and the discarded 45 are both
      // marked, and the move button is visible.
      SetStack(w, kDealtStack, 4);
      SetPiles(w, true);
      w.playA->setEnabled(true);
      w.playA->show();
      break;
    case Scene::Human:
      // Only the opponent changes here; the other settings stay as Idle left them.
      w.column.vsHuman->setChecked(true);
      w.column.setupRemoteOpponent->show();
      w.column.setupRemoteOpponent->setEnabled(!w.linked);
      break;
  }
}

QRect PartRect(const Controls& w, Part part) {
  switch (part) {
    case Part::Stack: {
      QRect r = w.cardA[1]->geometry();
      for (int k = 2; k <= 10; ++k) r |= w.cardA[static_cast<std::size_t>(k)]->geometry();
      return r;
    }
    case Part::Piles:
      // The union reaches from the discard caption to the draw pile and takes in what lies between
      // them.
      return w.discard->geometry() | w.drawPile->geometry();
    case Part::Column:
      return w.column.playOptions->geometry() | w.column.newGame->geometry();
    case Part::PlayOptions:
      return w.column.playOptions->geometry();
    case Part::Opponent:
      return w.column.opponent->geometry();
    case Part::FastMode:
      return w.column.fastMode->geometry();
    case Part::LearnMode:
      return w.column.learnMode->geometry();
    case Part::PlayButton:
      return w.playA->geometry();
  }
  return {};
}

// The page's pictures from `w`, scene by scene in order; page 5's Human scene builds on its idle one.
std::array<QPixmap, 4> Grab(int page, const Controls& w) {
  std::array<QPixmap, 4> pictures{};
  for (Scene scene : {Scene::Idle, Scene::Ordered, Scene::Dealt, Scene::Turn, Scene::Human}) {
    bool set = false;
    for (const PictureSpec& p : kPictures) {
      if (p.page != page || p.scene != scene) continue;
      // Set up once per scene, however many pictures share it. Scenes the page does not use are
      // never set up, so controls that were not built are not touched.
      if (!set) SetScene(w, scene);
      set = true;
      const QRect source = PartRect(w, p.part);
      QRect crop(0, 0, Px(p.place.width()), Px(p.place.height()));
      // The crop has the size of the place, not of the part, and is centred on the part. A part 80
      // wide at x = 20 has its centre at 59; a place 90 wide then covers 15 to 104, with 5 pixels
      // of surroundings on either side.
      crop.moveCenter(source.center());
      pictures[static_cast<std::size_t>(p.n)] = w.surface->grab(crop);
    }
  }
  return pictures;
}

}  // namespace

std::array<QPixmap, 4> IntroPictures::Draw(int page, const QWidget& mainWindow, bool linked) {
  const auto* table = mainWindow.findChild<const QWidget*>(QStringLiteral("frmGameTable"));
  // Gives four null pixmaps, so the page's picture labels stay empty.
  if (table == nullptr) return {};
  const StandIn standIn(*table, page, linked);
  return Grab(page, standIn.controls());
}

QRect IntroPictures::PlaceTwips(int page, int n) {
  for (const PictureSpec& p : kPictures)
    if (p.page == page && p.n == n) return p.place;
  // A default QRect has width 0, which the page's constructor takes as no picture.
  return {};
}
