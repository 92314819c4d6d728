#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "content/RepaintSettle.h"
#include "content/SceneValues.h"
#include "content/skin/DefaultSkin.h"
#include "data/CardData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskRunner.h"
#include "engine/render/Picture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Content {

// Owns the pictures of the skin in use and keeps them painted at the card's size in window
// pixels: first when the scene wakes up, then again whenever that size has changed and held
// still for a moment (a resized window). The pictures are repainted in place, so every image
// and every skin record that holds them shows the new pixels without being told.
//
// With a skin folder, its PNG files replace the painted pictures they name; a missing or
// unreadable file keeps the painted one, with a warning line.
class SkinPainter final : public Engine::Behaviour {
public:
    using PicturePtr = std::shared_ptr<Engine::Picture>;

    SkinPainter();

    Engine::Ref<Engine::Canvas> BoardCanvas;
    // A rectangle as wide as one card (the card size getter's sample).
    Engine::Ref<Engine::RectTransform> CardSample;
    std::optional<std::filesystem::path> SkinFolder;
    // The suit colours the player chose (the profile's option); two colours when missing. A change
    // repaints the pictures at once.
    std::function<SuitColours()> WantedColours;

    // The skin record: its pictures are this painter's, painted once the scene is awake.
    const std::shared_ptr<const Quorvel::Data::CardData>& Skin() const { return skin; }
    // A free foundation or column, and the used-up stock.
    std::shared_ptr<const Engine::Picture> EmptyPlace() const { return emptyPlace; }
    std::shared_ptr<const Engine::Picture> EmptyStock() const { return emptyStock; }

    // The card width in window pixels the pictures were last painted at (0 before).
    int PaintedWidth() const { return settle.PaintedWidth(); }
    int PaintCount() const { return settle.PaintCount(); }
    // The card width in window pixels that the layout gives now.
    int WantedWidth() const;

    // Starts painting the pictures at the width the layout gives now on a thread of their own, while
    // the rest of the scene is put together; waking up takes them if that width still holds. Not
    // with a skin folder, whose pictures are read when the painter wakes. The card fronts are
    // painted ahead only where the runner has helpers to spare, and only until it is hurried.
    //
    // A front not painted so (and every front painted later, at a new size or in other colours)
    // paints itself when first shown; once the first picture is on screen, those still unpainted
    // are painted as the scene's later work, one a piece.
    void PaintAhead();
    // True once the pictures shown were the ones painted ahead.
    bool UsedPaintedAhead() const { return usedAhead; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Everything painted at one card width.
    struct Painted {
        DefaultSkin::Pictures Cards;
        Engine::Picture EmptyPlace;
        Engine::Picture EmptyStock;
    };
    static Painted PaintAll(const DefaultSkin& painter, int width, Engine::TaskRunner& tasks,
                            const DefaultSkin::Later& later);
    // The fronts left unpainted become the scene's later work.
    void PaintLater(const Painted& painted);
    void UseFontText();
    // Repaints in the wanted suit colours if they are not the painted ones.
    void FollowWantedColours();
    void Paint(int width);

    DefaultSkin painter;
    std::shared_ptr<const Quorvel::Data::CardData> skin;
    std::array<PicturePtr, Quorvel::Data::CardFrontsData::FIELD_COUNT> fronts;
    PicturePtr back;
    PicturePtr emptyPlace;
    PicturePtr emptyStock;
    RepaintSettle settle{SceneValues::REPAINT_SETTLE_SECONDS};
    // Painted ahead, at `aheadWidth`, on the host's helpers, which end before the scene goes.
    Engine::Task<Painted> ahead;
    int aheadWidth = 0;
    bool usedAhead = false;
};

} // namespace Content
