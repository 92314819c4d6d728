/*
 * Paints playing cards in code, at one size and with one set of suit colours fixed at
 * construction: fronts, the back, and the marks for an empty place and an empty stock. The
 * constructor paints a blank face once; fronts and the back start as copies of it, while the two
 * marks start from a new picture. A front gets its index in two opposite corners, then a large
 * suit, pips or a court panel in the middle. Measures are shares of the card's width, often with a
 * floor in pixels so that lines survive on tiny cards. Rank letters come from the text painter
 * handed in, or from the stroke font when that gives no ink.
 */
#include "content/skin/CardFacePainter.h"

#include "content/skin/RankStrokeFont.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace Content {

using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;

namespace {

constexpr Engine::Color RED{0.78f, 0.07f, 0.12f, 1.0f};
constexpr Engine::Color BLACK{0.08f, 0.08f, 0.10f, 1.0f};
// The second colours of the four-colour suits (see SuitColours).
constexpr Engine::Color ORANGE{0.88f, 0.47f, 0.03f, 1.0f};
constexpr Engine::Color BLUE{0.05f, 0.35f, 0.80f, 1.0f};
constexpr Engine::Color FACE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color BORDER{0.50f, 0.52f, 0.57f, 1.0f};
constexpr Engine::Color GOLD{0.95f, 0.74f, 0.22f, 1.0f};
constexpr Engine::Color BACK_TOP{0.13f, 0.27f, 0.58f, 1.0f};
constexpr Engine::Color BACK_BOTTOM{0.07f, 0.16f, 0.40f, 1.0f};
// PaintBack uses this alpha as the strength of the lattice lines in a mix, not as transparency of
// the finished picture.
constexpr Engine::Color BACK_LINE{0.42f, 0.58f, 0.90f, 0.55f};
constexpr Engine::Color BACK_LIGHT{0.80f, 0.87f, 1.0f, 0.92f};
// Capital height of a font as a share of its pixel height: what to ask the text painter for, so
// that the ink needs little scaling.
constexpr float CAP_SHARE = 0.72f;
constexpr float PI = std::numbers::pi_v<float>;

// Replaces the alpha and does not multiply it: GOLD with 0.9 has alpha 0.9 whatever it had before.
Engine::Color WithAlpha(Engine::Color c, float a) {
    return {c.R, c.G, c.B, a};
}

// Linear blend of all four channels, alpha included: t = 0 gives a, t = 1 gives b. It does not
// clamp t, so callers keep it between 0 and 1. Two opaque colours give an opaque result.
Engine::Color Mix(Engine::Color a, Engine::Color b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

// Colours outside the four suits give no suit, which PaintFront turns into an empty picture.
std::optional<Suit> SuitOf(CardColor color) {
    switch (color) {
    case CardColor::Heart:
        return Suit::Heart;
    case CardColor::Diamond:
        return Suit::Diamond;
    case CardColor::Club:
        return Suit::Club;
    case CardColor::Spades:
        return Suit::Spade;
    default:
        return std::nullopt;
    }
}

// Relies on the enum running without a break from Two, the lowest, to Ace, the highest. RankText
// and PaintFront also count on Two being 0, since they add 2 to get the number on the card.
bool IsValue(CardValue value) {
    const auto v = static_cast<std::int32_t>(value);
    return v >= static_cast<std::int32_t>(CardValue::Two) && v <= static_cast<std::int32_t>(CardValue::Ace);
}

// Rows and columns of the pips of the number cards: column -1, 0, 1 (left, middle, right) and a
// row share from the top (0) to the bottom (1) of the pip area; pips below the middle stand upside down.
struct Pip {
    int Column;
    float Row;
};

// Starts from the four corner pips and adds to them, so each case must end up with exactly `count`
// entries: seven is four corners, two at half height and one at a quarter. A count outside two to
// ten gives no pips.
std::vector<Pip> PipLayout(int count) {
    const float third = 1.0f / 3.0f;
    std::vector<Pip> sides = {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    switch (count) {
    case 2:
        return {{0, 0}, {0, 1}};
    case 3:
        return {{0, 0}, {0, 0.5f}, {0, 1}};
    case 4:
        return sides;
    case 5:
        // A row of exactly 0.5 is not below the middle, so PaintPips leaves this pip upright.
        sides.push_back({0, 0.5f});
        return sides;
    case 6:
    case 7:
    case 8:
        sides.insert(sides.end(), {{-1, 0.5f}, {1, 0.5f}});
        if (count >= 7) {
            sides.push_back({0, 0.25f});
        }
        if (count == 8) {
            sides.push_back({0, 0.75f});
        }
        return sides;
    case 9:
    case 10:
        sides.insert(sides.end(), {{-1, third}, {1, third}, {-1, 2 * third}, {1, 2 * third}});
        if (count == 9) {
            sides.push_back({0, 0.5f});
        } else {
            // The middle pips lie halfway between the first two and the last two rows of the
            // sides: at 1/6 and 5/6, between 0 and 1/3 and between 2/3 and 1.
            sides.insert(sides.end(), {{0, 0.5f * third}, {0, 1 - 0.5f * third}});
        }
        return sides;
    default:
        return {};
    }
}

// Finds the smallest box around the visible ink by scanning every pixel. The box starts inside
// out, with its right edge at -1, so a picture without ink is known by x1 staying below x0.
PixelRect OpaqueBounds(const Engine::Picture& picture) {
    int x0 = picture.Width(), y0 = picture.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // The top byte is the alpha. Values under 8 of 255 count as empty, so that a faint
            // haze round a letter does not widen its box.
            if ((picture.At(x, y) >> 24) >= 8) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < x0) {
        return {};
    }
    // x1 and y1 are the last inked pixels themselves, hence the + 1: ink in columns 3 to 7 is 5
    // wide.
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

// An outline of every contour of `shape` (already in pixels), `width` pixels wide.
Path OutlineOf(const Path& shape, float width) {
    Path outline;
    for (const auto& contour : shape.Contours()) {
        std::vector<Point> closed = contour;
        // The first point is repeated at the end so that the stroke also covers the side that
        // closes the contour.
        closed.push_back(contour.front());
        outline.AddStroke(closed, width);
    }
    return outline;
}

// Gives the place of a box after a half turn about the card's middle; its size stays. On a card of
// 200 by 300, a box at (10, 20) of 30 by 40 moves to (160, 240). The contents must be turned
// separately, which is what the upsideDown arguments are for.
PixelRect Turned(const PixelRect& r, float width, float height) {
    return {width - r.Right(), height - r.Bottom(), r.Width, r.Height};
}

} // namespace

// A rendered rank, the box of its visible pixels within the picture, and the factor from those
// pixels to card pixels. RenderInk fills it; Bounds and Scale only mean something when it returned
// true.
struct CardFacePainter::Ink {
    Engine::Picture Picture;
    PixelRect Bounds;
    float Scale = 1.0f;
};

// BlankFace reads width and height, so both must be set before blank. Members are initialised in
// the order of their declaration in the class, not in the order of this list. `this->width` is the
// clamped member; plain `width` here is the raw argument.
CardFacePainter::CardFacePainter(int width, TextPainter text, SuitColours colours)
    : width(std::clamp(width, MIN_WIDTH, MAX_WIDTH)), height(HeightFor(this->width)), text(std::move(text)),
      colours(colours), blank(BlankFace()) {}

int CardFacePainter::HeightFor(int width) {
    // Clamps for itself, so a width out of range gives the same height as a painter built with
    // that width.
    return static_cast<int>(
        std::lround(static_cast<float>(std::clamp(width, MIN_WIDTH, MAX_WIDTH)) * HEIGHT_RATIO));
}

bool CardFacePainter::IsRed(CardColor color) {
    return color == CardColor::Heart || color == CardColor::Diamond;
}

// With four colours only diamonds and clubs change; hearts and spades fall through to the usual
// red and black.
Engine::Color CardFacePainter::InkOf(CardColor color, SuitColours colours) {
    if (colours == SuitColours::Four) {
        if (color == CardColor::Diamond) {
            return ORANGE;
        }
        if (color == CardColor::Club) {
            return BLUE;
        }
    }
    return IsRed(color) ? RED : BLACK;
}

// Number cards take their text from the enum: 0 gives "2" and 8 gives "10", the only rank of two
// characters. Anything that is not a card value gives an empty string.
std::string CardFacePainter::RankText(CardValue value) {
    switch (value) {
    case CardValue::Ace:
        return "A";
    case CardValue::Jack:
        return "J";
    case CardValue::Queen:
        return "Q";
    case CardValue::King:
        return "K";
    default:
        if (IsValue(value)) {
            return std::to_string(static_cast<int>(value) + 2);
        }
        return {};
    }
}

// The floor of 2 pixels stays above BorderWidth on narrow cards, so the inner radius in BlankFace
// remains positive. A width of 200 gives 15.
float CardFacePainter::CornerRadius() const {
    return std::max(2.0f, 0.075f * static_cast<float>(width));
}

float CardFacePainter::BorderWidth() const {
    return std::max(1.0f, 0.009f * static_cast<float>(width));
}

Engine::Picture CardFacePainter::BlankFace() const {
    Engine::Picture picture(width, height);
    Painter painter(picture);
    const PixelRect card = CardRect();
    painter.FillRoundedRect(card, CornerRadius(), BORDER);
    // The border is what remains visible of the full card painted before. Taking the border's
    // width off the radius too keeps it equally thick round the corners.
    painter.FillRoundedRect(card.Inset(BorderWidth()), CornerRadius() - BorderWidth(), FACE);
    return picture;
}

// Returns false when there is no text painter or it drew nothing visible; callers then use the
// stroke font.
bool CardFacePainter::RenderInk(std::string_view rank, float capHeight, Engine::Color color, Ink& ink) const {
    if (!text) {
        return false;
    }
    // The text painter is asked for a pixel height, not a capital height: 36 pixels of capital
    // become 36 / 0.72 = 50. The scale below corrects what the estimate misses, so ink 40 high is
    // then drawn at 0.9.
    const int pixelHeight = std::max(4, static_cast<int>(std::lround(capHeight / CAP_SHARE)));
    ink.Picture = text(rank, pixelHeight, color);
    ink.Bounds = OpaqueBounds(ink.Picture);
    if (ink.Bounds.Height <= 0) {
        return false;
    }
    // Fonts differ in their margins and descenders (a J or a Q may reach below the line): the ink
    // itself is fitted to the capital height, so that nothing spills onto the pips.
    ink.Scale = capHeight / ink.Bounds.Height;
    return true;
}

// Must choose between ink and stroke font just as DrawRank does, or centring and squeezing would
// go by the wrong width. The colour does not matter here, as only the bounds are read.
float CardFacePainter::RankWidth(std::string_view rank, float capHeight) const {
    Ink ink;
    if (RenderInk(rank, capHeight, BLACK, ink)) {
        return ink.Bounds.Width * ink.Scale;
    }
    return RankStrokeFont::Measure(rank, capHeight);
}

// `origin` is the top left corner of the visible ink on the upright card, even when upsideDown is
// set; the half turn happens in here. `squeeze` narrows the width only and keeps the left edge in
// place.
void CardFacePainter::DrawRank(Painter& painter, std::string_view rank, Point origin, float capHeight,
                               Engine::Color color, bool upsideDown, float squeeze) const {
    Ink ink;
    if (RenderInk(rank, capHeight, color, ink)) {
        PixelRect to{origin.X, origin.Y, ink.Bounds.Width * ink.Scale * squeeze,
                     ink.Bounds.Height * ink.Scale};
        if (upsideDown) {
            to = Turned(to, static_cast<float>(width), static_cast<float>(height));
        }
        painter.DrawPicture(ink.Picture, ink.Bounds, to, upsideDown);
        return;
    }
    // Scaling about origin.X and not about zero keeps the left edge still: with origin.X = 13 and
    // a squeeze of 0.5, x = 33 lands on 23. The half turn has to follow the squeeze, because
    // origin belongs to the upright card.
    const Affine narrower = Affine::Translate(-origin.X, 0.0f)
                                .Then(Affine::Scale(squeeze, 1.0f))
                                .Then(Affine::Translate(origin.X, 0.0f));
    Path path(upsideDown ? narrower.Then(Affine::Rotate180About(CardRect().Center())) : narrower);
    RankStrokeFont::Add(path, rank, origin, capHeight);
    painter.Fill(path, color);
}

void CardFacePainter::PaintIndex(Painter& painter, Suit suit, std::string_view rank,
                                 Engine::Color color) const {
    const float w = static_cast<float>(width);
    const bool small = width < SMALL_WIDTH;
    // Small cards get a larger index for their size, since it has to stay readable there.
    const float capHeight = (small ? 0.20f : 0.15f) * w;
    const Point origin{0.065f * w, 0.05f * w};
    const float suitHeight = capHeight * 0.84f;
    const float suitWidth = suitHeight * SuitShape::WIDTH_RATIO;
    const float gap = 0.035f * w;
    const float natural = RankWidth(rank, capHeight);
    const float room = INDEX_WIDTH_SHARE * w - origin.X - gap - suitWidth;
    // Only a rank too wide for its room is narrowed: 30 wide with room for 24 gives 0.8. It never
    // goes below half its width, and a rank of no width skips the division.
    const float squeeze = natural > room && natural > 0.0f ? std::max(room / natural, 0.5f) : 1.0f;
    // The suit sits high beside the rank, so that both show on a card that the next one covers.
    const PixelRect suitBox{origin.X + natural * squeeze + gap, origin.Y + (capHeight - suitHeight) * 0.3f,
                            suitWidth, suitHeight};
    // Both corners share the upright measures; the second is the first after a half turn, so a
    // change to the layout keeps them alike.
    for (bool upsideDown : {false, true}) {
        DrawRank(painter, rank, origin, capHeight, color, upsideDown, squeeze);
        const PixelRect box = upsideDown ? Turned(suitBox, w, static_cast<float>(height)) : suitBox;
        painter.Fill(SuitShape::Make(suit, box, upsideDown), color);
    }
}

void CardFacePainter::PaintPips(Painter& painter, Suit suit, int count, Engine::Color color) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Below SMALL_WIDTH the separate pips give way to one large suit, and `count` plays no part;
    // the index alone tells the number.
    if (width < SMALL_WIDTH) {
        const float size = 0.46f * w;
        const Point c = CardRect().Center();
        painter.Fill(SuitShape::Make(suit, {c.X - size * 0.45f, c.Y - size * 0.5f, size * 0.9f, size}),
                     color);
        return;
    }
    // Nine and ten stack four rows with pips between them: those need smaller pips to stay apart.
    const float pipHeight = (count >= 9 ? 0.175f : 0.2f) * w, pipWidth = pipHeight * SuitShape::WIDTH_RATIO;
    // The pip area spans the centres of the first and last rows. With w = 200 and h = 320 it runs
    // from 74 to 246, so a row share of 0.25 lies at 117.
    const float top = 0.37f * w, bottom = h - 0.37f * w;
    const float columns[3] = {0.285f * w, 0.5f * w, 0.715f * w};
    Path path;
    for (const Pip& pip : PipLayout(count)) {
        // Columns count from -1, so + 1 turns them into an index of the array.
        const float x = columns[pip.Column + 1];
        const float y = top + (bottom - top) * pip.Row;
        SuitShape::Add(path, suit, {x - pipWidth * 0.5f, y - pipHeight * 0.5f, pipWidth, pipHeight},
                       pip.Row > 0.5f);
    }
    painter.Fill(path, color);
}

// Any value but King and Queen gets the Jack's cap, so callers pass court cards only.
void CardFacePainter::PaintEmblem(Painter& painter, CardValue value, const PixelRect& box,
                                  Engine::Color ink) const {
    // Emblems are drawn in units of the box height, x in [-1, 1] and y in [-0.5, 0.5].
    const Point c = box.Center();
    // Both axes scale by the height, so the box should be twice as wide as high, as PaintCourt
    // passes it. Shape and jewels share this transform and stay aligned at any size.
    Path shape(Affine::Scale(box.Height, box.Height).Then(Affine::Translate(c.X, c.Y)));
    Path jewels(shape.Transform());
    if (value == CardValue::King) {
        shape.AddPolygon({{-0.62f, 0.5f},
                          {-0.62f, 0.2f},
                          {-0.76f, -0.30f},
                          {-0.34f, 0.0f},
                          {0.0f, -0.40f},
                          {0.34f, 0.0f},
                          {0.76f, -0.30f},
                          {0.62f, 0.2f},
                          {0.62f, 0.5f}});
        for (float x : {-0.76f, 0.0f, 0.76f}) {
            // The balls sit on the three points of the crown, so these coordinates must follow the
            // polygon's.
            shape.AddCircle({x, x == 0.0f ? -0.40f : -0.30f}, 0.10f);
        }
        for (float x : {-0.36f, 0.0f, 0.36f}) {
            jewels.AddCircle({x, 0.33f}, 0.075f);
        }
    } else if (value == CardValue::Queen) {
        shape.MoveTo({-0.80f, 0.5f});
        shape.CubicTo({-0.74f, -0.32f}, {0.74f, -0.32f}, {0.80f, 0.5f});
        shape.LineTo({0.46f, 0.5f});
        // Runs back from right to left under the outer curve, which leaves an open band instead of
        // a filled dome.
        shape.CubicTo({0.40f, 0.02f}, {-0.40f, 0.02f}, {-0.46f, 0.5f});
        shape.Close();
        shape.AddCircle({0.0f, -0.27f}, 0.20f);
        for (float x : {-0.66f, 0.66f}) {
            shape.AddCircle({x, 0.02f}, 0.10f);
        }
        for (float x : {-0.36f, 0.36f}) {
            shape.AddCircle({x, -0.22f}, 0.10f);
        }
        jewels.AddCircle({0.0f, -0.27f}, 0.10f);
    } else {
        shape.MoveTo({-0.62f, 0.40f});
        shape.CubicTo({-0.62f, -0.42f}, {0.62f, -0.42f}, {0.62f, 0.40f});
        shape.Close();
        shape.AddRoundedRect({-0.82f, 0.28f, 1.64f, 0.22f}, 0.09f);
        shape.MoveTo({0.20f, 0.08f});
        shape.CubicTo({0.30f, -0.36f}, {0.60f, -0.52f}, {1.0f, -0.56f});
        shape.CubicTo({0.84f, -0.26f}, {0.64f, 0.04f}, {0.20f, 0.08f});
        shape.Close();
        jewels.AddCircle({-0.08f, 0.12f}, 0.09f);
    }
    painter.Fill(shape, GOLD);
    // The outline comes after the gold so that it lies on top, and the jewels last. Its width is
    // in card pixels, because the contours are already transformed.
    painter.Fill(OutlineOf(shape, std::max(1.0f, 0.012f * static_cast<float>(width))), ink);
    painter.Fill(jewels, ink);
}

void CardFacePainter::PaintCourt(Painter& painter, Suit suit, CardValue value, Engine::Color color) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Engine::Color tint = value == CardValue::King    ? Engine::Color{1.0f, 0.94f, 0.78f, 1.0f}
                               : value == CardValue::Queen ? Engine::Color{0.97f, 0.90f, 0.97f, 1.0f}
                                                           : Engine::Color{0.88f, 0.94f, 0.99f, 1.0f};
    // The margins are equal on opposite sides, so the panel shares the card's centre and a half
    // turn maps it onto itself. The turned corner suit below depends on that.
    const PixelRect panel{0.16f * w, 0.27f * w, 0.68f * w, h - 0.54f * w};
    const float radius = 0.05f * w;
    // A faint hatch of the suit's colour gives the panel some cloth.
    const float pitch = std::max(3.0f, 0.045f * w);
    painter.Fill(Path().AddRoundedRect(panel, radius), [&](float x, float y) {
        // x + y is constant along a diagonal, so this makes slanting stripes. d is the distance
        // from the middle of a period, and the stripe begins at a quarter of the pitch: with w =
        // 200 the pitch is 9, and d runs from 0 to 4.5 with colour from 2.25 on. The clamp softens
        // the edge, and the suit's colour never exceeds 7 percent.
        const float d = std::abs(std::fmod(x + y, pitch) - pitch * 0.5f);
        return Mix(tint, WithAlpha(color, 1.0f), 0.07f * std::clamp(d - pitch * 0.25f, 0.0f, 1.0f));
    });
    painter.StrokeRoundedRect(panel, radius, std::max(1.0f, 0.016f * w), color);
    painter.StrokeRoundedRect(panel.Inset(0.03f * w), radius * 0.6f, std::max(1.0f, 0.008f * w),
                              WithAlpha(GOLD, 0.9f));

