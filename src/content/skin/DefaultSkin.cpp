/*
 * Produces the pictures of a complete card skin, each front and the back either painted by
 * CardFacePainter or taken from a folder of PNG files. LoadFolder fills the replacement slots;
 * Paint then looks in those slots card by card and paints whatever is empty, and Build wraps
 * Paint's result in a skin record. The slots, the text painter and the suit colours are the shared
 * state, and they take effect at the next Paint, so a folder has to be loaded before painting.
 * Paint only reads them, which lets its jobs run on several threads.
 */
#include "content/skin/DefaultSkin.h"

#include "engine/render/PictureFile.h"
#include "engine/render/PictureResize.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Content {

using Quorvel::Data::CardData;
using Quorvel::Data::CardFrontsData;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;

namespace {

// Sets only the order in which cards are painted; where a picture is stored comes from
// CardFrontsData::FieldIndex.
constexpr CardColor SUITS[] = {CardColor::Club, CardColor::Spades, CardColor::Heart, CardColor::Diamond};

// One picture of the folder, or none with a warning that names it.
DefaultSkin::PicturePtr LoadPicture(const std::filesystem::path& folder, std::string_view name,
                                    const DefaultSkin::PictureLoader& loader, const CardFacePainter& kept) {
    const std::filesystem::path file = folder / (std::string(name) + ".png");
    // With an error code the check returns false on a failure instead of throwing, so an
    // inaccessible file is handled like a missing one.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Platform::Log::Warning("DefaultSkin.LoadFolder - Missing picture, using the generated one : " +
                               std::string(name));
        return nullptr;
    }
    std::shared_ptr<Engine::Picture> picture;
    std::string reason;
    // The loader is supplied by the caller and may throw; turning the exception into a reason
    // costs this one picture, not the rest of the folder.
    try {
        picture = loader(file.string(), reason);
    } catch (const std::exception& error) {
        picture = nullptr;
        reason = error.what();
    }
    // The size test keeps empty pictures away from the fitting and resizing below.
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        Platform::Log::Warning("DefaultSkin.LoadFolder - Unreadable picture, using the generated one : " +
                               std::string(name) + (reason.empty() ? "" : " : " + reason));
        return nullptr;
    }
    // More pixels than the cards are drawn with would only cost memory for the whole run.
    int width = 0;
    int height = 0;
    Engine::PictureResize::FitWithin(picture->Width(), picture->Height(), kept.Width(), kept.Height(), width,
                                     height);
    if (width != picture->Width() || height != picture->Height()) {
        return std::make_shared<const Engine::Picture>(Engine::PictureResize::Area(*picture, width, height));
    }
    return picture;
}

// What the folder's pictures hold together, as their headers state: read before a byte is decoded.
// A file whose header cannot be read, or that the reader refuses for its size, counts nothing (it is
// refused on its own when read).
std::uint64_t StatedPixels(const std::filesystem::path& folder) {
    std::uint64_t pixels = 0;
    // Uses the same names and extension as LoadPicture, so the sum covers the files LoadFolder
    // would go on to read.
    auto add = [&](std::string_view name) {
        const std::filesystem::path file = folder / (std::string(name) + ".png");
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            std::optional<Engine::PngCheck::Header> size = Engine::PictureFile::StatedSize(file.string());
            if (size && size->Width <= Engine::PictureFile::MAX_SIDE &&
                size->Height <= Engine::PictureFile::MAX_SIDE) {
                // Widening the first factor makes the multiplication itself 64 bits wide, not just
                // the sum.
                pixels += std::uint64_t{size->Width} * size->Height;
            }
        }
    };
    for (std::string_view name : CardFrontsData::FieldNames()) {
        add(name);
    }
    add(DefaultSkin::BACK_NAME);
    return pixels;
}

} // namespace

DefaultSkin::DefaultSkin(TextPainter text) : text(std::move(text)) {}

DefaultSkin::PictureLoader DefaultSkin::PngLoader() {
    return &Engine::PictureFile::Read;
}

// The returned function holds a reference to the rasterizer, not a copy.
TextPainter DefaultSkin::FontText(Engine::TextRasterizer& rasterizer) {
    return [&rasterizer](std::string_view text, int pixelHeight, Engine::Color color) {
        return rasterizer.Render(text, pixelHeight, color, true);
    };
}

