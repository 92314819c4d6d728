/*
 * Builds a complete, playable board in code, so that view tests can run it frame by frame without
 * a screen. The constructor installs the platform services, fixes the time step and screen size,
 * and then creates the scene objects and wires their references by hand. A test next calls
 * StartUp, which runs frames until the manager has its game, and may then call Arrange to replace
 * the deal with cards of its choice. The pointer helpers queue input and run a frame, because
 * input takes effect only when the scene advances.
 */
#include "game/view/TestBoard.h"

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "platform/Services.h"

namespace ViewTest {

using namespace Engine;
using Quorvel::Data::CardData;
using Quorvel::Data::CardFrontsData;

namespace {

constexpr float COLUMNS_TOP = 300.0f;

// A distinct 2 x 2 picture per field, so that tests can tell the fronts apart.
std::shared_ptr<const CardData> MakeSkin() {
    auto fronts = std::make_shared<CardFrontsData>();
    fronts->cardsFrontsId = "TestFronts";
    // The fill value is the field index plus one: field 0 gets 1, field 1 gets 2, and so on, so no
    // two fronts are alike.
    for (std::size_t i = 0; i < CardFrontsData::FIELD_COUNT; ++i) {
        *fronts->Field(i) = std::make_shared<const Picture>(2, 2, static_cast<std::uint32_t>(i + 1));
    }
    auto skin = std::make_shared<CardData>();
    skin->CardDataId = "TestSkin";
    skin->CardBack = std::make_shared<const Picture>(2, 2, 0xff00ff00u);
    skin->CardFronts = fronts;
    return skin;
}

SceneObject& MakeRect(Scene& scene, SceneObject& parent, const char* name) {
    return scene.CreateObject(name, &parent);
}

// A card view as the board's template builds it: pivot at the top centre, the two pictures
// stretched vertically and centred horizontally (their widths turn the card), a clear button over
// the card, and the carry container over the whole card.
CardView& BuildCardView(SceneObject& root) {
    Scene& scene = root.GetScene();
    RectTransform& rect = root.Transform();
    // With the pivot on the top edge, a card's position is the middle of that edge. GrabPoint
    // relies on this.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({140.0f, 223.0f});
    auto makePicture = [&](const char* name) -> Image& {
        SceneObject& o = MakeRect(scene, root, name);
        // The anchors meet at 0.5 across and span 0 to 1 upwards, so the size below means a fixed
        // width of 140 and a height equal to the parent's.
        o.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        o.Transform().SetSizeDelta({140.0f, 0.0f});
        auto& image = o.AddComponent<Image>();
        // The pictures must not catch the pointer; that is left to the button above them.
        image.SetRaycastTarget(false);
        return image;
    };
    Image& back = makePicture("Back");
    Image& front = makePicture("Front");
    SceneObject& buttonObject = MakeRect(scene, root, "Button");
    buttonObject.Transform().StretchToParent();
    // The button needs a graphic to be hit, and the clear tint lets the pictures show through it.
    buttonObject.AddComponent<Image>().SetTint(Color::Clear());
    auto& button = buttonObject.AddComponent<Button>();
    // Created last, so that carried cards are drawn over this card. It has no graphic of its own
    // and does not block the button.
    SceneObject& carryObject = MakeRect(scene, root, "Carry");
    carryObject.Transform().StretchToParent();
    auto& carry = carryObject.AddComponent<VerticalLayoutGroup>();
    carry.SetChildControlWidth(true);
    carry.SetChildControlHeight(true);
    carry.SetChildForceExpandWidth(true);
    auto& element = root.AddComponent<LayoutElement>();
    auto& view = root.AddComponent<CardView>();
    // The view finds none of its parts by itself here. Whoever adds a part to the card must also
    // set its reference in this block.
    view.FrontImage = &front;
    view.BackImage = &back;
    view.AutoMoveButton = &button;
    view.RootTransform = &rect;
    view.LayoutElement = &element;
    view.CardStackLayout = &carry;
    return view;
}

// Gives a row with one margin at its left and right ends and between its children, whose sizes the
// group controls. Callers adjust the result: the draw pile drops the padding and the sample row
// spreads its cells.
HorizontalLayoutGroup& MakeRow(SceneObject& row) {
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetPadding({TestBoard::MARGIN, TestBoard::MARGIN, 0.0f, 0.0f});
    group.SetSpacing(TestBoard::MARGIN);
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    return group;
}

// Stretches a rect across its parent's width, with its upper edge `top` below the parent's. Y
// grows upwards, hence the minus sign: top 300 and height 1500 cover the band from 300 to 1800
// below the upper edge.
void AnchorTop(RectTransform& rect, float top, float height) {
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, height});
    rect.SetAnchoredPosition({0.0f, -top});
}

} // namespace