    if (width >= SMALL_WIDTH) {
        const float cornerSuit = 0.085f * w;
        const PixelRect corner{panel.X + 0.055f * w, panel.Y + 0.055f * w,
                               cornerSuit * SuitShape::WIDTH_RATIO, cornerSuit};
        Path corners = SuitShape::Make(suit, corner);
        SuitShape::Add(corners, suit, Turned(corner, w, h), true);
        painter.Fill(corners, color);
    }

    const Point c = panel.Center();
    const std::string rank = RankText(value);
    const float letterHeight = 0.34f * w;
    const float emblemHeight = 0.21f * w;
    const float suitHeight = 0.14f * w;
    const float gap = 0.045f * w;
    // Emblem, letter and suit with their gaps make 0.78 of the width, centred as one stack: 156
    // pixels for w = 200, beginning 78 above the middle. y then moves down past each part in turn.
    const float total = emblemHeight + gap + letterHeight + gap + suitHeight;
    float y = c.Y - total * 0.5f;
    PaintEmblem(painter, value, {c.X - emblemHeight, y, 2 * emblemHeight, emblemHeight}, color);
    y += emblemHeight + gap;
    DrawRank(painter, rank, {c.X - RankWidth(rank, letterHeight) * 0.5f, y}, letterHeight, color, false);
    y += letterHeight + gap;
    const float suitWidth = suitHeight * SuitShape::WIDTH_RATIO;
    painter.Fill(SuitShape::Make(suit, {c.X - suitWidth * 0.5f, y, suitWidth, suitHeight}), color);
}

