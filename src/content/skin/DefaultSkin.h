#pragma once

#include "content/skin/CardFacePainter.h"
#include "data/CardData.h"
#include "engine/core/TaskRunner.h"
#include "engine/render/TextRasterizer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Content {

// The skin the game ships with: every picture painted by the program at the card's pixel size,
// so that cards stay crisp at any window size. A folder of PNG files named after the front
// fields (Heart_1.png ... Spades_King.png) and CardBack.png may replace any of them. Those are
// drawn at the card's size too: each is reduced once, when read, to no more than a given card
// size, and built at the card's size like the painted ones.
class DefaultSkin {
public:
    // Reads a picture file; null with the reason when it cannot. Engine::PictureFile::Read fits.
    using PictureLoader =
        std::function<std::shared_ptr<Engine::Picture>(const std::string& path, std::string& reason)>;
    using PicturePtr = std::shared_ptr<const Engine::Picture>;

    static constexpr std::string_view SKIN_ID = "DefaultSkin";
    static constexpr std::string_view BACK_NAME = "CardBack";
    // The most pixels the pictures of a folder may hold together, as their files' headers state:
    // all 53 at the largest card drawn. A picture is never kept larger than that card, so more
    // would cost decoding time at start (by the pixel: some 20 ns each) and show nothing more.
    static constexpr std::uint64_t MAX_FOLDER_PIXELS =
        (Quorvel::Data::CardFrontsData::FIELD_COUNT + 1) * std::uint64_t{CardFacePainter::MAX_WIDTH} *
        static_cast<std::uint64_t>(CardFacePainter::MAX_WIDTH * CardFacePainter::HEIGHT_RATIO + 0.5f);

    explicit DefaultSkin(TextPainter text = {});

    // The engine's PNG reader, for LoadFolder.
    static PictureLoader PngLoader();
    // Ranks set in the engine's bold font; the rasterizer must outlive the painter. Without a font
    // the built-in strokes are used.
    static TextPainter FontText(Engine::TextRasterizer& rasterizer);

    void SetTextPainter(TextPainter painter) { text = std::move(painter); }
    // The painted fronts' suit colours from the next Paint on; a folder's pictures stay as they are.
    void SetSuitColours(SuitColours chosen) { colours = chosen; }
    SuitColours Colours() const { return colours; }

    // Takes the pictures of a skin folder as replacements for the painted ones; a missing or
    // unreadable file leaves the painted picture in place, with one warning. Each is kept no
    // larger than a card `keptWidth` pixels wide (built larger later, it is enlarged). A folder
    // whose pictures together hold more than MAX_FOLDER_PIXELS is not read at all (one warning):
    // the painted skin stays. Returns how many pictures were taken. Replaces what an earlier call
    // took.
    int LoadFolder(const std::filesystem::path& folder, const PictureLoader& loader,
                   int keptWidth = CardFacePainter::MAX_WIDTH);

    // The pictures of the whole skin at one card width, each the caller's own to keep or move.
    struct Pictures {
        std::array<std::shared_ptr<Engine::Picture>, Quorvel::Data::CardFrontsData::FIELD_COUNT> Fronts;
        std::shared_ptr<Engine::Picture> Back;
        // For each front left unpainted: true once it has painted itself. Null for the others.
        std::array<std::shared_ptr<const std::atomic<bool>>, Quorvel::Data::CardFrontsData::FIELD_COUNT>
            FrontPainted;
    };
    // Asked before each painted front is begun: true leaves it unpainted, to paint itself when
    // first read (Engine::Picture::Unpainted). Called on the painting threads.
    using Later = std::function<bool()>;

    // The whole skin at this card width (see CardFacePainter for the height). The painted pictures
    // can paint themselves again (see Engine::Picture) with the text painter: it must stay usable
    // for as long as they may be drawn or read. The pictures are shared out on `tasks`; the back
    // and a folder's pictures are always made at once, the painted fronts unless `later` says.
    Pictures Paint(int cardWidth, Engine::TaskRunner& tasks = Engine::TaskRunner::Inline(),
                   const Later& later = {}) const;
    // The same as a skin record.
    Quorvel::Data::CardData Build(int cardWidth,
                                  Engine::TaskRunner& tasks = Engine::TaskRunner::Inline()) const;

    int ReplacementCount() const;
    // Pixels held by the pictures taken from the folder.
    std::size_t ReplacementPixels() const;

private:
    TextPainter text;
    SuitColours colours = SuitColours::Two;
    std::array<PicturePtr, Quorvel::Data::CardFrontsData::FIELD_COUNT> fronts;
    PicturePtr back;
};

} // namespace Content
