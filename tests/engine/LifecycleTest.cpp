/*
 * Steps small scenes frame by frame and compares the hook calls that Recorder components write
 * into a Journal with the exact sequence expected. Each test builds its objects in a FixedScene,
 * changes activity, parents or components, and then reads the journal, the handles or the log.
 * Hooks of creation and activation run inside the call that causes them, while Start, Update and
 * requested destruction need a frame, so where Frame is called decides what a journal may hold.
 * Ref handles stand in for plain references wherever an object may be gone by the time it is
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Template.h"
#include "platform/Log.h"

using namespace Engine;
using EngineTest::FixedScene;
using EngineTest::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Matches the text anywhere in a line and keeps the order of the rest. "spawner." therefore drops
// every hook of one recorder, while "Update" drops that hook for all recorders: {"o.Start",
// "o.Update"} becomes {"o.Start"}. An empty text is found in every line and would leave nothing.
Journal Without(const Journal& j, const std::string& hook) {
    Journal out;
    for (const auto& line : j) {
        if (line.find(hook) == std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

} // namespace

TEST(Lifecycle, HooksRunInOrderAcrossFramesAndDestruction) {
    Journal j; // outlives the scene, whose teardown still writes to it
    FixedScene f;
    SceneObject& o = f.Scene.CreateObject("o");
    o.AddComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"})) << "outside a build scope Awake runs in AddComponent";
    f.Frames(2);
    // Destroy only marks the object, and the next Frame removes it. Three frames run in all, yet
    // the journal holds two updates, because the marked object is skipped before OnDisable and
    // OnDestroy run.
    f.Scene.Destroy(o);
    EXPECT_TRUE(o.IsDestroyPending());
    f.Scene.Frame();
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update", "a.OnDisable",
                          "a.OnDestroy"}))
        << "no Update in the frame of destruction";
    EXPECT_EQ(f.Scene.ObjectCount(), 0u);
}

TEST(Lifecycle, BuildScopeDefersAwakeUntilFieldsAreSet) {
    Journal j; // outlives the scene, whose teardown still writes to it
    FixedScene f;
    // -1 is neither the default 0 nor the 7 set later, so it proves that Awake has not run yet,
    // rather than that it ran too early and copied an unset field.
    int seenValue = -1;
    struct Reader : Behaviour {
        int Value = 0;
        int* Seen = nullptr;
        // Writes through a pointer that is null until the test fills it in, so an Awake run from
        // AddComponent would crash here instead of passing unnoticed.
        void Awake() override { *Seen = Value; }
    };
    {
        // The closing brace of this block is what releases the held hooks. The checks inside it
        // must see nothing, and those after it see Awake with the final field values.
        BuildScope scope(f.Scene);
        SceneObject& o = f.Scene.CreateObject("o");
        auto& r = o.AddComponent<Reader>();
        r.Seen = &seenValue;
        r.Value = 7;
        o.AddComponent<Recorder>(j, "late");
        EXPECT_EQ(seenValue, -1);
        EXPECT_TRUE(j.empty());
    }
    EXPECT_EQ(seenValue, 7);
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
}

TEST(Lifecycle, InactiveObjectsGetNoCallsAndActivationEnables) {
    Journal j; // outlives the scene, whose teardown still writes to it
    FixedScene f;
    SceneObject& parent = f.Scene.CreateObject("parent");
    SceneObject& child = f.Scene.CreateObject("child", &parent);
    // Comes before AddComponent, or Awake would run at once. Only the parent is switched off; the
    // child's own setting is untouched, yet it counts as inactive through the hierarchy.
    parent.SetActive(false);
    child.AddComponent<Recorder>(j, "c");
    EXPECT_FALSE(child.ActiveInHierarchy());
    f.Frames(2);
    EXPECT_TRUE(j.empty()) << "no Awake on an inactive hierarchy";

    // Makes up for the Awake that was held back, followed by OnEnable. Start and Update then come
    // from the frame after it.
    parent.SetActive(true);
    f.Scene.Frame();
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
    j.clear();

    parent.SetActive(false);
    f.Frames(2);
    EXPECT_EQ(j, (Journal{"c.OnDisable"}));
    j.clear();
    parent.SetActive(true);
    f.Scene.Frame();
    EXPECT_EQ(j, (Journal{"c.OnEnable", "c.Update"})) << "Start runs once only";
}

// An enable hook that changes the activity of other objects, whose own hooks change more: every
// level finishes its own behaviours, every time.
TEST(Lifecycle, ActivityChangedFromEnableHooksNestsAndRepeats) {
    Journal j; // outlives the scene, whose teardown still writes to it
    FixedScene f;
    SceneObject& a = f.Scene.CreateObject("a");
    SceneObject& b = f.Scene.CreateObject("b");
    SceneObject& c = f.Scene.CreateObject("c");
    auto& a1 = a.AddComponent<Recorder>(j, "a1");
    a.AddComponent<Recorder>(j, "a2");
    auto& b1 = b.AddComponent<Recorder>(j, "b1");
    b.AddComponent<Recorder>(j, "b2");
    c.AddComponent<Recorder>(j, "c");
    // Set after all components were added, so the OnEnable calls of the setup do not fire these
    // callbacks. They run only in the rounds below.
    a1.OnEnabled = [&](Recorder&) { b.SetActive(true); };
    b1.OnEnabled = [&](Recorder&) { c.SetActive(false); };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Brings every round to the same start: a and b off, c on. Without it the second round
        // would find b already on and c already off, and the nested SetActive calls would have
        // nothing to change.
        a.SetActive(false);
        b.SetActive(false);
        c.SetActive(true);
        j.clear();
        a.SetActive(true);
        // The nested calls finish before the outer ones go on: a1 switches b on, b1 switches c
        // off, then b2 completes b's list and a2 completes a's. A list position shared between the
        // levels would lose b2 or a2.
        EXPECT_EQ(j, (Journal{"a1.OnEnable", "b1.OnEnable", "c.OnDisable", "b2.OnEnable", "a2.OnEnable"}));
        EXPECT_TRUE(b.ActiveInHierarchy());
        EXPECT_FALSE(c.ActiveInHierarchy());
    }
}

TEST(Lifecycle, DisabledBehaviourSkipsUpdateAndStartWaitsForEnable) {
    Journal j; // outlives the scene, whose teardown still writes to it
    FixedScene f;
    SceneObject& o = f.Scene.CreateObject("o");
    auto& r = o.AddComponent<Recorder>(j, "r");
    // Disabled before the first frame, so OnDisable arrives although Start never has. The two
    // frames that follow add nothing, and Start stays owed until the first frame in which the
    // behaviour is enabled.
    r.SetEnabled(false);
    f.Frames(2);
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    r.SetEnabled(true);
    f.Scene.Frame();
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST(Lifecycle, ObjectsCreatedDuringAFrameStartNextFrameAndDieWithTheFrame) {
    Journal j; // outlives the scene, whose teardown still writes to it
    FixedScene f;
    SceneObject& spawner = f.Scene.CreateObject("spawner");
    auto& s = spawner.AddComponent<Recorder>(j, "spawner");
    Ref<SceneObject> spawned;
    Ref<SceneObject> shortLived;
    s.OnUpdate = [&](Recorder& self) {
        // Limits the spawning to one frame; otherwise each update would create another pair and
        // the journal would not match.
        if (self.FrameCount() == 1) {
            SceneObject& o = self.GetScene().CreateObject("spawned");
            o.AddComponent<Recorder>(j, "spawned");
            spawned = &o;
            SceneObject& gone = self.GetScene().CreateObject("gone");
            gone.AddComponent<Recorder>(j, "gone");
            shortLived = &gone;
            // Destroyed in the same update that created it. Awake and OnEnable have already run
            // inside AddComponent, so the end of the frame must still pair them with OnDisable and
            // OnDestroy, but Start never comes.
            self.GetScene().Destroy(gone);
        }
    };
    f.Frames(2);
    // All six lines up to gone.OnDestroy belong to the first of the two frames. The second adds
    // only spawned.Start and spawned.Update, which shows that a new object does not join the frame
    // it was made in.
    EXPECT_EQ(Without(j, "spawner."),
              (Journal{"spawned.Awake", "spawned.OnEnable", "gone.Awake", "gone.OnEnable", "gone.OnDisable",
                       "gone.OnDestroy", "spawned.Start", "spawned.Update"}));
    EXPECT_TRUE(spawned);
    EXPECT_FALSE(shortLived);
}

TEST(Lifecycle, DestroyingAParentDestroysChildrenOnceAndEmptiesRefs) {
    Journal j; // outlives the scene, whose teardown still writes to it
    FixedScene f;
    SceneObject& parent = f.Scene.CreateObject("parent");
    SceneObject& child = f.Scene.CreateObject("child", &parent);
    auto& rc = child.AddComponent<Recorder>(j, "child");
    Ref<SceneObject> parentRef(parent);
    Ref<SceneObject> childRef(child);
    Ref<Recorder> recorderRef(rc);
    // A handle converted to a base type follows the same component, so it has to empty together
    // with the handle it was made from.
    Ref<Behaviour> asBase = recorderRef;
    f.Scene.Frame();
    f.Scene.Destroy(parent);
    // The child is already going with its parent, and the parent is then asked for a second time.
    // Neither repeat may run the hooks again, hence the count of one OnDestroy below.
    f.Scene.Destroy(child);
    f.Scene.Destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    f.Scene.Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(std::count(j.begin(), j.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(f.Scene.ObjectCount(), 0u);
}

TEST(Lifecycle, ComponentsAreAddedFoundAndRemovedAtRunTime) {
    Journal j; // outlives the scene, whose teardown still writes to it
    FixedScene f;
    SceneObject& root = f.Scene.CreateObject("root");
    SceneObject& a = f.Scene.CreateObject("a", &root);
    SceneObject& b = f.Scene.CreateObject("b", &a);
    auto& deep = b.AddComponent<Recorder>(j, "deep");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);
    // The search upwards begins at the object itself, so b finds its own rectangle and not that of
    // a or root.
    EXPECT_EQ(b.GetComponentInParent<RectTransform>(), &b.Transform());
    EXPECT_EQ(deep.GetComponentInParent<Recorder>(), &deep);
    a.SetActive(false);
    // The search downwards passes over inactive objects unless its argument is true, as in the
    // next check.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &deep);
    a.SetActive(true);

    Ref<Recorder> ref(deep);
    Platform::LogCapture log;
    // Takes a single component away and leaves its object alive. The same call on the rectangle is
    // refused with an error, so one component remains afterwards.
    f.Scene.Destroy(deep);
    f.Scene.Destroy(b.Transform());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "rectangle cannot be removed"), 1);
    f.Scene.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(b.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(b.ComponentCount(), 1u) << "the rectangle stays";
    // The middle OnDisable and OnEnable come from switching a off and on, the last two hooks from
    // the removal. There is no Start, because the only frame is the one that removes the
    // component.
    EXPECT_EQ(j, (Journal{"deep.Awake", "deep.OnEnable", "deep.OnDisable", "deep.OnEnable", "deep.OnDisable",
                          "deep.OnDestroy"}));
}

// Lookups learn per concrete type whether it is the type asked for: a base, an interface beside
// the component, the exact type, and a type that is none of them, asked in every order.
namespace {
// Not a Component, so a lookup has to cross from the component to an interface beside it, and the
// address may differ. The test therefore compares Tag(), where 2 means Middle and 3 means Leaf,
// instead of pointers.
struct Tagged {
    virtual ~Tagged() = default;
    virtual int Tag() const = 0;
};
struct Plain : Component {};
struct Base : Component {};
struct Middle : Base, Tagged {
    int Tag() const override { return 2; }
};
struct Leaf final : Middle {
    int Tag() const override { return 3; }
};
} // namespace

TEST(Lifecycle, ComponentsAreFoundByTheirTypeAsBaseAsInterfaceOrNotAtAll) {
    FixedScene f;
    SceneObject& one = f.Scene.CreateObject("one");
    Plain& plain = one.AddComponent<Plain>();
    Leaf& leaf = one.AddComponent<Leaf>();
    SceneObject& two = f.Scene.CreateObject("two");
    Middle& middle = two.AddComponent<Middle>();
    for (int round = 0; round < 2; ++round) { // the second round answers from what the first learnt
        EXPECT_EQ(one.GetComponent<Plain>(), &plain);
        EXPECT_EQ(one.GetComponent<Base>(), &leaf);
        EXPECT_EQ(one.GetComponent<Middle>(), &leaf);
        EXPECT_EQ(one.GetComponent<Leaf>(), &leaf);
        ASSERT_NE(one.GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(one.GetComponent<Tagged>()->Tag(), 3);
        EXPECT_EQ(one.GetComponent<RectTransform>(), &one.Transform());
        // The match goes from derived to base only: a Middle is a Base but not a Leaf.
        EXPECT_EQ(two.GetComponent<Leaf>(), nullptr);
        EXPECT_EQ(two.GetComponent<Plain>(), nullptr);
        EXPECT_EQ(two.GetComponent<Base>(), &middle);
        ASSERT_NE(two.GetComponent<Tagged>(), nullptr);
        EXPECT_EQ(two.GetComponent<Tagged>()->Tag(), 2);
        std::vector<Component*> all;
        one.GetComponents(all);
        // The rectangle that each object carries, plus Plain and Leaf.
        EXPECT_EQ(all.size(), 3u);
        std::vector<Tagged*> tagged;
        one.GetComponents(tagged);
        // GetComponents adds to the vector it is given. One match from each object makes two; if
        // the second call cleared the vector, one would be left.
        two.GetComponents(tagged);
        EXPECT_EQ(tagged.size(), 2u);
    }
}

TEST(Lifecycle, HandlesOfOtherSlotsSurviveReuse) {
    FixedScene f;
    SceneObject& a = f.Scene.CreateObject("a");
    Ref<SceneObject> old(a);
    f.Scene.Destroy(a);
    // Carries out the removal before b is created, so that b can take over the freed slot while
    // the old handle still exists.
    f.Scene.Frame();
    SceneObject& b = f.Scene.CreateObject("b");
    Ref<SceneObject> fresh(b);
    EXPECT_FALSE(old) << "a new object in the same slot must not revive an old handle";
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(old == fresh);
    Ref<SceneObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == Ref<SceneObject>());
}

TEST(Lifecycle, SceneTeardownRunsDisableAndDestroy) {
    // Declared outside the block so that it can be read after the scene is gone. Nothing calls
    // Destroy here; the last two hooks come from the scene's own end.
    Journal j;
    {
        FixedScene f;
        f.Scene.CreateObject("o").AddComponent<Recorder>(j, "o");
        f.Scene.Frame();
    }
    EXPECT_EQ(j, (Journal{"o.Awake", "o.OnEnable", "o.Start", "o.Update", "o.OnDisable", "o.OnDestroy"}));
}

namespace {
class Manager : public Behaviour, public SingleInstance<Manager> {
protected:
    void Awake() override {
        // The first to claim keeps the place. A later one destroys its whole object, not just this
        // component.
        if (!ClaimInstance(this)) {
            GetScene().Destroy(Object());
        }
    }
    // Runs for the refused instance too, so a release by one that does not hold the place must
    // leave the holder alone. The test checks this by asking for Instance() after the second
    // object has gone.
    void OnDestroy() override { ReleaseInstance(this); }
};
} // namespace

TEST(Lifecycle, SecondSingleInstanceRemovesItself) {
    FixedScene f;
    auto& first = f.Scene.CreateObject("first").AddComponent<Manager>();
    SceneObject& second = f.Scene.CreateObject("second");
    second.AddComponent<Manager>();
    Ref<SceneObject> secondRef(second);
    EXPECT_EQ(Manager::Instance(), &first);
    f.Scene.Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Manager::Instance(), &first);
    f.Scene.Destroy(first.Object());
    f.Scene.Frame();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(Lifecycle, ReparentingUnderOwnChildIsRefused) {
    FixedScene f;
    Platform::LogCapture log;
    SceneObject& a = f.Scene.CreateObject("a");
    SceneObject& b = f.Scene.CreateObject("b", &a);
    // Would make a and b each other's parent, a loop that no walk up the tree could leave. The
    // call keeps both old links and logs one error.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "SetParent"), 1);
}

TEST(Lifecycle, ReparentingUnderInactiveParentDisables) {
    Journal j; // outlives the scene, whose teardown still writes to it
    FixedScene f;
    SceneObject& hidden = f.Scene.CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& o = f.Scene.CreateObject("o");
    o.AddComponent<Recorder>(j, "o");
    f.Scene.Frame();
    // No frame runs after this point, so OnDisable and the later OnEnable must come from within
    // SetParent itself. The object's own active setting never changes, only what it inherits.
    o.SetParent(&hidden);
    EXPECT_FALSE(o.ActiveInHierarchy());
    o.SetParent(nullptr);
    EXPECT_TRUE(o.ActiveInHierarchy());
    EXPECT_EQ(Without(j, "Update"),
              (Journal{"o.Awake", "o.OnEnable", "o.Start", "o.OnDisable", "o.OnEnable"}));
}

TEST(Lifecycle, SiblingOrderMoves) {
    FixedScene f;
    SceneObject& p = f.Scene.CreateObject("p");
    SceneObject& a = f.Scene.CreateObject("a", &p);
    SceneObject& b = f.Scene.CreateObject("b", &p);
    SceneObject& c = f.Scene.CreateObject("c", &p);
    // The order goes from a, b, c to c, a, b, and after a moves last to c, b, a.
    c.SetAsFirstSibling();
    EXPECT_EQ(&p.Child(0), &c);
    a.SetAsLastSibling();
    EXPECT_EQ(&p.Child(0), &c);
    EXPECT_EQ(&p.Child(1), &b);
    EXPECT_EQ(&p.Child(2), &a);
    EXPECT_EQ(a.SiblingIndex(), 2);
}

namespace {
// Gives its borrowed object back to a keeper outside the tree when it goes, the way a card trail
// returns its cards to their pool.
class Lender : public Behaviour {
public:
    Ref<SceneObject> Borrowed;
    Ref<SceneObject> Keeper;
    bool FromDisable = false;

protected:
    // With FromDisable set, GiveBack runs here and again from OnDestroy. The second call finds the
    // object already inactive and under the keeper, so it has to be harmless to repeat.
    void OnDisable() override {
        if (FromDisable) {
            GiveBack();
        }
    }
    void OnDestroy() override { GiveBack(); }

private:
    void GiveBack() {
        // Either object may be gone already, for example when the whole scene is torn down, and
        // the handles then read as empty.
        if (Borrowed && Keeper) {
            // Switched off before the move, so the object arrives asleep under a keeper that is
            // active itself.
            Borrowed->SetActive(false);
            Borrowed->SetParent(Keeper.Get(), false);
        }
    }
};
} // namespace

// Whether the object is given back from OnDisable or OnDestroy, and whether it sits deep in the
// removed tree or beside the lender: it leaves alive and works again once activated.
TEST(Lifecycle, ObjectsMovedOutOfARemovedTreeByItsHooksLeaveAlive) {
    for (bool fromDisable : {false, true}) {
        for (bool deep : {false, true}) {
            Journal j;
            FixedScene f;
            SceneObject& keeper = f.Scene.CreateObject("keeper");
            SceneObject& tree = f.Scene.CreateObject("tree");
            // Deep gives tree, mid, holder, borrowed; otherwise the tree is the holder and the
            // borrowed object is its direct child.
            SceneObject& holder =
                deep ? f.Scene.CreateObject("holder", &f.Scene.CreateObject("mid", &tree)) : tree;
            SceneObject& borrowed = f.Scene.CreateObject("borrowed", &holder);
            auto& rec = borrowed.AddComponent<Recorder>(j, "card");
            auto& lender = tree.AddComponent<Lender>();
            lender.Borrowed = Ref<SceneObject>(borrowed);
            lender.Keeper = Ref<SceneObject>(keeper);
            lender.FromDisable = fromDisable;
            f.Scene.CreateObject("other", &holder).AddComponent<Recorder>(j, "other");
            Ref<Recorder> recRef(rec);
            // Lets Start run first, so that the revived object must show OnEnable and Update alone
            // at the end.
            f.Frames(2);
            j.clear();

            f.Scene.Destroy(tree);
            f.Scene.Frame();
            SCOPED_TRACE(::testing::Message() << "fromDisable " << fromDisable << ", deep " << deep);
            // Has to stop the test on failure: borrowed and rec are plain references and would
            // dangle if the object had been destroyed.
            ASSERT_TRUE(recRef);
            EXPECT_EQ(borrowed.Parent(), &keeper);
            EXPECT_FALSE(borrowed.IsDestroyPending());
            EXPECT_EQ(std::count(j.begin(), j.end(), "card.OnDestroy"), 0);
            EXPECT_EQ(std::count(j.begin(), j.end(), "card.OnDisable"), 1);
            EXPECT_EQ(std::count(j.begin(), j.end(), "other.OnDestroy"), 1) << "the rest of the tree goes";
            // The keeper and the borrowed object; the tree and everything left in it are gone.
            EXPECT_EQ(f.Scene.ObjectCount(), 2u);

            j.clear();
            borrowed.SetParent(&f.Scene.CreateObject("elsewhere"), false);
            borrowed.SetActive(true);
            f.Frames(1);
            EXPECT_EQ(j, (Journal{"card.OnEnable", "card.Update"}));
            EXPECT_TRUE(rec.IsActiveAndEnabled());
        }
    }
}

TEST(Lifecycle, TemplatesCloneFreshTreesUnderTheGivenParent) {
    Journal j;
    FixedScene f;
    int built = 0;
    Template cardRow("row", [&j, &built](SceneObject& root) {
        ++built;
        auto& recorder = root.AddComponent<Recorder>(j, "row");
        // Set after AddComponent and still called, because Instantiate holds Awake back until the
        // builder has returned. By then the parent is in place as well, which is why Awake can
        // read its name.
        recorder.OnAwake = [](Recorder& r) {
            r.Journal->push_back("awake under " + r.Object().Parent()->Name());
        };
        root.GetScene().CreateObject("card", &root);
    });
    SceneObject& shown = f.Scene.CreateObject("shown");
    SceneObject& hidden = f.Scene.CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& a = f.Scene.Instantiate(cardRow, &shown);
    SceneObject& b = f.Scene.Instantiate(cardRow, &hidden);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(a.Parent(), &shown);
    EXPECT_EQ(b.Parent(), &hidden);
    EXPECT_NE(a.FindChild("card"), b.FindChild("card")) << "each clone is a tree of its own";
    EXPECT_EQ(Without(j, "Update"), (Journal{"row.Awake", "awake under shown", "row.OnEnable"}))
        << "the clone under a hidden parent sleeps until it is shown";
    // Wakes the second clone within the call, without a frame: its Awake, the line naming its
    // parent, then OnEnable as the last entry.
    hidden.SetActive(true);
    EXPECT_EQ(j.back(), "row.OnEnable");
    EXPECT_EQ(std::count(j.begin(), j.end(), "awake under hidden"), 1);
}