// Returns an empty picture for a colour without a suit or a value outside Two to Ace, so callers
// must expect one.
Engine::Picture CardFacePainter::PaintFront(CardColor color, CardValue value) const {
    const auto suit = SuitOf(color);
    if (!suit || !IsValue(value)) {
        return {};
    }
    Engine::Picture picture = blank;
    Painter painter(picture);
    const Engine::Color ink = InkOf(color, colours);
    PaintIndex(painter, *suit, RankText(value), ink);
    if (value == CardValue::Ace) {
        const float size = 0.5f * static_cast<float>(width);
        const Point c = CardRect().Center();
        painter.Fill(SuitShape::Make(*suit, {c.X - size * 0.45f, c.Y - size * 0.5f, size * 0.9f, size}), ink);
        // A ring sets the Ace apart from the small-card layout, which also has one large suit.
        painter.StrokeCircle(c, size * 0.74f, std::max(1.0f, 0.012f * static_cast<float>(width)),
                             WithAlpha(ink, 0.45f));
    } else if (value == CardValue::Jack || value == CardValue::Queen || value == CardValue::King) {
        PaintCourt(painter, *suit, value, ink);
    } else {
        // Ace and court cards are dealt with above, so the count here is always two to ten, which
        // PipLayout covers.
        PaintPips(painter, *suit, static_cast<int>(value) + 2, ink);
    }
    return picture;
}

