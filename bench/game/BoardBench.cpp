// Frame costs of the board: a redraw of every stack view, and a frame with a run of cards in flight.
// The board is a small one built here the way the scene lays it out (columns sized to their
// content, foundations and the draw pile on top, the moving-cards layer above).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controller/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "manager/GameManager.h"
#include "manager/ObjectPoolManager.h"
#include "manager/SkinManager.h"
#include "platform/Services.h"
#include "pool/ObjectPool.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/CardSizeGetter.h"
#include "view/CardTravelAnimation.h"
#include "view/CardView.h"
#include "view/DrawCardStackView.h"

namespace {

using namespace Engine;
using Quorvel::Controller::Card;
using Quorvel::Controller::Game;
using Quorvel::Manager::GameManager;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardModel;
using Quorvel::Model::CardValue;
using Quorvel::View::AceCardStackView;
using Quorvel::View::BotCardStackView;
using Quorvel::View::CardView;
using Quorvel::View::DrawCardStackView;

// Each reading is a constant, so code that asks the platform for the time sees none pass. Scene
// time is separate: Board gives the scene's own clock a fixed step, and the flights are timed in
// that step.
class FixedTicks final : public Platform::IClock {
public:
    std::int32_t TickCount() const override { return 123456; }
    std::int64_t UnixTimeSeconds() const override { return 1700000000; }
    double MonotonicSeconds() const override { return 0.0; }
};

// Drops each message, so that writing log text adds nothing to the measured times. Board hands out
// this object by address, which ties its lifetime to the service setting.
class NoLog final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

// Two-by-two pictures are enough because no renderer is created here: the benchmarks run frames
// and redraws without rasterising a card.
std::shared_ptr<const Quorvel::Data::CardData> Skin() {
    auto fronts = std::make_shared<Quorvel::Data::CardFrontsData>();
    // The loop runs to FIELD_COUNT so that every front has a picture object of its own and none is
    // left unset.
    for (std::size_t i = 0; i < Quorvel::Data::CardFrontsData::FIELD_COUNT; ++i) {
        *fronts->Field(i) = std::make_shared<const Picture>(2, 2, static_cast<std::uint32_t>(i));
    }
    auto skin = std::make_shared<Quorvel::Data::CardData>();
    skin->CardBack = std::make_shared<const Picture>(2, 2);
    skin->CardFronts = fronts;
    return skin;
}

// Builds one card under root and returns the view added to it. It serves both as the body of the
// pooled card template and, called directly, for the two fixed cards of each foundation.
CardView& BuildCard(SceneObject& root) {
    Scene& scene = root.GetScene();
    root.Transform().SetPivot({0.5f, 1.0f});
    auto picture = [&](const char* name) -> Image& {
        SceneObject& o = scene.CreateObject(name, &root);
        // Both anchors sit at half the width but span the full height, so a picture follows the
        // height of the card while its width is not taken from the parent.
        o.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        auto& image = o.AddComponent<Image>();
        image.SetRaycastTarget(false);
        return image;
    };
    Image& back = picture("Back");
    Image& front = picture("Front");
    SceneObject& buttonObject = scene.CreateObject("Button", &root);
    buttonObject.Transform().StretchToParent();
    buttonObject.AddComponent<Image>().SetTint(Color::Clear());
    auto& button = buttonObject.AddComponent<Button>();
    // Holds the cards that travel with this one. It covers the whole card, and its vertical layout
    // sets the size of the cards hung in it.
    SceneObject& carryObject = scene.CreateObject("Carry", &root);
    carryObject.Transform().StretchToParent();
    auto& carry = carryObject.AddComponent<VerticalLayoutGroup>();
    carry.SetChildControlWidth(true);
    carry.SetChildControlHeight(true);
    carry.SetChildForceExpandWidth(true);
    auto& element = root.AddComponent<LayoutElement>();
    auto& view = root.AddComponent<CardView>();
    // Each link points into the tree just built under this root, so every card made by a call is
    // wired to its own parts and shares none with another card.
    view.FrontImage = &front;
    view.BackImage = &back;
    view.AutoMoveButton = &button;
    view.RootTransform = &root.Transform();
    view.LayoutElement = &element;
    view.CardStackLayout = &carry;
    return view;
}

// The draw pile, its fan, the top band, the columns and the sample row all get their padding and
// spacing here. The sample row must keep the same values as the columns, or the width measured
// from it would no longer fit them.
HorizontalLayoutGroup& Row(SceneObject& o) {
    auto& row = o.AddComponent<HorizontalLayoutGroup>();
    row.SetPadding({10.0f, 10.0f, 0.0f, 0.0f});
    row.SetSpacing(10.0f);
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    return row;
}

// The log is declared before the scene and so is destroyed after it. The manager pointer belongs
// to the scene, and is usable only once the constructor has built the objects.
struct Board {
    NoLog log;
    Scene scene;
    GameManager* manager = nullptr;

