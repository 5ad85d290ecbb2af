/*
 * Builds the surfaces that other widgets sit on. Shape is the plain base that Veil and Divider
 * adjust, while Panel and Card share the glass look of Glaze. Dialog puts a card on a veil and
 * returns the card as its handle, with the veil as `root`.
 */
#include "content/kit/finish.h"

namespace tavix::ui {
namespace {

void Glaze(Image& image) {
  image.color = Theme::Panel;
  image.border = 1;
  image.borderColor = Theme::Line;
  image.shadow = {Colors::Black.WithAlpha(0.4f), 20, 6};
}

}  // namespace

Piece<Image> Parent::Shape(std::string name, Color color, float cornerRadius) const {
  Image& image = node.AddChild(std::move(name)).Add<Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  // Whatever has to stop touches must switch this back on afterwards, as Veil does.
  image.blocksPointer = false;
  return image;
}

Piece<Image> Parent::Panel(std::string name) const {
  Image& image = AddFace(node.AddChild(std::move(name)));
  Glaze(image);
  return image;
}

Piece<Image> Parent::Veil(std::string name) const {
  const Piece<Image> veil = Shape(std::move(name), Color::Hex(0x05070B, 0.66f)).Fill();
  veil->blocksPointer = true;
  return veil;
}

Box Parent::Sheet(std::string name) const {
  const Box sheet = Group(std::move(name));
  // Draws nothing, but a node needs an image to block the pointer with.
  Image& clear = sheet.node.Add<Image>();
  clear.color = Colors::Black.WithAlpha(0);
  clear.blocksPointer = true;
  return sheet;
}

Stack Parent::Card(std::string name, const Words& title, float width) const {
  const Stack card = Column(std::move(name)).Width(width).Padded(Insets::All(Theme::Margin)).Mirrored();
  Glaze(AddFace(card.node));
  // Without a first text there is no header; Dialog passes empty words for this reason and adds
  // its own centred title.
  if (!title.texts[0].empty()) {
    const Stack header = card.Row("header", 12).Padded({.bottom = Theme::Gap});
    header.Shape("mark", Theme::Accent, 1).Size(6, 24)->slant = 0.2f;
    header.Label("title", title, Heading).Width(0).Grow();
  }
  return card;
}

Piece<Image> Parent::Divider() const { return Shape("divider", Theme::Line).Height(1); }

DialogCard Dialog(const Parent& parent, std::string name, const Words& title, float width) {
  const Piece<Image> veil = parent.Veil(std::move(name));
  // This padding replaces the 24 that Card has set.
  const Stack card = veil.Card("card", {}, width).At(Middle).Padded(Insets::All(32));
  card->spacing = 2 * Theme::Gap;
  card.node.Get<Image>().color.a = 0.97f;
  // At takes the mark out of the column, so it sits on the card's top edge and uses up no row.
  card.Shape("mark", Theme::Accent, 2).Size(96, 4).At(Top, {0, -1})->shadow = {Theme::Accent.WithAlpha(0.45f), 12};
  return {card, veil.node, card.Label("title", title, Heading).Aligned(Align::Center).widget};
}

}  // namespace tavix::ui