// A test that passes its own store can keep it beyond the board, for instance to start a second
// board on the same saved game. Without one, each board gets a fresh store.
TestBoard::TestBoard(BoardOptions options)
    : Store(options.Store != nullptr ? options.Store : std::make_shared<RulesTest::RecordingStore>()) {
    // Services are installed before Build, so that components find this store and this clock from
    // their first call on.
    Platform::Services::SetPreferences(Store);
    Platform::Services::SetClock(std::make_shared<RulesTest::FixedClock>(options.Ticks));
    // Every frame lasts equally long, so tests can turn seconds into a number of frames.
    Scene.Clock().SetFixedStep(STEP);
    Scene.GetScreen().SetSize(options.ScreenWidth, options.ScreenHeight);
    Scene.GetScreen().SetSafeAreaOverride(options.SafeArea);
    Build(options);
}

TestBoard::~TestBoard() {
    // The services are shared by the whole process and would otherwise reach into the next test.
    // Two boards alive at once share them too, and the first one destroyed resets them for both.
    Platform::Services::Reset();
}

void TestBoard::Build(const BoardOptions& options) {
    // The scope lasts until the end of the function, so it also spans the references that are only
    // set in the last lines.
    BuildScope scope(Scene);
    Skin = MakeSkin();
    // The counter rises each time the template builds a view, which lets a test tell new views
    // from reused ones. The foundations' views are built directly and are not counted. The lambda
    // holds `this`, so the template must not be used after the board is gone.
    auto cardTemplate = Template::Make<CardView>("CardView", [this](SceneObject& root) {
        ++CardViewsBuilt;
        BuildCardView(root);
    });

    // --- services of the scene
    SceneObject& skinObject = Scene.CreateObject("SkinManager");
    Skins = &skinObject.AddComponent<Quorvel::Manager::SkinManager>();
    Skins->DefaultSkin = Skin;

    SceneObject& poolsObject = Scene.CreateObject("Pools");
    auto& registry = poolsObject.AddComponent<Quorvel::Manager::ObjectPoolManager>();
    SceneObject& poolObject = Scene.CreateObject("CardViewPool", &poolsObject);
    CardPool = &poolObject.AddComponent<ObjectPool>();
    // The pool gets its template before the registry is told about it, so a registered pool can
    // always supply views.
    CardPool->SetPoolableTemplate(cardTemplate);
    registry.SetObjectsPool({Ref<ObjectPool>(CardPool)});

    // --- the board
    GameCanvasObject = &Scene.CreateObject("GameCanvas");
    auto& gameCanvas = GameCanvasObject->AddComponent<Canvas>();
    PlayZoneObject = &Scene.CreateObject("PlayZone", GameCanvasObject);
    PlayZoneObject->Transform().StretchToParent();

    // Draw pile: stock (or the empty-stock picture) and the fan, left to right.
    SceneObject& pileObject = Scene.CreateObject("DrawPile", PlayZoneObject);
    RectTransform& pileRect = pileObject.Transform();
    pileRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    pileRect.SetPivot({0.0f, 1.0f});
    pileRect.SetSizeDelta({400.0f, 240.0f});
    pileRect.SetAnchoredPosition({MARGIN, -MARGIN});
    // The pile's rect already stands one margin in from the corner, so the row's own padding is
    // cleared; otherwise the stock would be indented twice.
    MakeRow(pileObject).SetPadding({});
    Pile = &pileObject.AddComponent<DrawCardStackView>();
    StockButtonObject = &Scene.CreateObject("Stock", &pileObject);
    auto& stockImage = StockButtonObject->AddComponent<Image>();
    auto& stockSize = StockButtonObject->AddComponent<LayoutElement>();
    auto& stockButton = StockButtonObject->AddComponent<Button>();
    // The listener keeps a Ref and tests it, so a click does nothing once the pile view has been
    // destroyed.
    stockButton.OnClick().AddListener([pile = Ref<DrawCardStackView>(Pile)] {
        if (pile) {
            pile->OnClickDraw();
        }
    });
    // The stock and its empty picture are separate children with a LayoutElement each, so the pile
    // view is handed both images and both sizes.
    SceneObject& emptyStock = Scene.CreateObject("StockEmpty", &pileObject);
    auto& emptyImage = emptyStock.AddComponent<Image>();
    emptyImage.SetTint({1.0f, 1.0f, 1.0f, 0.2f});
    auto& emptySize = emptyStock.AddComponent<LayoutElement>();
    SceneObject& fan = Scene.CreateObject("Fan", &pileObject);
    auto& fanLayout = fan.AddComponent<HorizontalLayoutGroup>();
    fanLayout.SetChildControlWidth(true);
    fanLayout.SetChildControlHeight(true);
    Pile->DrawnCardRT = &fan.Transform();
    Pile->DrawCard = &stockImage;
    Pile->DrawCardEmpty = &emptyImage;
    Pile->DrawnCardsLayout = &fanLayout;
    Pile->DrawCardSize = &stockSize;
    Pile->DrawCardSizeEmpty = &emptySize;

    // Foundations, top right.
    SceneObject& foundationsObject = Scene.CreateObject("Foundations", PlayZoneObject);
    RectTransform& foundationsRect = foundationsObject.Transform();
    foundationsRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    foundationsRect.SetPivot({1.0f, 1.0f});
    // Four cells of 143 plus five margins: one at each end and three between the cells.
    foundationsRect.SetSizeDelta({4.0f * 143.0f + 5.0f * MARGIN, 240.0f});
    // No offset from the right edge here, unlike the pile: this row keeps its padding, which
    // already supplies the margin.
    foundationsRect.SetAnchoredPosition({0.0f, -MARGIN});
    MakeRow(foundationsObject);
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = Scene.CreateObject("Foundation" + std::to_string(i), &foundationsObject);
        o.Transform().SetPivot({0.5f, 1.0f});
        o.AddComponent<Image>().SetTint({1.0f, 1.0f, 1.0f, 0.2f});
        auto& element = o.AddComponent<LayoutElement>();
        auto& foundation = o.AddComponent<AceCardStackView>();
        foundation.LayoutElement = &element;
        // The order matters: the later sibling is drawn on top, so CardView covers CardViewUnder.
        // The name also decides which of the foundation's two references is set.
        for (const char* name : {"CardViewUnder", "CardView"}) {
            SceneObject& cardObject = Scene.CreateObject(name, &o);
            CardView& view = BuildCardView(cardObject);
            // Overrides the fixed size from BuildCardView, so that both cards fill the foundation
            // whatever size the row gives it.
            cardObject.Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            cardObject.Transform().SetSizeDelta({0.0f, 0.0f});
            (std::string(name) == "CardView" ? foundation.CardView : foundation.CardViewUnder) = &view;
        }
        Foundations.push_back(&foundation);
    }

    // Columns: a row whose group sizes each column to its content, so that a column ends with its
    // last card and its aiming point (anchored at the bottom) follows it.
    SceneObject& columnsObject = Scene.CreateObject("Columns", PlayZoneObject);
    AnchorTop(columnsObject.Transform(), COLUMNS_TOP, 1500.0f);
    MakeRow(columnsObject);
    for (int i = 0; i < 7; ++i) {
        SceneObject& o = Scene.CreateObject("Column" + std::to_string(i + 1), &columnsObject);
        o.Transform().SetPivot({0.5f, 1.0f});
        auto& layout = o.AddComponent<VerticalLayoutGroup>();
        layout.SetChildControlWidth(true);
        layout.SetChildControlHeight(true);
        layout.SetChildForceExpandWidth(true);
        auto& element = o.AddComponent<LayoutElement>();
        // Exactly as wide as a card, whatever is left over in the row.
        element.SetFlexibleWidth(0.0f);
        auto& column = o.AddComponent<BotCardStackView>();
        // The empty picture is the column's first child and takes part in its layout, so the cards
        // that follow come after it.
        SceneObject& emptyObject = Scene.CreateObject("EmptyCard", &o);
        emptyObject.AddComponent<Image>().SetTint({1.0f, 1.0f, 1.0f, 0.2f});
        auto& empty = emptyObject.AddComponent<LayoutElement>();
        SceneObject& aimObject = Scene.CreateObject("AimingPoint", &o);
        // Without this the vertical group would treat the aiming point as one more card and place
        // it in the stack.
        aimObject.AddComponent<LayoutElement>().SetIgnoreLayout(true);
        RectTransform& aim = aimObject.Transform();
        aim.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        aim.SetSizeDelta({4.0f, 4.0f});
        column.VerticalLayout = &layout;
        column.LayoutElement = &element;
        column.EmptyCard = &empty;
        column.AimingPoint = &aim;
        Columns.push_back(&column);
    }

    // The card size sample: one of seven cells laid out like the columns.
    SceneObject& sampleRow = Scene.CreateObject("SampleRow", PlayZoneObject);
    // Uses the same top and the same row settings as the columns, so a cell gets the width that
    // one of seven equal columns would have: the row's width less eight margins, divided by seven.
    AnchorTop(sampleRow.Transform(), COLUMNS_TOP, 10.0f);
    MakeRow(sampleRow).SetChildForceExpandWidth(true);
    SceneObject* sample = nullptr;
    for (int i = 0; i < 7; ++i) {
        SceneObject& cell = Scene.CreateObject("Sample" + std::to_string(i), &sampleRow);
        cell.AddComponent<LayoutElement>().SetFlexibleWidth(1.0f);
        // The cells are all equally wide, so the first one can stand for the rest.
        if (sample == nullptr) {
            sample = &cell;
        }
    }
    SceneObject& sizesObject = Scene.CreateObject("CardSizeGetter");
    Sizes = &sizesObject.AddComponent<Quorvel::View::CardSizeGetter>();
    Sizes->SampleForWidth = &sample->Transform();

    SceneObject* dragged = nullptr;
    if (options.WithDraggedCardRect) {
        // Created after PlayZone under the same canvas, so a dragged card is drawn over the pile,
        // the foundations and the columns.
        dragged = &Scene.CreateObject("DraggedCardRect", GameCanvasObject);
        dragged->Transform().StretchToParent();
    }

    // The locker covers everything while input is locked.
    LockerObject = &Scene.CreateObject("LockerCanvas");
    auto& locker = LockerObject->AddComponent<Canvas>();
    // The higher sort order puts the locker above the game canvas. Its clear cover catches the
    // pointer while the board stays visible.
    locker.SetSortOrder(10);
    SceneObject& cover = Scene.CreateObject("Cover", LockerObject);
    cover.Transform().StretchToParent();
    cover.AddComponent<Image>().SetTint(Color::Clear());
    LockerObject->SetActive(false);

    SceneObject& managerObject = Scene.CreateObject("GameManager");
    Manager = &managerObject.AddComponent<GameManager>();
    Back = &managerObject.AddComponent<Quorvel::UI::BackRouter>();
    Back->Manager = Manager;
    Sizes->Manager = Manager;
    // Views are handed over in the order they were built, left to right, so an index in the
    // manager's lists means the same stack as in the board's. Links go both ways, and a stack
    // added to the board needs both.
    for (BotCardStackView* column : Columns) {
        Manager->BotCardStackViews.emplace_back(column);
        column->Manager = Manager;
    }
    for (AceCardStackView* foundation : Foundations) {
        Manager->AceCardStackViews.emplace_back(foundation);
        foundation->Manager = Manager;
    }
    Manager->DrawCardStackView = Pile;
    Pile->Manager = Manager;
    Manager->PlayZone = &PlayZoneObject->Transform();
    Manager->GameCanvas = &gameCanvas;
    Manager->LockerCanvas = &locker;
    if (dragged != nullptr) {
        Manager->DraggedCardRect = &dragged->Transform();
    }
}

