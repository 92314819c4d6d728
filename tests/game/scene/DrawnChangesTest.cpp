// The window's renderer keeps what it drew and draws again only where quads changed: after moves,
// drags, a resize, new card pictures and through every win animation the result must be the very
// picture a full redraw gives, and a board where nothing changed draws nothing. The rectangles the
// renderer fills itself (instead of SDL) leave that picture within a level of what SDL alone draws.
// A window given only the places the renderer reports changed shows that picture too.

#include "game/scene/SceneTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "controller/PlayerProfile.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/Picture.h"
#include "engine/render/SceneRenderer.h"
#include "manager/GameManager.h"
#include "manager/SkinManager.h"
#include "manager/WinAnimationManager.h"

namespace SceneTest {
namespace {

class DrawnChangesTest : public SceneFixture {
protected:
    // Draws every frame as the window does; counts the frames that drew something.
    void DrawEveryFrame() {
        AfterEachFrame = [this] {
            if (kept.RenderChanges(*scene)) {
                ++framesDrawn;
                Present();
            }
        };
    }

    // Hands the frame to `shown` as the window does: only the changed places, or the whole frame
    // when the renderer drew it whole.
    void Present() {
        const Engine::Picture drawn = target.Capture();
        const std::vector<Engine::PixelRect>* areas = kept.ChangedAreas();
        if (areas == nullptr || shown.Width() != drawn.Width() || shown.Height() != drawn.Height()) {
            shown = drawn;
            return;
        }
        for (const Engine::PixelRect& area : *areas) {
            for (int y = area.Y; y < area.Y + area.Height; ++y) {
                for (int x = area.X; x < area.X + area.Width; ++x) {
                    shown.At(x, y) = drawn.At(x, y);
                }
            }
        }
    }

    // The kept picture against a full redraw of the same scene.
    void ExpectSameAsFullRedraw(const char* after) {
        Engine::HeadlessBackend fresh(WIDTH, HEIGHT);
        ASSERT_TRUE(fresh.Ok());
        Engine::SceneRenderer full(fresh.Renderer());
        full.Render(*scene);
        const Engine::Picture expected = fresh.Capture();
        const Engine::Picture actual = target.Capture();
        ASSERT_EQ(actual.Width(), expected.Width());
        ASSERT_EQ(actual.Height(), expected.Height());
        int different = 0;
        std::optional<std::pair<int, int>> first;
        for (int y = 0; y < expected.Height(); ++y) {
            for (int x = 0; x < expected.Width(); ++x) {
                if (actual.At(x, y) != expected.At(x, y)) {
                    ++different;
                    if (!first) {
                        first = {x, y};
                    }
                }
            }
        }
        EXPECT_EQ(different, 0) << "after " << after << ", first at " << (first ? first->first : -1) << ","
                                << (first ? first->second : -1);
        int stale = 0;
        for (int y = 0; y < actual.Height() && shown.Height() == actual.Height(); ++y) {
            for (int x = 0; x < actual.Width() && shown.Width() == actual.Width(); ++x) {
                stale += shown.At(x, y) != actual.At(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(shown.Width(), actual.Width());
        EXPECT_EQ(stale, 0) << "pixels a window given only the changed places shows wrong, after " << after;

        Engine::HeadlessBackend bySdl(WIDTH, HEIGHT);
        ASSERT_TRUE(bySdl.Ok());
        Engine::SceneRenderer sdlOnly(bySdl.Renderer());
        sdlOnly.SetOwnSpans(false);
        sdlOnly.Render(*scene);
        const Engine::Picture sdls = bySdl.Capture();
        int largest = 0;
        for (int y = 0; y < sdls.Height(); ++y) {
            for (int x = 0; x < sdls.Width(); ++x) {
                const std::uint32_t p = sdls.At(x, y);
                const std::uint32_t q = actual.At(x, y);
                for (int shift : {0, 8, 16}) {
                    largest = std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xFFu) -
                                                         static_cast<int>((q >> shift) & 0xFFu)));
                }
            }
        }
        EXPECT_LE(largest, 1) << "against SDL alone, after " << after;
    }

    // A board with cards face down and up in every column, drawn as the window draws it.
    void BuildDrawnBoard() {
        SaveBoard({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "#9D AS"}, {}, ""});
        BuildScene();
        DrawEveryFrame();
    }