    Board() {
        Platform::Services::SetLogSink(&log);
        Platform::Services::SetClock(std::make_shared<FixedTicks>());
        // Every Frame moves scene time on by the same sixtieth of a second however long it really
        // took, so a slow machine runs through the same animation steps as a fast one.
        scene.Clock().SetFixedStep(1.0 / 60.0);
        {
            // The inner block closes the build scope before the first Frame below, so the objects
            // are created and linked to each other before any frame runs.
            BuildScope scope(scene);
            auto cardTemplate =
                Template::Make<CardView>("CardView", [](SceneObject& root) { BuildCard(root); });
            scene.CreateObject("Skin").AddComponent<Quorvel::Manager::SkinManager>().DefaultSkin = Skin();
            SceneObject& pools = scene.CreateObject("Pools");
            auto& registry = pools.AddComponent<Quorvel::Manager::ObjectPoolManager>();
            auto& pool = scene.CreateObject("CardViewPool", &pools).AddComponent<ObjectPool>();
            pool.SetPoolableTemplate(cardTemplate);
            // Sixty instances cover a deck of 52 with eight to spare. The foundation cards are
            // built separately and do not come out of this reserve.
            pool.DefaultInstanceCount = 60;
            registry.SetObjectsPool({Ref<ObjectPool>(&pool)});

            SceneObject& canvasObject = scene.CreateObject("GameCanvas");
            auto& canvas = canvasObject.AddComponent<Canvas>();
            SceneObject& zone = scene.CreateObject("PlayZone", &canvasObject);
            zone.Transform().StretchToParent();
            // Created ahead of the stack views because the links run both ways: each view is given
            // this manager, and the manager is given each view.
            manager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
            manager->GameCanvas = &canvas;
            manager->PlayZone = &zone.Transform();

            SceneObject& top = scene.CreateObject("Top", &zone);
            top.Transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            top.Transform().SetPivot({0.5f, 1.0f});
            top.Transform().SetSizeDelta({0.0f, 240.0f});
            Row(top);
            SceneObject& pileObject = scene.CreateObject("DrawPile", &top);
            Row(pileObject);
            auto& pile = pileObject.AddComponent<DrawCardStackView>();
            SceneObject& stock = scene.CreateObject("Stock", &pileObject);
            pile.DrawCard = &stock.AddComponent<Image>();
            pile.DrawCardSize = &stock.AddComponent<LayoutElement>();
            SceneObject& empty = scene.CreateObject("StockEmpty", &pileObject);
            pile.DrawCardEmpty = &empty.AddComponent<Image>();
            pile.DrawCardSizeEmpty = &empty.AddComponent<LayoutElement>();
            SceneObject& fan = scene.CreateObject("Fan", &pileObject);
            pile.DrawnCardsLayout = &Row(fan);
            pile.DrawnCardRT = &fan.Transform();
            manager->DrawCardStackView = &pile;
            pile.Manager = manager;
            for (int i = 0; i < 4; ++i) {
                SceneObject& o = scene.CreateObject("Foundation", &top);
                o.Transform().SetPivot({0.5f, 1.0f});
                auto& foundation = o.AddComponent<AceCardStackView>();
                foundation.LayoutElement = &o.AddComponent<LayoutElement>();
                // The under card is made first, so it comes before CardView among the children of
                // the foundation.
                for (int k = 0; k < 2; ++k) {
                    SceneObject& c = scene.CreateObject(k == 0 ? "CardViewUnder" : "CardView", &o);
                    c.Transform().StretchToParent();
                    (k == 0 ? foundation.CardViewUnder : foundation.CardView) = &BuildCard(c);
                }
                manager->AceCardStackViews.emplace_back(&foundation);
                foundation.Manager = manager;
            }

            SceneObject& columns = scene.CreateObject("Columns", &zone);
            columns.Transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            columns.Transform().SetPivot({0.5f, 1.0f});
            columns.Transform().SetSizeDelta({0.0f, 1500.0f});
            // Top hangs from the upper edge and is 240 high, so starting 300 down leaves a gap of
            // 60 above the columns, which then reach down to 1800.
            columns.Transform().SetAnchoredPosition({0.0f, -300.0f});
            Row(columns);
            for (int i = 0; i < 7; ++i) {
                SceneObject& o = scene.CreateObject("Column", &columns);
                o.Transform().SetPivot({0.5f, 1.0f});
                auto& layout = o.AddComponent<VerticalLayoutGroup>();
                layout.SetChildControlWidth(true);
                layout.SetChildControlHeight(true);
                layout.SetChildForceExpandWidth(true);
                auto& element = o.AddComponent<LayoutElement>();
                // The column takes no share of spare width in its row, unlike the sample cells
                // below, which divide all of theirs.
                element.SetFlexibleWidth(0.0f);
                auto& column = o.AddComponent<BotCardStackView>();
                column.VerticalLayout = &layout;
                column.LayoutElement = &element;
                SceneObject& emptyCard = scene.CreateObject("EmptyCard", &o);
                emptyCard.AddComponent<Image>();
                column.EmptyCard = &emptyCard.AddComponent<LayoutElement>();
                SceneObject& aim = scene.CreateObject("AimingPoint", &o);
                // Left out of the vertical layout so that it takes no place among the cards. Its
                // anchors at the bottom centre make it follow the lower edge as the column grows.
                aim.AddComponent<LayoutElement>().SetIgnoreLayout(true);
                aim.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
                column.AimingPoint = &aim.Transform();
                manager->BotCardStackViews.emplace_back(&column);
                column.Manager = manager;
            }
            // A thin row that exists to be measured. Its seven equal cells share the width left
            // after the padding and the six gaps of 10, which gives the width of one column
            // whatever the columns hold.
            SceneObject& sampleRow = scene.CreateObject("SampleRow", &zone);
            sampleRow.Transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            sampleRow.Transform().SetSizeDelta({0.0f, 10.0f});
            Row(sampleRow).SetChildForceExpandWidth(true);
            SceneObject* sample = nullptr;
            for (int i = 0; i < 7; ++i) {
                SceneObject& cell = scene.CreateObject("Sample", &sampleRow);
                cell.AddComponent<LayoutElement>().SetFlexibleWidth(1.0f);
                // Keeps the first cell, since the seven are equally wide; the other six are there
                // to divide the row.
                sample = sample != nullptr ? sample : &cell;
            }
            auto& sizes = scene.CreateObject("Sizes").AddComponent<Quorvel::View::CardSizeGetter>();
            sizes.SampleForWidth = &sample->Transform();
            sizes.Manager = manager;
            // Made after PlayZone under the same canvas, so that cards in flight lie over the
            // columns and the top band.
            SceneObject& dragged = scene.CreateObject("DraggedCardRect", &canvasObject);
            dragged.Transform().StretchToParent();
            manager->DraggedCardRect = &dragged.Transform();
            SceneObject& locker = scene.CreateObject("Locker");
            manager->LockerCanvas = &locker.AddComponent<Canvas>();
            locker.SetActive(false);
        }
        // Start-up, and the pool's reserve.
        for (int i = 0; i < 80; ++i) {
            // Eighty frames are about 1.3 seconds of scene time. They run in the constructor so
            // that a benchmark does not pay for start-up in its first measured iterations.
            scene.Frame();
        }
    }
    // The body runs before the members are destroyed, so the services let go of the log's address
    // while the log still exists.
    ~Board() { Platform::Services::Reset(); }