void TestBoard::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Scene.Frame();
    }
}

// Waits for at most 30 frames and then runs one more, so that views changed on the last of them
// are laid out. If start-up is not done by then it returns without reporting a failure.
void TestBoard::StartUp() {
    for (int i = 0; i < 30 && !Manager->StartupDone(); ++i) {
        Scene.Frame();
    }
    Scene.Frame();
}

// Clears the board, lets `setup` lay cards, then fills the stock with the cards named in `pile`,
// followed by every card that lies nowhere yet, in deck order. No card is lost, so the deck stays
// complete. With "5C 6C QD" and 3, the draws take 5C, 6C and QD in turn, leaving QD as the newest.
// With an empty pile they take the first leftover cards.
void TestBoard::Arrange(const std::function<void(Game&)>& setup, const std::string& pile, int drawn) {
    Game& game = TheGame();
    RulesTest::ClearBoard(game);
    setup(game);
    Quorvel::Controller::DrawStack& drawStack = *game.DrawStack();
    auto toStock = [&drawStack](Card* card) {
        // A card named in `pile` may already have been laid by `setup`; it is taken out first, so
        // that it never lies in two stacks.
        if (card->CardStack() != nullptr) {
            card->CardStack()->RemoveCard(card);
        }
        // Cards lie face down in the stock, while `setup` may have left this one face up.
        if (!card->IsFaceDown()) {
            card->Flip();
        }
        // The qualified name calls the base class version, bypassing any handling that DrawStack
        // adds to AddCard.
        drawStack.Quorvel::Controller::CardStack::AddCard(card);
    };
    for (const std::string& word : RulesTest::Split(pile)) {
        toStock(RulesTest::Find(game, word));
    }
    for (Card& card : game.Deck().Cards()) {
        if (card.CardStack() == nullptr) {
            toStock(&card);
        }
    }
    // Runs once the stock is complete and before the first draw, since it prepares the drawing
    // from the cards present.
    drawStack.InitDraw();
    for (int i = 0; i < drawn; ++i) {
        drawStack.DrawCard();
    }
    // Comes after the last draw, so that no flag set while arranging is left when the views are
    // refreshed.
    for (Card& card : game.Deck().Cards()) {
        card.WasFlip = false;
    }
    // The views take over the new stacks here, and the frame after it lays them out. Only then do
    // positions read from them hold.
    Manager->UpdateCardStackView();
    Scene.Frame();
}

