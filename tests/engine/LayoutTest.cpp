/*
 * Builds small scenes, runs the layout and compares the rectangles that horizontal and vertical
 * groups give their children with numbers worked out by hand. The first test sends a table of
 * cases through Arrange, which makes one scene per row and converts world corners to group
 * coordinates. The other tests build their own trees for nesting, skipped children and forced
 * rebuilds. Changes must come before the layout pass, run by Frame or the rebuilder, because a
 * size read before the pass is still the old one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;
using EngineTest::FixedScene;

namespace {

struct Child {
    float PreferredWidth;
    float PreferredHeight;
};

// Rectangles of the children in the group's coordinates with the origin at the group's top-left
// corner and y downwards: {left, top, width, height}.
struct Placed {
    float Left, Top, Width, Height;
};

struct GroupCase {
    const char* Name;
    bool Vertical;
    float Spacing;
    Padding Pad;
    TextAnchor Alignment;
    bool ControlWidth, ControlHeight, ExpandWidth, ExpandHeight;
    std::vector<Child> Children;
    std::vector<Placed> Expected;
};

// Lets one frame lay out a 300 by 400 group and measures the children in creation order, so result
// i belongs to c.Children[i]. The scene dies on return, so plain numbers are handed back and not
// objects.
std::vector<Placed> Arrange(const GroupCase& c) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& groupObject = f.MakeRect(canvas, "group", 0, 0, 300, 400);
    LayoutGroup* group = c.Vertical
                             ? static_cast<LayoutGroup*>(&groupObject.AddComponent<VerticalLayoutGroup>())
                             : static_cast<LayoutGroup*>(&groupObject.AddComponent<HorizontalLayoutGroup>());
    group->SetSpacing(c.Spacing);
    group->SetPadding(c.Pad);
    group->SetChildAlignment(c.Alignment);
    group->SetChildControlWidth(c.ControlWidth);
    group->SetChildControlHeight(c.ControlHeight);
    group->SetChildForceExpandWidth(c.ExpandWidth);
    group->SetChildForceExpandHeight(c.ExpandHeight);
    std::vector<SceneObject*> children;
    for (const Child& wanted : c.Children) {
        SceneObject& child = f.Scene.CreateObject("child", &groupObject);
        // The wanted size goes in twice. With child control off the group keeps the rectangle's
        // own size, with control on it takes the element's preferred size, so one table entry
        // serves both modes.
        child.Transform().SetSizeDelta({wanted.PreferredWidth, wanted.PreferredHeight});
        auto& element = child.AddComponent<LayoutElement>();
        element.SetPreferredWidth(wanted.PreferredWidth);
        element.SetPreferredHeight(wanted.PreferredHeight);
        children.push_back(&child);
    }
    f.Scene.Frame();
    std::vector<Placed> result;
    Rect g = groupObject.Transform().LocalRect();
    for (SceneObject* child : children) {
        Vector2 corners[4];
        child->Transform().GetWorldCorners(corners);
        Vector2 groupTopLeft = groupObject.Transform().TransformPoint({g.XMin(), g.YMax()});
        // The corners run from bottom-left (0) to top-left (1) and top-right (2). World y grows
        // upwards, so the child's y is subtracted from the group's to make Top grow downwards.
        result.push_back({corners[1].X - groupTopLeft.X, groupTopLeft.Y - corners[1].Y,
                          corners[2].X - corners[1].X, corners[1].Y - corners[0].Y});
    }
    return result;
}

} // namespace

TEST(Layout, GroupsPlaceChildrenAsExpected) {
    const Padding none{};
    // Padding is given as left, right, top, bottom. In the centred case 300 - 10 - 20 leaves 270,
    // so left is 10 + (270 - 100) / 2 = 95, and top is 30 + (330 - 100) / 2 = 145. With spacing
    // -140 each 160 high card starts 20 below the one before. For lower right the content is 100 +
    // 5 + 100 = 205 high and starts at 400 - 205 = 195.
    const std::vector<GroupCase> cases = {
        {"vertical, sizes kept, from the top",
         true,
         10,
         none,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{100, 50}, {80, 60}},
         {{0, 0, 100, 50}, {0, 60, 80, 60}}},
        {"vertical, negative spacing overlaps like a column of cards",
         true,
         -140,
         none,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         false,
         {{300, 160}, {300, 160}, {300, 160}},
         {{0, 0, 300, 160}, {0, 20, 300, 160}, {0, 40, 300, 160}}},
        {"vertical, padding and centred content",
         true,
         0,
         Padding{10, 20, 30, 40},
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         {{100, 100}},
         {{95, 145, 100, 100}}},
        {"vertical, controlled width stretches to the inner width only when flexible",
         true,
         0,
         Padding{10, 10, 0, 0},
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         false,
         {{100, 50}},
         {{10, 0, 280, 50}}},
        {"vertical, force expand shares the surplus height",
         true,
         0,
         none,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         true,
         {{100, 100}, {100, 100}},
         {{0, 0, 100, 200}, {0, 200, 100, 200}}},
        {"vertical, lower right alignment",
         true,
         5,
         none,
         TextAnchor::LowerRight,
         false,
         false,
         false,
         false,
         {{100, 100}, {50, 100}},
         {{200, 195, 100, 100}, {250, 300, 50, 100}}},
        {"vertical, content taller than the group shrinks towards the minimum (0)",
         true,
         0,
         none,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         false,
         {{100, 400}, {100, 400}},
         {{0, 0, 100, 200}, {0, 200, 100, 200}}},
        {"horizontal, negative spacing fans cards",
         false,
         -75,
         none,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         false,
         {{100, 160}, {100, 160}, {100, 160}},
         {{0, 0, 100, 160}, {25, 0, 100, 160}, {50, 0, 100, 160}}},
        {"horizontal, padding and bottom alignment",
         false,
         10,
         Padding{5, 0, 0, 15},
         TextAnchor::LowerLeft,
         false,
         false,
         false,
         false,
         {{50, 100}, {60, 80}},
         {{5, 285, 50, 100}, {65, 305, 60, 80}}},
        {"horizontal, centred row",
         false,
         0,
         none,
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         {{100, 100}},
         {{100, 150, 100, 100}}},
    };
    for (const GroupCase& c : cases) {
        std::vector<Placed> got = Arrange(c);
        // A row whose Children and Expected differ in length stops the test here, before the loop
        // could index past the shorter list.
        ASSERT_EQ(got.size(), c.Expected.size()) << c.Name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].Left, c.Expected[i].Left, 1e-3) << c.Name << " child " << i;
            EXPECT_NEAR(got[i].Top, c.Expected[i].Top, 1e-3) << c.Name << " child " << i;
            EXPECT_NEAR(got[i].Width, c.Expected[i].Width, 1e-3) << c.Name << " child " << i;
            EXPECT_NEAR(got[i].Height, c.Expected[i].Height, 1e-3) << c.Name << " child " << i;
        }
    }
}

// Sizes travel up the tree and back down: cards give a column its height, columns give the row its
// preferred size, then the row sizes the columns and they size the cards. One frame has to settle
// all levels.
TEST(Layout, NestedGroupsSizeFromTheirContent) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& row = f.MakeRect(canvas, "row", 0, 0, 1000, 500);
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.SetSpacing(10);
    h.SetChildControlWidth(true);
    h.SetChildControlHeight(true);
    std::vector<SceneObject*> columns;
    for (int c = 0; c < 2; ++c) {
        SceneObject& column = f.Scene.CreateObject("column", &row);
        auto& v = column.AddComponent<VerticalLayoutGroup>();
        v.SetSpacing(-100);
        v.SetPadding({0, 0, 5, 0});
        v.SetChildControlWidth(true);
        v.SetChildControlHeight(true);
        v.SetChildForceExpandWidth(true);
        auto& size = column.AddComponent<LayoutElement>();
        // The column has two sources of size: this element fixes the width at 120, while its unset
        // height leaves the group's computed height in force.
        size.SetPreferredWidth(120);
        size.SetFlexibleWidth(0); // otherwise the column's own expanding group makes it flexible
        for (int k = 0; k < c + 2; ++k) {
            SceneObject& card = f.Scene.CreateObject("card", &column);
            card.AddComponent<LayoutElement>().SetPreferredHeight(150);
        }
        columns.push_back(&column);
    }
    f.Scene.Frame();
    // First column: 5 + 150 + 50 = 205 high; second: 5 + 150 + 50 + 50 = 255; the row's own
    // height is the taller one.
    EXPECT_FLOAT_EQ(columns[0]->Transform().Width(), 120);
    EXPECT_FLOAT_EQ(columns[0]->Transform().Height(), 205);
    EXPECT_FLOAT_EQ(columns[1]->Transform().Height(), 255);
    // Along the row's own axis (0) the widths add up with the spacing, 120 + 10 + 120; across it
    // (1) the tallest column counts.
    EXPECT_FLOAT_EQ(h.TotalPreferred(0), 250);
    EXPECT_FLOAT_EQ(h.TotalPreferred(1), 255);
    SceneObject& lastCard = columns[1]->Child(2);
    EXPECT_FLOAT_EQ(lastCard.Transform().Width(), 120) << "cards take the column's width";
    Vector2 corners[4];
    lastCard.Transform().GetWorldCorners(corners);
    // The second column starts after 120 + 10. Its third card lies two steps of 150 - 100 = 50
    // below the top padding of 5, measured down from the row's top at 500.
    EXPECT_FLOAT_EQ(corners[1].X, 130);
    EXPECT_FLOAT_EQ(corners[1].Y, 500 - 5 - 100);
}

TEST(Layout, InactiveAndIgnoredChildrenDoNotCountAndChangesRelayout) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& column = f.MakeRect(canvas, "column", 0, 0, 100, 600);
    auto& v = column.AddComponent<VerticalLayoutGroup>();
    SceneObject* cards[3];
    for (auto& card : cards) {
        card = &f.Scene.CreateObject("card", &column);
        card->Transform().SetSizeDelta({100, 100});
    }
    // The two skipped cards come first in sibling order, so if either took up room the third card
    // would be pushed down from the top edge.
    cards[0]->SetActive(false);
    cards[1]->AddComponent<LayoutElement>().SetIgnoreLayout(true);
    // The group must not write to an ignored child, so this position has to survive the frame.
    cards[1]->Transform().SetAnchoredPosition({7, 7});
    f.Scene.Frame();
    Vector2 top = cards[2]->Transform().TransformPoint({0, 50});
    EXPECT_FLOAT_EQ(top.Y, 600);
    EXPECT_EQ(cards[1]->Transform().AnchoredPosition(), Vector2(7, 7));

    cards[0]->SetActive(true);
    // One card now precedes the third, whose top falls by 100 - 20 = 80 to 520. A result of 500
    // would mean the spacing change was missed, and 440 that the ignored card was counted.
    v.SetSpacing(-20);
    f.Scene.Frame();
    top = cards[2]->Transform().TransformPoint({0, 50});
    EXPECT_FLOAT_EQ(top.Y, 520);
}

TEST(Layout, ImmediateRebuildGivesResultsWithinTheFrame) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& column = f.MakeRect(canvas, "column", 0, 0, 100, 600);
    auto& v = column.AddComponent<VerticalLayoutGroup>();
    v.SetChildControlHeight(true);
    SceneObject& card = f.Scene.CreateObject("card", &column);
    auto& e = card.AddComponent<LayoutElement>();
    f.Scene.Frame();
    e.SetPreferredHeight(321);
    // The setter alone must not resize the card; otherwise the check after the rebuild would prove
    // nothing.
    EXPECT_NE(card.Transform().Height(), 321);
    LayoutRebuilder::ForceRebuildLayoutImmediate(canvas.Transform().Root());
    EXPECT_FLOAT_EQ(card.Transform().Height(), 321);
}