int DefaultSkin::LoadFolder(const std::filesystem::path& folder, const PictureLoader& loader, int keptWidth) {
    // Cleared before any check, so each early return below leaves a fully painted skin and not
    // pictures from an earlier folder.
    fronts.fill(nullptr);
    back = nullptr;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Platform::Log::Warning("DefaultSkin.LoadFolder - Missing folder, using the generated skin : " +
                               folder.string());
        return 0;
    }
    if (!loader) {
        Platform::Log::Warning("DefaultSkin.LoadFolder - No picture loader, using the generated skin : " +
                               folder.string());
        return 0;
    }
    const auto& names = CardFrontsData::FieldNames();
    const std::uint64_t pixels = StatedPixels(folder);
    // For 52 fronts and the back at 1024 by 1634 pixels the limit is 88,680,448; a folder of
    // exactly that many is still read.
    if (pixels > MAX_FOLDER_PIXELS) {
        Platform::Log::Warning(
            "DefaultSkin.LoadFolder - The pictures hold more pixels than the cards are drawn with, using the "
            "generated skin : " +
            std::to_string(pixels) + " pixels, at most " + std::to_string(MAX_FOLDER_PIXELS) + " : " +
            folder.string());
        return 0;
    }
    // Used only for its size: the constructor brings keptWidth into 16 to 1024 and gives the
    // matching height.
    const CardFacePainter kept(keptWidth);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Slot i belongs to field name i. Paint finds the slot through FieldIndex and Build
        // through Field(i), so all three must keep the same order.
        fronts[i] = LoadPicture(folder, names[i], loader, kept);
    }
    back = LoadPicture(folder, BACK_NAME, loader, kept);
    const int count = ReplacementCount();
    Platform::Log::Info("DefaultSkin.LoadFolder - Pictures taken from the folder : " + std::to_string(count));
    return count;
}

std::size_t DefaultSkin::ReplacementPixels() const {
    // Counts the sizes as kept after reduction, which can be less than the files' headers state.
    std::size_t pixels = back ? static_cast<std::size_t>(back->Width()) * back->Height() : 0;
    for (const PicturePtr& front : fronts) {
        pixels += front ? static_cast<std::size_t>(front->Width()) * front->Height() : 0;
    }
    return pixels;
}

int DefaultSkin::ReplacementCount() const {
    int count = back ? 1 : 0;
    for (const PicturePtr& front : fronts) {
        count += front ? 1 : 0;
    }
    return count;
}