// Both events go into the same frame, so a tap takes one frame, while Press and Release take one
// each.
void TestBoard::Tap(Vector2 screen) {
    Scene.GetInput().PushPointerDown(screen);
    Scene.GetInput().PushPointerUp(screen);
    Scene.Frame();
}

// Moves in four equal steps, one per frame, so the drag begins on the way and is followed like a
// real one. From (0, 0) to (400, 200) it stops at (100, 50), (200, 100), (300, 150) and (400,
// 200). With the press and the release, that makes six frames.
void TestBoard::Drag(Vector2 from, Vector2 to) {
    Press(from);
    Vector2 step = (to - from) / 4.0f;
    for (int i = 1; i <= 4; ++i) {
        MoveTo(from + step * static_cast<float>(i));
    }
    Release(to);
}

// The pointer stays down until Release, so a test can examine a held card for as many frames as it
// likes.
void TestBoard::Press(Vector2 screen) {
    Scene.GetInput().PushPointerDown(screen);
    Scene.Frame();
}

void TestBoard::MoveTo(Vector2 screen) {
    Scene.GetInput().PushPointerMove(screen);
    Scene.Frame();
}

void TestBoard::Release(Vector2 screen) {
    Scene.GetInput().PushPointerUp(screen);
    Scene.Frame();
}

