#pragma once

#include "content/skin/Painter.h"
#include "content/skin/SuitShape.h"
#include "engine/render/Picture.h"
#include "model/CardModel.h"

#include <functional>
#include <string>
#include <string_view>

namespace Content {

// Renders a text in one colour at a pixel height (the font's size), tightly or loosely framed;
// the engine's font rasterizer fits. An empty picture means "cannot".
using TextPainter =
    std::function<Engine::Picture(std::string_view text, int pixelHeight, Engine::Color color)>;

// How the suits are told apart by colour. Four colours keep the red/black alternation as warm
// against dark: hearts red and diamonds orange, spades black and clubs blue. Warm and cool stay
// apart in every common colour blindness (they lie on the blue-yellow axis, which red-green
// blindness keeps), and the four inks differ in lightness too, so no two suits look alike.
enum class SuitColours { Two, Four };

// Paints the card pictures at one card width: the 52 fronts, the back, and the pictures of empty
// places. Without a text painter the ranks are drawn with the built-in stroke font.
class CardFacePainter {
public:
    static constexpr float HEIGHT_RATIO = 1.596f;
    static constexpr int MIN_WIDTH = 16;
    static constexpr int MAX_WIDTH = 1024;
    // Below this width pips get too small to count; number cards show one large suit instead.
    static constexpr int SMALL_WIDTH = 90;
    // The corner index (rank and suit) ends within this share of the width, so that it shows whole
    // on a card the next one in the draw pile's fan covers; a wide rank ("10") is set narrower.
    static constexpr float INDEX_WIDTH_SHARE = 0.46f;

    // The width is kept within MIN_WIDTH and MAX_WIDTH.
    explicit CardFacePainter(int width, TextPainter text = {}, SuitColours colours = SuitColours::Two);

    static int HeightFor(int width);
    int Width() const { return width; }
    int Height() const { return height; }

    // An empty picture for a suit or rank outside the tables.
    Engine::Picture PaintFront(Quorvel::Model::CardColor color, Quorvel::Model::CardValue value) const;
    Engine::Picture PaintBack() const;
    // The draw pile once its stock is used up: an outlined place with a "deal again" arrow.
    Engine::Picture PaintEmptyStock() const;
    // A free foundation or column: a light outline on transparent, shaped like a card.
    Engine::Picture PaintEmptyPlace() const;

    static bool IsRed(Quorvel::Model::CardColor color);
    // The ink of a suit's ranks and pips.
    static Engine::Color InkOf(Quorvel::Model::CardColor color, SuitColours colours);
    static std::string RankText(Quorvel::Model::CardValue value);

private:
    struct Ink; // a rank rendered by the text painter, with its placement

    PixelRect CardRect() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }
    float CornerRadius() const;
    float BorderWidth() const;
    Engine::Picture BlankFace() const;

    // Width of the rank at this capital height, as it will be drawn.
    float RankWidth(std::string_view rank, float capHeight) const;
    // Draws the rank with its ink's top-left at `origin`, `squeeze` times its natural width;
    // upside down about the card's centre if asked.
    void DrawRank(Painter& painter, std::string_view rank, Point origin, float capHeight, Engine::Color color,
                  bool upsideDown, float squeeze = 1.0f) const;
    bool RenderInk(std::string_view rank, float capHeight, Engine::Color color, Ink& ink) const;

    void PaintIndex(Painter& painter, Suit suit, std::string_view rank, Engine::Color color) const;
    void PaintPips(Painter& painter, Suit suit, int count, Engine::Color color) const;
    void PaintCourt(Painter& painter, Suit suit, Quorvel::Model::CardValue value, Engine::Color color) const;
    void PaintEmblem(Painter& painter, Quorvel::Model::CardValue value, const PixelRect& box,
                     Engine::Color ink) const;

    int width;
    int height;
    TextPainter text;
    SuitColours colours;
    Engine::Picture blank; // the white face every front and the back start from
};

} // namespace Content