Engine::Picture CardFacePainter::PaintBack() const {
    const float w = static_cast<float>(width);
    Engine::Picture picture = blank;
    Painter painter(picture);
    const PixelRect inner = CardRect().Inset(0.065f * w);
    const float radius = std::max(1.0f, CornerRadius() * 0.55f);
    const Point c = CardRect().Center();

    // A diagonal lattice centred on the card with a dot in every cell, over a darkening gradient,
    // computed per pixel with its own edge smoothing.
    const float pitch = std::max(3.0f, 0.088f * w);
    const float halfLine = std::max(0.5f, 0.01f * w);
    const float dotRadius = std::max(0.6f, 0.02f * w);
    const float top = inner.Y, span = std::max(inner.Height, 1.0f);
    painter.Fill(Path().AddRoundedRect(inner, radius), [&](float x, float y) {
        // u and v are distances from the card's centre along two axes turned by 45 degrees, so a
        // lattice that is square in u and v shows as diamonds.
        const float u = (x - c.X + y - c.Y) * std::numbers::sqrt2_v<float> * 0.5f;
        const float v = (x - c.X - y + c.Y) * std::numbers::sqrt2_v<float> * 0.5f;
        // Distance to the nearest lattice line: with a pitch of 17.6, u = 20 is nearest to the
        // line at 17.6, so du is 2.4. The half pixel in the next steps makes the coverage fade
        // over one pixel.
        const float du = std::abs(u - pitch * std::round(u / pitch));
        const float dv = std::abs(v - pitch * std::round(v / pitch));
        const float line = std::clamp(halfLine + 0.5f - std::min(du, dv), 0.0f, 1.0f);
        // Dots sit at the middle of a cell, half a pitch from its lines, hence floor plus a half
        // where the lines use round.
        const float cu = u - pitch * (std::floor(u / pitch) + 0.5f);
        const float cv = v - pitch * (std::floor(v / pitch) + 0.5f);
        const float dot = std::clamp(dotRadius + 0.5f - std::hypot(cu, cv), 0.0f, 1.0f);
        Engine::Color base = Mix(BACK_TOP, BACK_BOTTOM, std::clamp((y - top) / span, 0.0f, 1.0f));
        // The mixed-in colour is made opaque first and its alpha used as the weight; otherwise the
        // mix would lower the alpha of the back itself.
        base = Mix(base, WithAlpha(BACK_LINE, 1.0f), line * BACK_LINE.A);
        return Mix(base, WithAlpha(BACK_LIGHT, 1.0f), dot * 0.55f);
    });

    // A rosette in a medallion in the middle.
    const float r = 0.22f * w;
    painter.FillCircle(c, r, BACK_BOTTOM);
    painter.StrokeCircle(c, r, std::max(1.0f, 0.018f * w), BACK_LIGHT);
    painter.StrokeCircle(c, r * 0.80f, std::max(1.0f, 0.008f * w), WithAlpha(BACK_LIGHT, 0.7f));
    Path petals;
    for (int i = 0; i < 8; ++i) {
        Path petal(Affine::RotateAbout(c, static_cast<float>(i) * PI / 4.0f));
        // The petal points up and the path's transform turns it in steps of 45 degrees. It reaches
        // from 0.06 to 0.78 of r, just inside the thin ring at 0.80.
        petal.AddEllipse({c.X, c.Y - r * 0.42f}, r * 0.15f, r * 0.36f);
        petals.Append(petal);
    }
    painter.Fill(petals, WithAlpha(BACK_LIGHT, 0.85f));
    painter.FillCircle(c, r * 0.16f, BACK_LIGHT);

    painter.StrokeRoundedRect(inner.Inset(0.035f * w), radius * 0.7f, std::max(1.0f, 0.012f * w),
                              WithAlpha(BACK_LIGHT, 0.8f));
    return picture;
}