void TestBoard::PressKey(Key key) {
    Scene.GetInput().PushKeyDown(key);
    Scene.Frame();
}

Vector2 TestBoard::GrabPoint(CardView& view) {
    // The pivot is the top centre; 8 pixels down lies on the visible strip of a covered card.
    return view.RootRect().Position() - Vector2{0.0f, 8.0f};
}

Vector2 TestBoard::CenterOf(RectTransform& rect) {
    Vector2 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 are opposite each other, so their mean is the centre wherever the pivot
    // lies: (0, 0) and (140, 223) give (70, 111.5).
    return (corners[0] + corners[2]) * 0.5f;
}

CardView& TestBoard::ViewOf(const std::string& card) const {
    CardView* view = Manager->GetCardView(CardOf(card));
    if (view == nullptr) {
        // The failure is recorded first, with the card's name. The exception then ends the test,
        // because there is no view to return a reference to.
        ADD_FAILURE() << "no view shows " << card;
        throw std::runtime_error("no view for " + card);
    }
    return *view;
}

// Reads the views, not the game's stack, so a test can compare what is shown with what is held. A
// missing view or one without a card appears as "-": a view of 10C followed by an empty one gives
// "10C -".
std::string TestBoard::ColumnViewNames(int position) const {
    std::string names;
    for (const Ref<CardView>& ref : Column(position).CardViewsList()) {
        names += names.empty() ? "" : " ";
        names += ref && ref->Card() != nullptr ? RulesTest::Name(ref->Card()->Model()) : "-";
    }
    return names;
}

} // namespace ViewTest
