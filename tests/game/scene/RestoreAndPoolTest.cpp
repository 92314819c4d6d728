// A second scene on the same store finds the game as it was; a column that grows and shrinks
// takes its card views from the pool and gives them back; nothing blank shows while it starts.

#include "game/scene/SceneTestSupport.h"

#include "pool/ObjectPool.h"
#include "view/BotCardStackView.h"
#include "view/DrawCardStackView.h"

namespace SceneTest {
namespace {

class RestoreAndPoolTest : public SceneFixture {};

TEST_F(RestoreAndPoolTest, ANewSceneOnTheSameStoreRestoresTheBoardAndUndoGoesOn) {
    SaveBoard({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "#9D AS"}, {}, ""});
    BuildScene();
    Tap(Centre(parts.Layout.Pile.DrawCard->Transform()));
    const std::string drawn = Describe(CurrentGame());
    Drag(GrabPoint(*ViewOf("7D")), Centre(parts.Views.Columns[3]->RT()));
    Tap("AS");
    Frames(FLIGHT_FRAMES);
    const std::string played = Describe(CurrentGame());
    ASSERT_EQ(CurrentGame().PlayerMoves().size(), 3u);

    DropScene();
    BuildScene();
    EXPECT_EQ(Describe(CurrentGame()), played);
    // The views show the restored game.
    EXPECT_EQ(parts.Views.Columns[3]->CardViewsList().size(), 3u);
    ASSERT_NE(ViewOf("AS"), nullptr);
    EXPECT_EQ(ViewOf("AS")->CurrentCardStackView(), parts.Views.Foundations[0].Get());

    PressKey(Engine::Key::Escape);
    EXPECT_EQ(ColumnText(7), "#9D AS");
    EXPECT_EQ(FoundationText(0), "");
    PressKey(Engine::Key::Escape);
    EXPECT_EQ(Describe(CurrentGame()), drawn);
}

TEST_F(RestoreAndPoolTest, AColumnGrowingAndShrinkingReusesPooledViews) {
    SaveBoard({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "JS"}, {}, ""});
    BuildScene();
    ObjectPool& pool = *parts.Pools.CardViews;
    Frames(90); // the pool fills its reserve one clone per frame
    const std::size_t instances = pool.IdleCount() + pool.InUseCount();
    const std::size_t objects = scene->ObjectCount();
    ASSERT_GE(instances, static_cast<std::size_t>(Content::SceneValues::CARD_VIEW_POOL_SIZE));

    for (int round = 0; round < 3; ++round) {
        Drag(GrabPoint(*ViewOf("7D")), Centre(parts.Views.Columns[3]->RT()));
        ASSERT_EQ(ColumnText(4), "8S 7D 6C");
        const auto& grown = parts.Views.Columns[3]->CardViewsList();
        ASSERT_EQ(grown.size(), 3u);
        for (const auto& view : grown) {
            EXPECT_EQ(view->GetObjectPool().Get(), &pool);
        }
        const CardView* first = grown[0].Get();
        PressKey(Engine::Key::Escape);
        ASSERT_EQ(ColumnText(4), "8S");
        // Shrinking keeps the first view and gives the others back.
        const auto& shrunk = parts.Views.Columns[3]->CardViewsList();
        ASSERT_EQ(shrunk.size(), 1u);
        EXPECT_EQ(shrunk[0].Get(), first);
        EXPECT_EQ(pool.IdleCount() + pool.InUseCount(), instances);
    }
    Frames(5);
    EXPECT_EQ(pool.IdleCount() + pool.InUseCount(), instances);
    EXPECT_EQ(scene->ObjectCount(), objects);
}

TEST_F(RestoreAndPoolTest, TheFanShowsNoBlankCardWhileTheBoardStarts) {
    struct Case {
        const char* Name;
        bool Saved;
    };
    for (const Case& c : {Case{"a first game", false}, Case{"a restored game", true}}) {
        SCOPED_TRACE(c.Name);
        if (c.Saved) {
            SaveBoard({{"KC", "QD", "JC", "10D", "9C", "8D", "7C"}, {}, "2S 10S JS"});
        }
        int frames = 0;
        // A view with no card has no pictures, which draw as plain white rectangles.
        BuildScene({}, [&] {
            ++frames;
            for (const auto& ref : parts.Views.DrawPile->DrawnCards) {
                if (ref && ref->Object().ActiveInHierarchy()) {
                    EXPECT_NE(ref->Card(), nullptr) << "frame " << frames;
                }
            }
        });
        EXPECT_GT(frames, 3);
        const std::size_t drawn = CurrentGame().DrawStack()->DrawnCards().size();
        std::size_t shown = 0;
        for (const auto& ref : parts.Views.DrawPile->DrawnCards) {
            shown += ref->Object().ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, std::min<std::size_t>(drawn, 3));
    }
}

} // namespace
} // namespace SceneTest