    Engine::HeadlessBackend target{WIDTH, HEIGHT};
    Engine::SceneRenderer kept{target.Renderer()};
    int framesDrawn = 0;
    Engine::Picture shown; // what the window shows
};

TEST_F(DrawnChangesTest, DrawingOnlyTheChangesGivesTheFullPicture) {
    ASSERT_TRUE(target.Ok());
    BuildDrawnBoard();
    Frames(2);
    ExpectSameAsFullRedraw("the start");

    Frames(30);
    framesDrawn = 0;
    Frames(10);
    EXPECT_EQ(framesDrawn, 0) << "a still board draws nothing";

    Tap(Centre(parts.Layout.Pile.DrawCard->Transform()));
    Frames(FLIGHT_FRAMES);
    ExpectSameAsFullRedraw("a draw");
    Tap("AS");
    Frames(3);
    ExpectSameAsFullRedraw("a card in flight");
    Frames(FLIGHT_FRAMES);
    ExpectSameAsFullRedraw("a flight to the foundation");

    const Engine::Vector2 from = GrabPoint(*ViewOf("7D"));
    scene->GetInput().PushPointerDown(from);
    Step();
    scene->GetInput().PushPointerMove(from + Engine::Vector2(-60.0f, -200.0f));
    Step();
    scene->GetInput().PushPointerMove(from + Engine::Vector2(-120.0f, -300.0f));
    Step();
    ExpectSameAsFullRedraw("a drag under way");
    scene->GetInput().PushPointerUp(Centre(parts.Views.Columns[3]->RT()));
    Step();
    Frames(FLIGHT_FRAMES);
    ExpectSameAsFullRedraw("a drop");

    Tap(Centre(parts.Layout.Collection.Button->Transform()));
    Frames(30);
    ExpectSameAsFullRedraw("the collection menu");
    Tap(Centre(parts.Menus.SelectionClose->Transform()));
    Frames(30);
    Tap(Centre(parts.Layout.Sound.Button->Transform()));
    Frames(30);
    ExpectSameAsFullRedraw("the sound menu");
    Tap(Centre(parts.Menus.SoundClose->Transform()));
    Frames(30);
    ExpectSameAsFullRedraw("the menus closed");

    scene->GetScreen().SetSize(WIDTH - 60, HEIGHT - 100);
    Frames(30);
    ExpectSameAsFullRedraw("a resize");

    const auto& skin = Quorvel::Manager::SkinManager::Instance()->GetCurrentCardData();
    ASSERT_TRUE(skin && skin->CardBack);
    auto& back = const_cast<Engine::Picture&>(*skin->CardBack);
    back.Fill(0, 0, back.Width(), back.Height() / 2, 0xFF2020C0u);
    back.Touch();
    Frames(1);
    ExpectSameAsFullRedraw("new card pictures");
}

// The win animations turn, scale and tilt cards and draw trails over the whole board: each is
// compared with a full redraw as it plays.
TEST_F(DrawnChangesTest, EveryWinAnimationDrawnByItsChangesGivesTheFullPicture) {
    ASSERT_TRUE(target.Ok());
    BuildDrawnBoard();
    Frames(30);
    auto* celebration = Quorvel::Manager::WinAnimationManager::Instance();
    Quorvel::Controller::PlayerProfile& profile = *Quorvel::Manager::GameManager::Instance()->PlayerProfile();
    ASSERT_NE(celebration, nullptr);
    for (int index = 0; index < celebration->AnimationCount(); ++index) {
        SCOPED_TRACE(celebration->AnimationTemplates[static_cast<std::size_t>(index)]->Name());
        profile.UnlockedAnimationsIndex.clear();
        for (int i = 0; i < celebration->AnimationCount(); ++i) {
            profile.UnlockedAnimationsIndex.push_back(i);
        }
        profile.PlayRandomAnimations = false;
        profile.SelectedAnimation = index;
        celebration->ShowWinCanvas();
        for (int check = 0; check < 8; ++check) {
            Frames(40);
            ExpectSameAsFullRedraw(("frame " + std::to_string(40 * (check + 1))).c_str());
        }
        celebration->HideWinPopup();
        Frames(5);
        ExpectSameAsFullRedraw("the celebration closed");
    }
}

} // namespace
} // namespace SceneTest
