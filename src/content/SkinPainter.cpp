#include "content/SkinPainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "content/SceneValues.h"
#include "content/skin/CardFacePainter.h"
#include "engine/core/Scene.h"
#include "engine/core/Threads.h"
#include "engine/render/PictureFile.h"
#include "engine/render/TextRasterizer.h"
#include "platform/Log.h"

namespace Content {

using Quorvel::Data::CardFrontsData;

SkinPainter::SkinPainter() {
    auto cardFronts = std::make_shared<CardFrontsData>();
    cardFronts->cardsFrontsId = std::string(DefaultSkin::SKIN_ID);
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        fronts[i] = std::make_shared<Engine::Picture>();
        *cardFronts->Field(i) = fronts[i];
    }
    back = std::make_shared<Engine::Picture>();
    emptyPlace = std::make_shared<Engine::Picture>();
    emptyStock = std::make_shared<Engine::Picture>();
    auto record = std::make_shared<Quorvel::Data::CardData>();
    record->CardDataId = std::string(DefaultSkin::SKIN_ID);
    record->CardBack = back;
    record->CardFronts = std::move(cardFronts);
    skin = std::move(record);
}

int SkinPainter::WantedWidth() const {
    const Engine::Canvas* canvas = BoardCanvas.Get();
    const Engine::RectTransform* sample = CardSample.Get();
    if (canvas == nullptr || sample == nullptr) {
        return 0;
    }
    const long pixels = std::lround(sample->Width() * canvas->ScaleFactor());
    return static_cast<int>(std::clamp<long>(pixels, CardFacePainter::MIN_WIDTH, CardFacePainter::MAX_WIDTH));
}

void SkinPainter::UseFontText() {
    // Ranks in the program's own font, bold so that they read at a glance. The font library is
    // made now, before any painting thread asks for it.
    Engine::Scene& scene = GetScene();
    scene.Text();
    painter.SetTextPainter([&scene](std::string_view text, int pixelHeight, Engine::Color color) {
        return scene.Text().Render(text, pixelHeight, color, true);
    });
}

SkinPainter::Painted SkinPainter::PaintAll(const DefaultSkin& painter, int width, Engine::TaskRunner& tasks,
                                           const DefaultSkin::Later& later) {
    const CardFacePainter places(width);
    return {painter.Paint(width, tasks, later), places.PaintEmptyPlace(), places.PaintEmptyStock()};
}

void SkinPainter::PaintAhead() {
    const int width = WantedWidth();
    Engine::TaskRunner& tasks = GetScene().Tasks();
    if (SkinFolder || width <= 0 || ahead.Valid() || tasks.Helpers() == 0) {
        return; // without helpers, the pictures are painted when the painter wakes
    }
    UseFontText();
    ahead = tasks.Start([this, width, &tasks] {
        return PaintAll(painter, width, tasks,
                        [&tasks] { return tasks.SpareHelpers() == 0 || tasks.Hurried(); });
    });
    aheadWidth = width;
}

void SkinPainter::Awake() {
    if (!ahead.Valid()) {
        UseFontText(); // the painting ahead set it already and is using the painter
    }
    if (SkinFolder) {
        // Room for the window to grow to twice its width before a folder picture is enlarged.
        const int wanted = WantedWidth();
        painter.LoadFolder(*SkinFolder, DefaultSkin::PngLoader(),
                           wanted > 0 ? std::min(2 * wanted, CardFacePainter::MAX_WIDTH)
                                      : CardFacePainter::MAX_WIDTH);
    }
    Paint(WantedWidth());
    FollowWantedColours();
}

void SkinPainter::FollowWantedColours() {
    const SuitColours colours = WantedColours ? WantedColours() : SuitColours::Two;
    // Only once painted: the painting ahead may still be using the painter until then.
    if (colours != painter.Colours() && settle.PaintedWidth() > 0) {
        painter.SetSuitColours(colours);
        Paint(settle.PaintedWidth());
    }
}

void SkinPainter::Update() {
    FollowWantedColours();
    const int wanted = WantedWidth();
    if (wanted > 0 && settle.Due(wanted, 0, Time())) {
        Paint(wanted);
    }
    GetScene().RequestFrameAt(settle.DueAt());
}

void SkinPainter::Paint(int width) {
    width = std::clamp(width, CardFacePainter::MIN_WIDTH, CardFacePainter::MAX_WIDTH); // the painter's limits
    Painted painted;
    Engine::TaskRunner& tasks = GetScene().Tasks();
    const auto whenShown = [] { return true; };
    if (ahead.Valid()) {
        painted = ahead.Get();
        usedAhead = aheadWidth == width;
        if (!usedAhead) {
            painted = PaintAll(painter, width, tasks, whenShown); // the layout changed meanwhile
        }
    } else {
        painted = PaintAll(painter, width, tasks, whenShown);
    }
    PaintLater(painted);
    // Moved in, not copied: the pictures keep their identity and take the new pixels.
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        if (painted.Cards.Fronts[i]) {
            *fronts[i] = std::move(*painted.Cards.Fronts[i]);
        }
    }
    if (painted.Cards.Back) {
        *back = std::move(*painted.Cards.Back);
    }
    *emptyPlace = std::move(painted.EmptyPlace);
    *emptyStock = std::move(painted.EmptyStock);
    settle.Painted(width, 0);
    Platform::Log::Info("SkinPainter.Paint - Card pictures painted at a width of : " + std::to_string(width));
}

void SkinPainter::PaintLater(const Painted& painted) {
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        if (!painted.Cards.FrontPainted[i]) {
            continue;
        }
        // Weak: the piece may outlive this painter, and a later Paint gives the picture a new
        // painter, whose own piece then paints it.
        GetScene().Later(
            [picture = std::weak_ptr<const Engine::Picture>(fronts[i]),
             painter = std::weak_ptr<const Engine::Picture::Repaint>(painted.Cards.Fronts[i]->RepaintOf()),
             done = painted.Cards.FrontPainted[i]] {
                const std::shared_ptr<const Engine::Picture> front = picture.lock();
                if (front && !done->load() && front->Released() && front->RepaintOf() == painter.lock()) {
                    front->Pixels(); // painted now, kept until a renderer takes it
                }
            });
    }
}

} // namespace Content