    Game& game() { return *manager->Game(); }
    Card* card(CardValue value, CardColor color) { return game().Deck().GetCard(CardModel(value, color)); }
    // Moves the card onto column `column` (0-6), face up or down.
    void put(Card* c, int column, bool faceUp) {
        // A card has to leave its old stack before it joins another, or it would be listed in
        // both. A card that is in no stack skips this step.
        if (c->CardStack() != nullptr) {
            c->CardStack()->RemoveCard(c);
        }
        game().BotStacks()[static_cast<std::size_t>(column)]->AddCard(c);
        // Equal values mean the wrong side is showing: face down (true) when faceUp is true, or
        // face up (false) when faceUp is false. A card already lying the right way is left alone.
        if (c->IsFaceDown() == faceUp) {
            c->Flip();
        }
        // Cleared last, after the move and the possible flip, so the card keeps no mark of having
        // been turned. Only the game's stacks change here; the caller must redraw the views.
        c->WasFlip = false;
    }
};

// A mid-game board: a dozen draws and every automatic move the columns offer, twice over.
void PlayMidGame(Board& b) {
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 6; ++i) {
            b.manager->DrawCard();
        }
        b.manager->UpdateCardStackView();
        for (int c = 0; c < 7; ++c) {
            const auto& cards = b.game().BotStacks()[static_cast<std::size_t>(c)]->Cards();
            // An empty column has no last card to offer, and calling back() on it would be
            // undefined.
            if (!cards.empty()) {
                b.manager->AutoPlayCard(cards.back(), 0.0f);
                b.scene.Frame();
            }
        }
    }
    for (int i = 0; i < 10; ++i) {
        b.scene.Frame();
    }
}