DefaultSkin::Pictures DefaultSkin::Paint(int cardWidth, Engine::TaskRunner& tasks, const Later& later) const {
    // The fronts are painted on a few threads at once; the text painter, which need not be safe
    // to call from several, is called by one at a time, and once for each text, size and colour:
    // thirteen ranks in two (or four) colours serve every card.
    std::mutex textLock;
    std::map<std::tuple<std::string, int, std::uint32_t>, Engine::Picture> painted;
    TextPainter oneAtATime;
    // Without a text painter the wrapper stays empty too, so CardFacePainter falls back to its
    // stroke font; a wrapper around an empty function would throw when called.
    if (text) {
        oneAtATime = [this, &textLock, &painted](std::string_view words, int pixelHeight,
                                                 Engine::Color color) {
            // Held while rendering as well as while searching, so two threads wanting the same
            // rank cannot both render it. The returned copy is made before the lock is released.
            const std::lock_guard<std::mutex> lock(textLock);
            // The same rank at the same height in two inks gives two entries, since the packed
            // colour is part of the key.
            auto key = std::make_tuple(std::string(words), pixelHeight, Engine::Picture::Pack(color));
            auto found = painted.find(key);
            if (found == painted.end()) {
                found = painted.emplace(std::move(key), text(words, pixelHeight, color)).first;
            }
            return found->second;
        };
    }
    // Its text painter refers to the lock and the map above, which end with this call. Nothing
    // that outlives Paint may hold this painter; the repaint functions hold `again` instead.
    const CardFacePainter painter(cardWidth, oneAtATime, colours);
    // A painted picture can be painted again, by a painter of its own that calls the text painter
    // directly: the renderer then keeps it as a texture only.
    const auto again = std::make_shared<const CardFacePainter>(cardWidth, text, colours);
    auto repaintable = [&again](Engine::Picture picture,
                                std::function<Engine::Picture(const CardFacePainter&)> paint) {
        // The function stored in the picture copies the shared pointer, so the second painter
        // lives as long as any picture that may need it.
        picture.SetRepaint(std::make_shared<const Engine::Picture::Repaint>(
            [again, paint = std::move(paint)](std::uint32_t* out) {
                const Engine::Picture repainted = paint(*again);
                const std::size_t count =
                    static_cast<std::size_t>(again->Width()) * static_cast<std::size_t>(again->Height());
                // `out` must have room for a whole card. The sizes are compared first because a
                // smaller or empty picture would be read past its end; zeros are written in that
                // case.
                if (repainted.Width() == again->Width() && repainted.Height() == again->Height()) {
                    std::copy_n(repainted.Pixels(), count, out);
                } else {
                    std::fill_n(out, count, 0u);
                }
            }));
        return std::make_shared<Engine::Picture>(std::move(picture));
    };
    // A folder picture at the card's size, as a picture of the caller's own.
    auto own = [&painter](const PicturePtr& picture) {
        // Even at the right size a copy is made, because the caller may change its picture while
        // the kept one serves later Paint calls.
        if (picture->Width() == painter.Width() && picture->Height() == painter.Height()) {
            return std::make_shared<Engine::Picture>(*picture);
        }
        return std::make_shared<Engine::Picture>(
            Engine::PictureResize::Area(*picture, painter.Width(), painter.Height()));
    };
    std::vector<std::pair<CardColor, CardValue>> cards;
    for (CardColor color : SUITS) {
        // Relies on the ranks having consecutive values from Two up to Ace, thirteen for each
        // suit.
        for (int v = static_cast<int>(CardValue::Two); v <= static_cast<int>(CardValue::Ace); ++v) {
            cards.emplace_back(color, static_cast<CardValue>(v));
        }
    }
    Pictures result;
    // The back, the longest to paint, is the first of the pictures shared out among the threads.
    tasks.ForEach(cards.size() + 1, [&](std::size_t i) {
        if (i == 0) {
            result.Back = back ? own(back) : repaintable(painter.PaintBack(), [](const CardFacePainter& p) {
                return p.PaintBack();
            });
            return;
        }
        // Job 0 is the back, so cards are shifted by one: job 1 is the Two of clubs and job 52 the
        // Ace of diamonds.
        const auto [color, value] = cards[i - 1];
        // Each card has a slot of its own, so the threads write to different elements and need no
        // lock for the result.
        const std::size_t index = *CardFrontsData::FieldIndex(color, value);
        // A folder picture is never postponed. `later` is asked anew for each remaining card, so
        // its answer may change midway and leave only some fronts unpainted.
        if (!fronts[index] && later && later()) {
            // Owned jointly by the repaint function and the result, so either may be dropped
            // first.
            auto painted = std::make_shared<std::atomic<bool>>(false);
            auto repaint = std::make_shared<const Engine::Picture::Repaint>(
                [again, painted, color = color, value = value](std::uint32_t* out) {
                    const Engine::Picture front = again->PaintFront(color, value);
                    const std::size_t count =
                        static_cast<std::size_t>(again->Width()) * static_cast<std::size_t>(again->Height());
                    if (front.Width() == again->Width() && front.Height() == again->Height()) {
                        std::copy_n(front.Pixels(), count, out);
                    } else {
                        std::fill_n(out, count, 0u);
                    }
                    // Set only after the pixels are written, so a thread that sees true knows the
                    // painting is finished.
                    painted->store(true);
                });
            result.Fronts[index] = std::make_shared<Engine::Picture>(
                Engine::Picture::Unpainted(again->Width(), again->Height(), std::move(repaint)));
            result.FrontPainted[index] = std::move(painted);
            return;
        }
        result.Fronts[index] = fronts[index]
                                   ? own(fronts[index])
                                   : repaintable(painter.PaintFront(color, value),
                                                 [color = color, value = value](const CardFacePainter& p) {
                                                     return p.PaintFront(color, value);
                                                 });
    });
    return result;
}

CardData DefaultSkin::Build(int cardWidth, Engine::TaskRunner& tasks) const {
    // No `later` is passed, so each front is already painted when the record is built.
    Pictures pictures = Paint(cardWidth, tasks);
    auto cardFronts = std::make_shared<CardFrontsData>();
    cardFronts->cardsFrontsId = std::string(SKIN_ID);
    // Pictures.Fronts and the record's fields share one index, so each picture moves straight
    // across.
    for (std::size_t i = 0; i < pictures.Fronts.size(); ++i) {
        *cardFronts->Field(i) = std::move(pictures.Fronts[i]);
    }
    CardData skin;
    skin.CardDataId = std::string(SKIN_ID);
    skin.CardBack = std::move(pictures.Back);
    skin.CardFronts = std::move(cardFronts);
    return skin;
}

} // namespace Content
