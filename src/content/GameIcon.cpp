/*
 * Draws the icon from filled shapes at any asked size and writes the set of PNG files. All
 * measures are fractions of the side or of the card's height, so one set of routines serves every
 * size. Draw picks the background and the cards for a shape; WriteAll goes through both size lists
 * and chooses the shape for each file.
 */
#include "content/GameIcon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <system_error>

#include "content/skin/Painter.h"
#include "content/skin/SuitShape.h"
#include "engine/render/PictureFile.h"
#include "platform/Log.h"

namespace Content {
namespace {

constexpr Engine::Color FELT{0.09f, 0.42f, 0.22f, 1.0f};
constexpr Engine::Color FELT_EDGE{0.05f, 0.26f, 0.13f, 1.0f};
constexpr Engine::Color CARD{0.98f, 0.97f, 0.93f, 1.0f};
constexpr Engine::Color CARD_EDGE{0.55f, 0.55f, 0.52f, 1.0f};
constexpr Engine::Color RED{0.80f, 0.09f, 0.13f, 1.0f};
constexpr Engine::Color BLACK{0.10f, 0.10f, 0.12f, 1.0f};

// A card of `height` about `centre`, turned by `radians`, with its suit in the middle.
void drawCard(Painter& painter, Point centre, float height, float radians, Suit suit, Engine::Color ink) {
    const float width = height * 0.7f;
    // Edge, face and suit are laid out upright and share this one turn about the card's centre, so
    // they stay aligned at any angle.
    const Affine turn = Affine::RotateAbout(centre, radians);
    const PixelRect body{centre.X - width / 2, centre.Y - height / 2, width, height};
    const float radius = height * 0.08f;
    Path edge(turn);
    edge.AddRoundedRect(body, radius);
    painter.Fill(edge, CARD_EDGE);
    Path face(turn);
    // The rim is 1.5 % of the height but at least one pixel: a card 300 high gets 4.5, while one
    // 12.5 high would get under 0.2 and lose its rim.
    face.AddRoundedRect(body.Inset(std::max(1.0f, height * 0.015f)), radius);
    painter.Fill(face, CARD);
    const float symbol = height * 0.42f;
    Path pip(turn);
    SuitShape::Add(pip, suit,
                   {centre.X - symbol * SuitShape::WIDTH_RATIO / 2, centre.Y - symbol / 2,
                    symbol * SuitShape::WIDTH_RATIO, symbol});
    painter.Fill(pip, ink);
}

// The darker square shows as a rim of 3 % of the side, about 15 pixels at 512.
void drawTile(Painter& painter, float size) {
    painter.FillRoundedRect({0, 0, size, size}, size * 0.2f, FELT_EDGE);
    painter.FillRoundedRect(PixelRect{0, 0, size, size}.Inset(size * 0.03f), size * 0.18f, FELT);
}

// The two fanned cards within a square of `size` whose corner is at `origin`.
void drawFan(Painter& painter, Point origin, float size) {
    const float tilt = std::numbers::pi_v<float> / 12;
    // The cards tilt 15 degrees in opposite directions. Each is about 0.43 of the side wide with
    // centres 0.2 apart across, so they overlap, and the heart, drawn second, lies on top.
    drawCard(painter, {origin.X + size * 0.40f, origin.Y + size * 0.53f}, size * 0.62f, -tilt, Suit::Spade,
             BLACK);
    drawCard(painter, {origin.X + size * 0.60f, origin.Y + size * 0.49f}, size * 0.62f, tilt, Suit::Heart,
             RED);
}

} // namespace

Engine::Picture GameIcon::Draw(int size, Shape shape) {
    Engine::Picture picture(size, size);
    Painter painter(picture);
    const float s = static_cast<float>(size);
    switch (shape) {
    case Shape::Tile:
        drawTile(painter, s);
        drawFan(painter, {0, 0}, s);
        break;
    case Shape::SingleCard:
        drawTile(painter, s);
        drawCard(painter, {s / 2, s / 2}, s * 0.78f, 0.0f, Suit::Heart, RED);
        break;
    case Shape::FullBleed:
        // Fills the corners too, with no rim. At 192 pixels the fan then gets a square of 134.4
        // that starts 28.8 in from the left and top.
        painter.FillRect({0, 0, s, s}, FELT);
        // A launcher keeps at least the circle of 80 % of the side: the fan stays inside it.
        drawFan(painter, {s * 0.15f, s * 0.15f}, s * 0.70f);
        break;
    }
    return picture;
}

const std::vector<int>& GameIcon::Sizes() {
    static const std::vector<int> SIZES = {16, 24, 32, 48, 64, 128, 192, 256, 512};
    return SIZES;
}

// These sizes also occur in Sizes(); the "maskable" in the file name keeps the two sets apart.
const std::vector<int>& GameIcon::MaskableSizes() {
    static const std::vector<int> SIZES = {192, 512};
    return SIZES;
}

bool GameIcon::WriteAll(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Platform::Log::Warning("GameIcon.WriteAll - no folder for the icons : " + folder.string());
        return false;
    }
    bool written = true;
    for (int size : Sizes()) {
        // Below 48 pixels the fan's two cards blur into one: the single card reads better.
        const Shape shape = size < 48 ? Shape::SingleCard : Shape::Tile;
        const auto file = folder / ("tavorine-" + std::to_string(size) + ".png");
        // Save stands before `written` on purpose: the other way round, && would skip all
        // remaining files after the first failure.
        written = Engine::PictureFile::Save(Draw(size, shape), file.string()) && written;
    }
    for (int size : MaskableSizes()) {
        const auto file = folder / ("tavorine-maskable-" + std::to_string(size) + ".png");
        written = Engine::PictureFile::Save(Draw(size, Shape::FullBleed), file.string()) && written;
    }
    return written;
}

} // namespace Content