// Times the redraw alone, with no Frame in the loop, so the layout and update work of a frame is
// not part of the result.
void BM_RedrawBoard(benchmark::State& state) {
    Board b;
    PlayMidGame(b);
    for (auto _ : state) {
        b.manager->UpdateCardStackView();
    }
    std::size_t cards = 0;
    // Counted after the timed loop, and over the columns only. Together with the number of moves
    // it tells which board was measured, so two results can be compared only when these counters
    // agree.
    for (const auto* column : b.game().BotStacks()) {
        cards += column->Cards().size();
    }
    state.counters["column_cards"] = static_cast<double>(cards);
    state.counters["moves"] = static_cast<double>(b.game().PlayerMoves().size());
}
BENCHMARK(BM_RedrawBoard)->Unit(benchmark::kMicrosecond);

void BM_FlightFrame(benchmark::State& state) {
    Board b;
    // A face-up run of five, King of Hearts to Nine of Hearts, flies to the empty first column.
    Game& game = b.game();
    // The loop walks a copy of the list because put takes each card out of the very stack being
    // read. Moving them all to the last column leaves the first one empty for the king.
    for (Card* c : std::vector<Card*>(game.BotStacks()[0]->Cards())) {
        b.put(c, 6, false);
    }
    // Listed from the king down because each card is put on top of the one before it, in falling
    // values and alternating colours.
    const std::pair<CardValue, CardColor> run[] = {{CardValue::King, CardColor::Heart},
                                                   {CardValue::Queen, CardColor::Spades},
                                                   {CardValue::Jack, CardColor::Heart},
                                                   {CardValue::Ten, CardColor::Spades},
                                                   {CardValue::Nine, CardColor::Heart}};
    // Goes in before the run, so the king rests on a face-down card and not on the base of the
    // column.
    b.put(b.card(CardValue::Two, CardColor::Club), 3, false);
    for (const auto& [value, color] : run) {
        b.put(b.card(value, color), 3, true);
    }
    // put changed the stacks but not the views, so they are redrawn and given a frame before the
    // king's view is looked up.
    b.manager->UpdateCardStackView();
    b.scene.Frame();
    Card* king = b.card(CardValue::King, CardColor::Heart);
    const float step = b.scene.Clock().DeltaTime();
    int flights = 0;
    // Includes the first frame after the move, so the timed loop starts with the flight already
    // under way.
    auto launch = [&] {
        ++flights;
        b.manager->AutoPlayCard(king);
        b.scene.Frame();
    };
    launch();
    for (auto _ : state) {
        // Looked up afresh in each iteration, since the landing branch redraws the board and the
        // card views come from a pool.
        CardView* view = b.manager->GetCardView(king);
        auto* flight =
            view != nullptr ? view->Object().GetComponent<Quorvel::View::CardTravelAnimation>() : nullptr;
        // Stops one step short of the end. With a Duration of 0.5 and a step of 1/60, the test
        // first holds after 29 frames, at about 0.483, so the frame that would land the run is not
        // timed.
        if (flight == nullptr || flight->TimeStarted() + step >= flight->Duration) {
            // Landing (the move and a redraw) is not a frame in flight: it and the return of the
            // run to its column are left out.
            state.PauseTiming();
            // At most one step of the flight is left here, so three frames carry it past its end
            // before the move is undone.
            for (int i = 0; i < 3; ++i) {
                b.scene.Frame();
            }
            // Brings the run back to its column and empties the first one again, so each launch
            // starts from the same position. The redraw and the frame repeat the preparation made
            // before the first launch.
            game.UndoMove();
            b.manager->UpdateCardStackView();
            b.scene.Frame();
            launch();
            state.ResumeTiming();
            continue;
        }
        b.scene.Frame();
    }
    // About one flight every 29 frames: the run is in the air in every measured frame.
    state.counters["frames_per_flight"] =
        static_cast<double>(state.iterations()) / static_cast<double>(std::max(flights, 1));
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond);

} // namespace