Engine::Picture CardFacePainter::PaintEmptyPlace() const {
    // Does not start from `blank`, whose opaque white face would hide whatever lies under the
    // faint fill.
    Engine::Picture picture(width, height);
    Painter painter(picture);
    const float line = std::max(1.2f, 0.016f * static_cast<float>(width));
    const PixelRect place = CardRect().Inset(line * 0.5f);
    painter.FillRoundedRect(place, CornerRadius(), {1, 1, 1, 0.07f});
    painter.StrokeRoundedRect(place, CornerRadius(), line, {1, 1, 1, 0.42f});
    return picture;
}

Engine::Picture CardFacePainter::PaintEmptyStock() const {
    Engine::Picture picture = PaintEmptyPlace();
    Painter painter(picture);
    const float w = static_cast<float>(width);
    const Point c = CardRect().Center();
    const float r = 0.21f * w, stroke = std::max(1.5f, 0.055f * w);
    const Engine::Color arrow{1, 1, 1, 0.55f};
    // The arc runs from -63 to 216 degrees, leaving a gap of 81 degrees for the arrow head. With y
    // pointing down, growing angles go clockwise.
    const float start = -PI * 0.35f, end = start + PI * 1.55f;
    Path path;
    path.AddArcStroke(c, r, start, end, stroke);
    // Arrow head at the end of the arc, pointing along it (clockwise on screen).
    const Point tip{c.X + r * std::cos(end), c.Y + r * std::sin(end)};
    // The derivative of the circle at `end`, a unit vector in the direction of growing angle;
    // `out` is at right angles to it, so together they place the head.
    const Point along{-std::sin(end), std::cos(end)};
    const Point out{std::cos(end), std::sin(end)};
    const float head = stroke * 2.0f;
    path.AddPolygon({{tip.X + along.X * head * 1.2f, tip.Y + along.Y * head * 1.2f},
                     {tip.X + out.X * head, tip.Y + out.Y * head},
                     {tip.X - out.X * head, tip.Y - out.Y * head}});
    // Arc and head are filled together: as the white is translucent, two separate fills would show
    // brighter where they meet.
    painter.Fill(path, arrow);
    return picture;
}

} // namespace Content
