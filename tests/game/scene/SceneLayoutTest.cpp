// Where the board's parts land for windows of several shapes and safe areas, and the pictures
// painted for the window's pixels.

#include "game/scene/SceneTestSupport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "content/skin/DefaultSkin.h"
#include "engine/core/TaskRunner.h"
#include "engine/render/PictureFile.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "manager/SkinManager.h"
#include "ui/MenuUI.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/DrawCardStackView.h"

namespace SceneTest {
namespace {

Engine::Rect ScreenRect(const Engine::RectTransform& rect) {
    Engine::Vector2 corners[4];
    rect.GetWorldCorners(corners);
    return {corners[0].X, corners[0].Y, corners[2].X - corners[0].X, corners[2].Y - corners[0].Y};
}

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    const float slack = 0.5f;
    return inner.XMin() >= outer.XMin() - slack && inner.XMax() <= outer.XMax() + slack &&
           inner.YMin() >= outer.YMin() - slack && inner.YMax() <= outer.YMax() + slack;
}

class SceneLayoutTest : public SceneFixture {
protected:
    void BuildAt(int width, int height, std::optional<Engine::Rect> safeArea) {
        DropScene();
        scene = std::make_unique<Engine::Scene>();
        scene->Clock().SetFixedStep(STEP);
        scene->GetScreen().SetSize(width, height);
        scene->GetScreen().SetSafeAreaOverride(safeArea);
        // Built as the host builds it: with helpers, which end before the first frame.
        Engine::TaskRunner tasks(2);
        scene->SetTasks(&tasks);
        {
            Engine::BuildScope scope(*scene);
            parts = Content::BoardScene::Build(*scene);
        }
        tasks.Finish();
        scene->SetTasks(nullptr);
        Frames(12);
        ASSERT_TRUE(Manager().StartupDone());
    }
};

// A full tableau column: six cards face down and a run from the King to the Ace.
const Board LONG_COLUMN = {
    {"#2C #3C #4C #5C #6C #7C KH QS JH 10S 9H 8S 7H 6S 5H 4S 3H 2S AH", "", "", "", "", "", ""}, {}, ""};

TEST_F(SceneLayoutTest, TheBoardFitsTheSafeAreaOfEveryWindowShape) {
    struct Case {
        const char* Name;
        int Width;
        int Height;
        std::optional<Engine::Rect> SafeArea;
    };
    const Case cases[] = {
        {"the portrait reference", 540, 960, std::nullopt},
        {"a narrow phone", 360, 640, std::nullopt},
        {"a tall phone with a cut-out", 1080, 2400, Engine::Rect{0, 0, 1080, 2300}},
        {"a wide window", 1200, 700, std::nullopt},
        {"side bars", 800, 1400, Engine::Rect{60, 40, 680, 1300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SaveBoard(LONG_COLUMN);
        BuildAt(c.Width, c.Height, c.SafeArea);
        const Engine::Rect safe = scene->GetScreen().SafeArea();
        const float scale = parts.Layout.BoardCanvas->ScaleFactor();
        const Engine::Vector2 card = Manager().CardSize();
        EXPECT_NEAR(card.X, parts.Layout.CardSample->Width(), 0.01f);
        EXPECT_NEAR(card.Y, card.X * 1.596f, 0.01f);

        // Columns side by side, a card wide, the board centred in the safe area.
        float previousRight = safe.XMin() - 1.0f;
        for (const auto& column : parts.Views.Columns) {
            const Engine::Rect r = ScreenRect(column->RT());
            EXPECT_TRUE(Inside(r, safe));
            EXPECT_NEAR(r.Width, card.X * scale, 0.5f);
            EXPECT_GT(r.XMin(), previousRight);
            previousRight = r.XMax();
        }
        const Engine::Rect first = ScreenRect(parts.Views.Columns[0]->RT());
        EXPECT_NEAR(first.XMin() - safe.XMin(), safe.XMax() - previousRight, 1.0f);

        // Foundations and the stock above the columns, inside the safe area, a card in size.
        const float columnsTop = first.YMax();
        for (const auto& foundation : parts.Views.Foundations) {
            const Engine::Rect r = ScreenRect(foundation->RT());
            EXPECT_TRUE(Inside(r, safe));
            EXPECT_GT(r.YMin(), columnsTop);
            EXPECT_NEAR(r.Height, card.Y * scale, 0.5f);
        }
        const Engine::Rect stock = ScreenRect(parts.Layout.Pile.DrawCard->Transform());
        EXPECT_TRUE(Inside(stock, safe));
        EXPECT_NEAR(stock.XMax(), previousRight, 1.0f);

        // The bar's five buttons side by side at the bottom, and the longest column clear of them.
        float barRight = safe.XMin() - 1.0f;
        for (const auto* button : {&parts.Layout.NewGame, &parts.Layout.Undo, &parts.Layout.Hint,
                                   &parts.Layout.Collection, &parts.Layout.Sound}) {
            const Engine::Rect r = ScreenRect(button->Button->Transform());
            EXPECT_TRUE(Inside(r, safe));
            EXPECT_GT(r.XMin(), barRight);
            barRight = r.XMax();
            const auto& views = parts.Views.Columns[0]->CardViewsList();
            ASSERT_EQ(views.size(), 19u);
            EXPECT_GT(ScreenRect(views.back()->CardRect()).YMin(), r.YMax());
        }

        // Each menu's panel inside the safe area once it is open (the safe area is fitted a frame
        // after start).
        for (Quorvel::UI::MenuUI* menu : {static_cast<Quorvel::UI::MenuUI*>(parts.Menus.Selection.Get()),
                                          static_cast<Quorvel::UI::MenuUI*>(parts.Menus.Sound.Get())}) {
            menu->OpenMenu();
            Frames(1);
            EXPECT_TRUE(Inside(ScreenRect(menu->Transform()), safe));
            menu->CloseMenu();
        }

        // Pictures painted at the card's size in pixels.
        EXPECT_NEAR(parts.Skin->PaintedWidth(), card.X * scale, 1.0f);
        EXPECT_EQ(parts.Managers.Skin->DefaultSkin->CardBack->Width(), parts.Skin->PaintedWidth());
    }
}

// The card pictures are painted while the scene is put together, at the width the board is then
// fitted to: waking up takes them, and they are the ones painting at waking would give.
TEST_F(SceneLayoutTest, TheCardPicturesPaintedAheadAreTakenAndAreThoseOfTheWindow) {
    Engine::TextRasterizer text;
    const Content::DefaultSkin painter(Content::DefaultSkin::FontText(text));
    struct Case {
        int Width, Height;
        std::optional<Engine::Rect> SafeArea;
    };
    for (const Case& c : {Case{540, 960, std::nullopt}, Case{1080, 1920, std::nullopt},
                          Case{700, 700, std::nullopt}, Case{1080, 1920, Engine::Rect{60, 0, 960, 1800}}}) {
        BuildAt(c.Width, c.Height, c.SafeArea);
        EXPECT_TRUE(parts.Skin->UsedPaintedAhead()) << c.Width << "x" << c.Height;
        EXPECT_EQ(parts.Skin->PaintedWidth(), parts.Skin->WantedWidth()) << c.Width << "x" << c.Height;
        const Quorvel::Data::CardData expected = painter.Build(parts.Skin->PaintedWidth());
        const auto& shown = *parts.Skin->Skin()->CardFronts;
        for (const auto& [got, want] : {std::pair{shown.Heart_1, expected.CardFronts->Heart_1},
                                        std::pair{shown.Spades_King, expected.CardFronts->Spades_King}}) {
            ASSERT_EQ(got->Width(), want->Width());
            ASSERT_EQ(got->Height(), want->Height());
            EXPECT_TRUE(
                std::equal(got->Pixels(), got->Pixels() + got->Width() * got->Height(), want->Pixels()))
                << c.Width << "x" << c.Height;
        }
    }
}

TEST_F(SceneLayoutTest, AResizedWindowGetsItsPicturesPaintedAgainOnceItHoldsStill) {
    SaveBoard(LONG_COLUMN);
    BuildAt(540, 960, std::nullopt);
    const std::shared_ptr<const Engine::Picture> back = parts.Managers.Skin->DefaultSkin->CardBack;
    const int before = parts.Skin->PaintedWidth();
    const int paints = parts.Skin->PaintCount();
    const Engine::Vector2 cardSize = Manager().CardSize();

    // Dragging a window edge: a new size every frame paints nothing.
    for (int width = 560; width <= 800; width += 20) {
        scene->GetScreen().SetSize(width, width * 16 / 9);
        Frames(1);
    }
    EXPECT_EQ(parts.Skin->PaintCount(), paints);
    scene->GetScreen().SetSize(1080, 1920);
    Frames(20);
    EXPECT_EQ(parts.Skin->PaintCount(), paints + 1);
    EXPECT_NEAR(parts.Skin->PaintedWidth(), 2 * before, 1);
    // The same picture, new pixels: every view that shows it follows.
    EXPECT_EQ(parts.Managers.Skin->DefaultSkin->CardBack, back);
    EXPECT_EQ(back->Width(), parts.Skin->PaintedWidth());
    EXPECT_EQ(parts.Felt->PaintedWidth(), 1080);
    EXPECT_EQ(parts.Felt->PaintedHeight(), 1920);
    // The board keeps its size in canvas units.
    EXPECT_EQ(Manager().CardSize(), cardSize);
    EXPECT_NEAR(ScreenRect(parts.Views.Columns[0]->RT()).Width, 2.0f * before, 1.0f);
}

TEST_F(SceneLayoutTest, ASkinFolderReplacesThePicturesItHolds) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavorine-skin-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::Picture red(40, 64, Engine::Picture::Pack(220, 20, 20));
    ASSERT_TRUE(Engine::PictureFile::Save(red, (folder / "Heart_1.png").string()));
    std::ofstream(folder / "CardBack.png") << "not a picture";

    SaveBoard({{"#5C AH", "KS", "QH", "JC", "10D", "9S", "8H"}, {}, ""});
    DropScene();
    scene = std::make_unique<Engine::Scene>();
    scene->Clock().SetFixedStep(STEP);
    scene->GetScreen().SetSize(WIDTH, HEIGHT);
    {
        Engine::BuildScope scope(*scene);
        Content::BoardSceneOptions options;
        options.SkinFolder = folder;
        parts = Content::BoardScene::Build(*scene, options);
    }
    Frames(12);
    std::filesystem::remove_all(folder);

    const auto& skin = *parts.Managers.Skin->DefaultSkin;
    // Drawn at the card's size, like the painted pictures.
    EXPECT_EQ(skin.CardFronts->Heart_1->Width(), parts.Skin->PaintedWidth());
    EXPECT_EQ(skin.CardFronts->Heart_1->At(20, 30), Engine::Picture::Pack(220, 20, 20));
    // The unreadable back and the missing fronts are painted, each with a warning.
    EXPECT_EQ(skin.CardBack->Width(), parts.Skin->PaintedWidth());
    EXPECT_EQ(skin.CardFronts->Spades_King->Width(), parts.Skin->PaintedWidth());
    EXPECT_TRUE(log.Contains("Unreadable picture, using the generated one : CardBack"));
    EXPECT_TRUE(log.Contains("Missing picture, using the generated one : Spades_King"));
    // The tableau shows the folder's Ace.
    ASSERT_NE(ViewOf("AH"), nullptr);
    EXPECT_EQ(ViewOf("AH")->FrontImage->GetPicture(), skin.CardFronts->Heart_1);
}

} // namespace
} // namespace SceneTest
