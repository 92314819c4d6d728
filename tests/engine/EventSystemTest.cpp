/*
 * Feeds pointer and key input to a scene and checks which object reacts, and how. Input arrives
 * either as ready positions pushed into the scene's input or as SDL events that Translate turns
 * into samples; both wait there until the next Frame hands them out. A press is matched to the
 * topmost raycast target, and from there it becomes a click, a drag or nothing. Most pointer tests
 * share one board, whose click counter and drag journal show the outcome, while the key and
 * control tests build their own small scenes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace Engine;
using EngineTest::FixedScene;

namespace {

// A card-like drag handler that records what it receives.
class Draggable : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Journal in order of arrival; positions are written with two decimals, which the tests
    // compare as text.
    std::vector<std::string> Events;
    void OnBeginDrag(const PointerEventData& e) override {
        Events.push_back("begin " + e.Position.ToString());
    }
    void OnDrag(const PointerEventData& e) override { Events.push_back("drag " + e.Position.ToString()); }
    void OnEndDrag(const PointerEventData& e) override {
        // The prefix tells a drag that lost its release from one that was dropped.
        Events.push_back((e.Cancelled ? "cancelled end " : "end ") + e.Position.ToString());
    }
};

struct Board {
    FixedScene F;
    SceneObject* Canvas = nullptr;
    SceneObject* Card = nullptr;
    Draggable* Drag = nullptr;
    Button* TapButton = nullptr;
    int Clicks = 0;

    // A card at (100, 100)-(300, 400) with a drag handler on its root and a transparent button over
    // it, the way board cards are built.
    Board() {
        Canvas = &F.MakeCanvas();
        Card = &F.MakeRect(*Canvas, "card", 100, 100, 200, 300);
        Card->AddComponent<Image>();
        Drag = &Card->AddComponent<Draggable>();
        // The button is a child covering the whole card, so it is what a press hits. A drag
        // therefore has to climb from the button to its parent to find the handler.
        SceneObject& buttonObject = F.Scene.CreateObject("button", Card);
        buttonObject.Transform().StretchToParent();
        // A fully transparent image is still a raycast target; without an image here the press
        // would land on the card's own.
        buttonObject.AddComponent<Image>().SetTint(Color::Clear());
        TapButton = &buttonObject.AddComponent<Button>();
        // The listener holds this board's address, so a board must stay where it was built.
        TapButton->OnClick().AddListener([this] { ++Clicks; });
        // One frame passes before any input, so the tests start from a scene that has already run.
        F.Scene.Frame();
    }
    // These three only queue a sample. Nothing reacts until Frame, and several samples queued
    // before it are handled in their order.
    void Press(Vector2 p) { F.Scene.GetInput().PushPointerDown(p); }
    void MoveTo(Vector2 p) { F.Scene.GetInput().PushPointerMove(p); }
    void Release(Vector2 p) { F.Scene.GetInput().PushPointerUp(p); }
    void Frame() { F.Scene.Frame(); }
};

} // namespace

TEST(EventSystem, TapIsAClickAndSmallJitterStaysAClick) {
    Board b;
    b.Press({150, 150});
    // The pointer strays about 5.8 units here and 7.2 at the release, both short of the drag
    // threshold.
    b.MoveTo({155, 153});
    b.Frame();
    b.Release({156, 154});
    b.Frame();
    EXPECT_EQ(b.Clicks, 1);
    EXPECT_TRUE(b.Drag->Events.empty());
}

TEST(EventSystem, DragPastTheThresholdGoesToTheNearestHandlerUpTheHierarchyAndNoClickFollows) {
    Board b;
    b.Press({150, 150});
    b.Frame();
    // 15 units from the press is past the threshold. Begin and the first drag come in the same
    // frame, and begin carries this position, not that of the press.
    b.MoveTo({165, 150});
    b.Frame();
    // Move and release share a frame, yet the move is still reported as a drag before the end. The
    // release lies off the card, and the handler that began the drag gets it all the same.
    b.MoveTo({500, 600});
    b.Release({500, 600});
    b.Frame();
    EXPECT_EQ(b.Drag->Events, (std::vector<std::string>{"begin (165.00, 150.00)", "drag (165.00, 150.00)",
                                                        "drag (500.00, 600.00)", "end (500.00, 600.00)"}));
    EXPECT_EQ(b.Clicks, 0);
}

TEST(EventSystem, ReleaseElsewhereIsNoClick) {
    Board b;
    b.F.Scene.Events().SetDragThreshold(1000); // no drag: only the release position matters
    b.Press({150, 150});
    b.MoveTo({700, 700});
    // The card ends at (300, 400), so the release is not over the button that was pressed.
    b.Release({700, 700});
    b.Frame();
    EXPECT_EQ(b.Clicks, 0);
}

TEST(EventSystem, FullScreenTargetAboveBlocksTheBoardAndHidingItUnblocks) {
    Board b;
    // Sort order 10 puts this canvas above the board's, which has 0.
    SceneObject& lockerCanvas = b.F.MakeCanvas("locker", 10);
    SceneObject& cover = b.F.Scene.CreateObject("cover", &lockerCanvas);
    cover.Transform().StretchToParent();
    cover.AddComponent<Image>().SetTint({0, 0, 0, 0.3f});
    b.Frame();
    // A drag and then a tap, both starting over the card; the cover takes the two presses, so
    // neither the card nor its button hears of them.
    b.Press({150, 150});
    b.MoveTo({400, 400});
    b.Release({400, 400});
    b.Press({150, 150});
    b.Release({150, 150});
    b.Frame();
    EXPECT_EQ(b.Clicks, 0);
    EXPECT_TRUE(b.Drag->Events.empty());
    EXPECT_EQ(b.F.Scene.Events().Raycast({150, 150}), cover.GetComponent<Image>());

    // Switching off the canvas object takes the cover inside it out of the raycast as well.
    lockerCanvas.SetActive(false);
    b.Press({150, 150});
    b.Release({150, 150});
    b.Frame();
    EXPECT_EQ(b.Clicks, 1);
}

TEST(EventSystem, RaycastFollowsDrawingOrderAndSkipsNonTargets) {
    Board b;
    // Created after the card under the same parent, so it is drawn over it and would be hit first.
    SceneObject& over = b.F.MakeRect(*b.Canvas, "over", 0, 0, 1080, 1920);
    auto& image = over.AddComponent<Image>();
    image.SetRaycastTarget(false);
    EXPECT_EQ(&b.F.Scene.Events().Raycast({150, 150})->Object(), &b.Card->Child(0));
    image.SetRaycastTarget(true);
    EXPECT_EQ(b.F.Scene.Events().Raycast({150, 150}), &image);
    // As first sibling it is drawn before the card, and the button is on top again although the
    // image is still a target.
    over.SetAsFirstSibling();
    EXPECT_EQ(&b.F.Scene.Events().Raycast({150, 150})->Object(), &b.Card->Child(0));
    image.SetEnabled(false);
    // (50, 50) is outside the card, so the disabled image was the one thing there to hit.
    EXPECT_EQ(b.F.Scene.Events().Raycast({50, 50}), nullptr);
}

TEST(EventSystem, NotInteractableButtonSwallowsTheTap) {
    Board b;
    b.TapButton->SetInteractable(false);
    b.Press({150, 150});
    b.Release({150, 150});
    b.Frame();
    EXPECT_EQ(b.Clicks, 0);
    // Now the button does react, but its listener is gone and the counter stays at 0.
    b.TapButton->OnClick().RemoveAllListeners();
    b.TapButton->SetInteractable(true);
    b.Press({150, 150});
    b.Release({150, 150});
    b.Frame();
    EXPECT_EQ(b.Clicks, 0);
}

TEST(EventSystem, OneTouchIsOneActionEvenWithSynthesisedMouseEvents) {
    Board b;
    // Maps window pixels one to one to scene units, so the helpers below need only turn y around:
    // SDL counts it down from the top, the scene up from the bottom.
    b.F.Scene.GetInput().SetPixelMapping(1080, 1920, 1.0f, 1.0f);
    // SDL gives touch positions as fractions of the window, so y = 150 is sent as 1 - 150/1920 =
    // 0.921875.
    auto finger = [](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x / 1080.0f;
        e.tfinger.y = 1.0f - y / 1920.0f;
        return e;
    };
    // Mouse positions are in pixels: y = 150 is sent as 1770. The id in which tells a real mouse
    // from the one SDL makes up out of touches.
    auto mouse = [](Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = 1920 - y;
        return e;
    };
    Input& input = b.F.Scene.GetInput();
    // SDL reports one touch both as a finger and as a mouse; the pair marked with the touch id
    // must add nothing, or this tap would click twice.
    input.Translate(finger(SDL_FINGERDOWN, 150, 150));
    input.Translate(mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 150, 150));
    input.Translate(mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 150, 150));
    input.Translate(finger(SDL_FINGERUP, 150, 150));
    // A real mouse click right after is its own action.
    input.Translate(mouse(SDL_MOUSEBUTTONDOWN, 0, 150, 150));
    input.Translate(mouse(SDL_MOUSEBUTTONUP, 0, 150, 150));
    b.Frame();
    EXPECT_EQ(b.Clicks, 2);
    // Down and up of the finger, then down and up of the real mouse. The tolerance of 1 below
    // allows for rounding in the fractions.
    ASSERT_EQ(input.Samples().size(), 4u);
    EXPECT_NEAR(input.Samples()[0].Position.X, 150, 1);
    EXPECT_NEAR(input.Samples()[0].Position.Y, 150, 1);

    // A second finger while the first is down is ignored.
    SDL_Event second = finger(SDL_FINGERDOWN, 600, 600);
    second.tfinger.fingerId = 4;
    input.Translate(finger(SDL_FINGERDOWN, 150, 150));
    input.Translate(second);
    input.Translate(finger(SDL_FINGERUP, 150, 150));
    b.Frame();
    EXPECT_EQ(b.Clicks, 3);
    // The samples are those of the latest frame, and the second finger left none among them.
    EXPECT_EQ(input.Samples().size(), 2u);
}

// A held drag whose release is lost ends as a drop nowhere: when the window loses the focus or is
// hidden, or when the next press comes while it is still held. That press is then a press of its own.
TEST(EventSystem, ADragWhoseReleaseIsLostEndsAsCancelledAndTheNextTapIsATap) {
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    // The mouse id stays 0, so these count as events of a real mouse.
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = 1920 - y;
        return e;
    };
    struct Case {
        const char* Name;
        std::function<void(Input&)> LoseRelease;
    };
    // The first three lose the release through the window; in the last a second press arrives with
    // no release between.
    const Case cases[] = {
        {"focus lost", [&](Input& in) { in.Translate(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); }},
        {"window hidden", [&](Input& in) { in.Translate(windowEvent(SDL_WINDOWEVENT_HIDDEN)); }},
        {"window minimised", [&](Input& in) { in.Translate(windowEvent(SDL_WINDOWEVENT_MINIMIZED)); }},
        {"next mouse press", [&](Input& in) { in.Translate(mouse(SDL_MOUSEBUTTONDOWN, 150, 150)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Board b;
        Input& input = b.F.Scene.GetInput();
        input.SetPixelMapping(1080, 1920, 1.0f, 1.0f);
        input.Translate(mouse(SDL_MOUSEBUTTONDOWN, 150, 150));
        b.Frame();
        b.MoveTo({600, 600});
        b.Frame();
        c.LoseRelease(input);
        b.Frame();
        // Begin, drag and the cancelled end. This must hold before back() is read.
        ASSERT_EQ(b.Drag->Events.size(), 3u);
        // The end carries the last dragged position, even where the next press came at (150, 150).
        EXPECT_EQ(b.Drag->Events.back(), "cancelled end (600.00, 600.00)");
        // After the fourth case the pointer may be down again for its new press, so it is only
        // down and dragging together that would mean a stale drag.
        EXPECT_FALSE(b.F.Scene.Events().IsPointerDown() && b.F.Scene.Events().IsDragging());

        // The tap that follows is a click, not the end of the stale drag.
        if (input.PointerHeld()) {
            input.Translate(mouse(SDL_MOUSEBUTTONUP, 150, 150));
        } else {
            input.Translate(mouse(SDL_MOUSEBUTTONDOWN, 150, 150));
            input.Translate(mouse(SDL_MOUSEBUTTONUP, 150, 150));
        }
        b.Frame();
        EXPECT_EQ(b.Clicks, 1);
        EXPECT_EQ(b.Drag->Events.size(), 3u);
    }
}

// SDL keeps believing the button is down when its release came while the window was hidden, and
// then passes on only the release of the next tap: that tap must act. A button still held when the
// window comes back ends the cancelled drag with its release, which is no tap.
TEST(EventSystem, TheFirstTapAfterAReleaseLostWhileHiddenActs) {
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = 1920 - y;
        return e;
    };
    // Return is the event that brings the window back, HeldOnReturn whether the button is really
    // down at that moment, and Clicks what the lone release after it must give.
    struct Case {
        const char* Name;
        Uint8 Return;
        bool HeldOnReturn;
        int Clicks;
    };
    const Case cases[] = {
        {"released while hidden", SDL_WINDOWEVENT_SHOWN, false, 1},
        {"released while the focus was away", SDL_WINDOWEVENT_FOCUS_GAINED, false, 1},
        {"still held when the window returns", SDL_WINDOWEVENT_SHOWN, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Board b;
        Input& input = b.F.Scene.GetInput();
        input.SetPixelMapping(1080, 1920, 1.0f, 1.0f);
        Input::LeftButton left;
        // The probe stands in for asking the system about the button. It reads left by reference,
        // so each change below is seen at the next query.
        input.SetLeftButtonProbe([&left] { return left; });
        left = {true, true};
        input.Translate(mouse(SDL_MOUSEBUTTONDOWN, 150, 150));
        b.Frame();
        b.MoveTo({600, 600});
        b.Frame();
        // Hiding cancels the drag, which brings the journal to its three events before the window
        // returns.
        input.Translate(windowEvent(SDL_WINDOWEVENT_HIDDEN));
        b.Frame();
        // Only the real state changes; the other half stays true, as SDL still believes the button
        // is down. The state found on return decides whether the coming release is a tap or the
        // rest of the old drag.
        left.Real = c.HeldOnReturn;
        input.Translate(windowEvent(c.Return));
        left.Real = true; // the press SDL does not pass on
        input.Translate(mouse(SDL_MOUSEBUTTONUP, 150, 150));
        left = {false, false};
        b.Frame();
        EXPECT_EQ(b.Clicks, c.Clicks);
        EXPECT_EQ(b.Drag->Events.size(), 3u) << "the cancelled drag stays over";

        // SDL knows the button is up again: taps are taps.
        input.Translate(mouse(SDL_MOUSEBUTTONDOWN, 150, 150));
        input.Translate(mouse(SDL_MOUSEBUTTONUP, 150, 150));
        // The second release has no press of its own and the button is known to be up, so it must
        // not count as another tap.
        input.Translate(mouse(SDL_MOUSEBUTTONUP, 150, 150));
        b.Frame();
        EXPECT_EQ(b.Clicks, c.Clicks + 1);
    }
}

TEST(EventSystem, KeysGoDownForOneFrame) {
    FixedScene f;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    f.Scene.GetInput().Translate(e);
    // The same event is reused as a repeat of another key, so D would show up if repeats were
    // taken.
    e.key.repeat = 1;
    e.key.keysym.sym = SDLK_d;
    f.Scene.GetInput().Translate(e);
    f.Scene.Frame();
    EXPECT_TRUE(f.Scene.GetInput().GetKeyDown(Key::Escape));
    EXPECT_FALSE(f.Scene.GetInput().GetKeyDown(Key::D)) << "key repeats are not presses";
    f.Scene.Frame();
    EXPECT_FALSE(f.Scene.GetInput().GetKeyDown(Key::Escape));
}

TEST(EventSystem, ArrowsRepeatAndKeysCarryTheirModifiers) {
    FixedScene f;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LEFT;
    // Unlike a letter, an arrow counts when it repeats.
    e.key.repeat = 1;
    f.Scene.GetInput().Translate(e);
    e.key.keysym.sym = SDLK_TAB;
    e.key.keysym.mod = KMOD_LSHIFT;
    e.key.repeat = 0;
    f.Scene.GetInput().Translate(e);
    e.key.keysym.sym = SDLK_z;
    e.key.keysym.mod = KMOD_RCTRL;
    f.Scene.GetInput().Translate(e);
    f.Scene.Frame();
    const Engine::Input& input = f.Scene.GetInput();
    EXPECT_TRUE(input.GetKeyDown(Key::Left)) << "a held arrow walks on";
    EXPECT_TRUE(input.GetKeyDown(Key::Tab));
    // Modifiers are kept per key, not per frame: the three keys arrive together and each has its
    // own. Left Shift and right Ctrl come out as plain Shift and Ctrl.
    EXPECT_EQ(input.ModifiersOf(Key::Tab), Engine::SHIFT_HELD);
    EXPECT_EQ(input.ModifiersOf(Key::Z), Engine::CTRL_HELD);
    EXPECT_EQ(input.ModifiersOf(Key::Left), Engine::NO_MODIFIER);
    f.Scene.Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Tab));
    EXPECT_EQ(input.ModifiersOf(Key::Tab), Engine::NO_MODIFIER);
}

TEST(Controls, ToggleNotifiesOnlyThroughSetIsOnAndClicks) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& t = f.MakeRect(canvas, "toggle", 0, 0, 100, 100);
    t.AddComponent<Image>();
    SceneObject& check = f.MakeRect(t, "check", 0, 0, 10, 10);
    auto& checkImage = check.AddComponent<Image>();
    auto& toggle = t.AddComponent<Toggle>();
    toggle.SetCheckmark(Ref<Graphic>(&checkImage));
    std::vector<bool> seen;
    toggle.SetIsOn(true); // no listener yet: nobody hears it
    EXPECT_TRUE(checkImage.Enabled());
    toggle.OnValueChanged().AddListener([&](bool v) { seen.push_back(v); });
    // The state and the checkmark change, but the listener is not told.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(checkImage.Enabled());
    // Already off, so there is no change and no notice. The next call gives the true in the list,
    // and the click after it the false.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    f.Scene.GetInput().PushPointerDown({50, 50});
    f.Scene.GetInput().PushPointerUp({50, 50});
    f.Scene.Frame();
    toggle.SetInteractable(false);
    f.Scene.GetInput().PushPointerDown({50, 50});
    f.Scene.GetInput().PushPointerUp({50, 50});
    f.Scene.Frame();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle.IsOn());
}

TEST(Controls, SliderClampsFollowsThePointerAndNotifies) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& s = f.MakeRect(canvas, "slider", 100, 100, 400, 40);
    s.AddComponent<Image>();
    SceneObject& fill = f.Scene.CreateObject("fill", &s);
    auto& slider = s.AddComponent<Slider>();
    slider.SetFillRect(Ref<RectTransform>(&fill.Transform()));
    std::vector<float> seen;
    slider.SetValue(0.5f); // before the listener: nobody hears it
    slider.OnValueChanged().AddListener([&](float v) { seen.push_back(v); });
    // Clamped to the top of the default range, and the listener gets 1, not 7.
    slider.SetValue(7.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_FLOAT_EQ(fill.Transform().AnchorMax().X, 1.0f);
    // The slider spans x from 100 to 500, so 200 gives (200 - 100) / 400 = 0.25 and 400 gives
    // 0.75. The release repeats 0.75 and is not reported again.
    f.Scene.GetInput().PushPointerDown({200, 120});
    f.Scene.GetInput().PushPointerMove({400, 120});
    f.Scene.GetInput().PushPointerUp({400, 120});
    f.Scene.Frame();
    slider.SetValueWithoutNotify(0.1f);
    // The ends are given the wrong way round and are put in order. The value 0.1 lies inside the
    // new range, so the list still holds three entries.
    slider.SetRange(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(slider.MinValue(), 0.0f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 1.0f);
    EXPECT_FLOAT_EQ(seen[1], 0.25f);
    EXPECT_FLOAT_EQ(seen[2], 0.75f);
    slider.SetWholeNumbers(true);
    // Within the new range, 3.4 is rounded to 3 and not clamped.
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
}
