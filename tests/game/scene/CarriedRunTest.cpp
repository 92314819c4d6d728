// A run that flies or is held keeps its fan: every card hangs at the drag spacing below the card
// above it, at full height, on every frame until it is put down.

#include "game/scene/SceneTestSupport.h"

#include "content/SceneValues.h"
#include "engine/ui/Canvas.h"
#include "view/CardTravelAnimation.h"

namespace SceneTest {
namespace {

class CarriedRunTest : public SceneFixture {
protected:
    struct Edges {
        float Top;
        float Height;
    };
    static Edges EdgesOf(CardView& view) {
        Engine::Vector2 corners[4];
        view.CardRect().GetWorldCorners(corners);
        return {corners[1].Y, corners[1].Y - corners[0].Y};
    }

    // Each card of the run hangs one spacing below the one before it, as tall as the first. The
    // spacing is in card units: a held run is lifted (scaled) as a whole.
    void ExpectFanned(const std::vector<std::string>& run, const std::string& when) {
        const Edges first = EdgesOf(*ViewOf(run[0]));
        const float spacing = static_cast<float>(Content::SceneValues::SPACING_WHEN_DRAGGING) * first.Height /
                              Manager().CardSize().Y;
        for (std::size_t i = 1; i < run.size(); ++i) {
            const Edges above = EdgesOf(*ViewOf(run[i - 1]));
            const Edges card = EdgesOf(*ViewOf(run[i]));
            EXPECT_NEAR(above.Top - card.Top, spacing, 0.5f) << run[i] << " " << when;
            EXPECT_NEAR(card.Height, first.Height, 0.5f) << run[i] << " " << when;
        }
    }

    const std::vector<std::string> run{"6D", "5C", "4H", "3S"};
};

TEST_F(CarriedRunTest, AFlyingRunKeepsItsFanOnEveryFrame) {
    SaveBoard({{"#2C 7S", "#4D 6D 5C 4H 3S", "KD", "QS", "JD", "#3D 9H", "#4C 8S"}, {}, ""});
    BuildScene();
    Tap("6D");
    CardView* leader = ViewOf("6D");
    ASSERT_NE(leader->Object().GetComponent<Quorvel::View::CardTravelAnimation>(), nullptr);
    int frames = 0;
    while (leader->Object().GetComponent<Quorvel::View::CardTravelAnimation>() != nullptr && frames < 60) {
        ExpectFanned(run, "in flight, frame " + std::to_string(frames));
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 5);
    EXPECT_EQ(ColumnText(1), "#2C 7S 6D 5C 4H 3S");
    ExpectFanned(run, "landed");
}

TEST_F(CarriedRunTest, AHeldRunKeepsItsFanWhileItFollowsThePointer) {
    SaveBoard({{"#2C 7S", "#4D 6D 5C 4H 3S", "KD", "QS", "JD", "#3D 9H", "#4C 8S"}, {}, ""});
    BuildScene();
    const Engine::Vector2 from = GrabPoint(*ViewOf("6D"));
    const Engine::Vector2 to = from + Engine::Vector2{120.0f, -200.0f};
    scene->GetInput().PushPointerDown(from);
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
        scene->GetInput().PushPointerMove(Engine::Vector2::Lerp(from, to, i / 8.0f));
        Frames(1);
        ExpectFanned(run, "held, step " + std::to_string(i));
    }
    ASSERT_TRUE(ViewOf("6D")->IsDragged());
    scene->GetInput().PushPointerUp(to);
    Frames(1);
    EXPECT_EQ(ColumnText(2), "#4D 6D 5C 4H 3S");
}

} // namespace
} // namespace SceneTest
