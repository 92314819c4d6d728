/*
 * Draws the two reminder pictures from vector shapes and saves them as PNG files. Both pictures
 * lay down the felt first and then one or two cards, each card built from a rim, a face and a suit
 * symbol. All measures are shares of the picture's side or the card's height, so a drawing keeps
 * its proportions at other sizes. Write paints each picture at its default size and replaces the
 * old file only after the new one is saved.
 */
#include "content/ReminderIcons.h"

#include <cmath>
#include <numbers>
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
    // One turn about the card's centre serves all three paths, so the shapes below are laid out
    // upright and still stay aligned when tilted.
    const Affine turn = Affine::RotateAbout(centre, radians);
    const PixelRect body{centre.X - width / 2, centre.Y - height / 2, width, height};
    const float radius = height * 0.08f;
    Path edge(turn);
    edge.AddRoundedRect(body, radius);
    painter.Fill(edge, CARD_EDGE);
    Path face(turn);
    // The rim is what this smaller face leaves uncovered: about 2.4 pixels on a 159-pixel card,
    // and never under 1, as on the small icon, where the share alone gives 0.75.
    face.AddRoundedRect(body.Inset(std::max(1.0f, height * 0.015f)), radius);
    painter.Fill(face, CARD);
    const float symbol = height * 0.42f;
    Path pip(turn);
    SuitShape::Add(pip, suit,
                   {centre.X - symbol * SuitShape::WIDTH_RATIO / 2, centre.Y - symbol / 2,
                    symbol * SuitShape::WIDTH_RATIO, symbol});
    painter.Fill(pip, ink);
}

void drawFelt(Painter& painter, float size) {
    painter.FillRoundedRect({0, 0, size, size}, size * 0.2f, FELT_EDGE);
    painter.FillRoundedRect(PixelRect{0, 0, size, size}.Inset(size * 0.03f), size * 0.18f, FELT);
}

} // namespace

Engine::Picture ReminderIcons::DrawSmall(int size) {
    Engine::Picture picture(size, size);
    Painter painter(picture);
    const float s = static_cast<float>(size);
    drawFelt(painter, s);
    drawCard(painter, {s / 2, s / 2}, s * 0.78f, 0.0f, Suit::Heart, RED);
    return picture;
}

Engine::Picture ReminderIcons::DrawLarge(int size) {
    Engine::Picture picture(size, size);
    Painter painter(picture);
    const float s = static_cast<float>(size);
    const float tilt = std::numbers::pi_v<float> / 12;
    drawFelt(painter, s);
    // The spade goes first, so the heart overlaps it: at 256 pixels the cards are about 111 wide
    // with centres only 51 apart across. Opposite tilts of 15 degrees fan them.
    drawCard(painter, {s * 0.40f, s * 0.53f}, s * 0.62f, -tilt, Suit::Spade, BLACK);
    drawCard(painter, {s * 0.60f, s * 0.49f}, s * 0.62f, tilt, Suit::Heart, RED);
    return picture;
}

bool ReminderIcons::Write(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Platform::Log::Warning("ReminderIcons.Write - no folder for the reminder's pictures : " +
                               folder.string());
        return false;
    }
    // Written beside and renamed into place: a notification server may be reading the old ones.
    const auto save = [&folder](const Engine::Picture& picture, const char* name) {
        // In the same folder as the target, so the rename stays within one file system.
        const std::filesystem::path temporary = folder / (std::string(name) + ".new.png");
        if (!Engine::PictureFile::Save(picture, temporary.string())) {
            return false; // PictureFile has said why
        }
        std::error_code renameError;
        std::filesystem::rename(temporary, folder / (std::string(name) + ".png"), renameError);
        if (renameError) {
            Platform::Log::Warning("ReminderIcons.Write - could not replace : " + (folder / name).string());
            // Clears away the leftover; the error code overload keeps a failed removal from
            // throwing, and its result is ignored.
            std::filesystem::remove(temporary, renameError);
            return false;
        }
        return true;
    };
    // Both saves run before the results are combined, so a failed small picture does not keep the
    // large one from being written.
    const bool small = save(DrawSmall(), "small_0");
    const bool large = save(DrawLarge(), "large_0");
    return small && large;
}

} // namespace Content
