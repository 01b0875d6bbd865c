/*
 * Rectangles are placed on the fixture's canvases, and their screen corners, hit results and alpha
 * are compared with numbers worked out by hand. Most layout tests read a rectangle through
 * Corners, which rebuilds the active canvases first, so a change of size, parent or children is
 * already in the result. The scroll test instead drives the pointer and asks which objects lie
 * under a point. Unless a test sets another screen size, the expected numbers fit a screen of 1080
 * by 1920 with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui_fixture.h"

namespace nk {
namespace {

class UiLayout : public UiFixture {
protected:
    // Lower left and upper right corners on the screen.
    std::pair<Vector2, Vector2> Corners(RectTransform& rt) {
        // The rebuild has to come before the corners are read: layout groups may still have to
        // place their children, and a screen resize has to reach the canvas.
        for (Canvas* c : Canvas::ActiveCanvases()) c->Rebuild();
        auto corners = rt.WorldCorners();
        return {corners[0], corners[2]};
    }
    // Each axis is checked apart, with the label in both messages, so a failure tells which
    // coordinate is off. A hundredth of a unit allows for float rounding.
    void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    }
};

TEST_F(UiLayout, AnchorsPivotAndPositionPlaceTheRectangleOnEveryScreen) {
    auto& rt = Layer(1).AddChild("Corner").AddComponent<RectTransform>();
    // Anchor and pivot are both the upper right corner, so the offset is the gap to the screen's
    // edge. At 1080 x 1920 the corner lands on (1080 - 20, 1920 - 30) = (1060, 1890), and the size
    // puts the lower left at (860, 1790).
    rt.Place({1, 1}, {-20, -30}, {200, 100}, {1, 1});
    // At 540 x 960 everything halves. At 1280 x 720 the scale is 720 / 1920 = 0.375, so the 20
    // unit gap becomes 7.5 pixels and 20 + 200 units become 82.5.
    const struct {
        int w, h;
        Vector2 lowerLeft, upperRight;
    } screens[] = {
        {1080, 1920, {860, 1790}, {1060, 1890}},
        {540, 960, {430, 895}, {530, 945}},
        // Landscape: the canvas keeps 1920 units of height and widens; the box stays top right.
        {1280, 720, {1280 - 82.5f, 720 - 48.75f}, {1280 - 7.5f, 720 - 11.25f}},
    };
    for (const auto& s : screens) {
        Screen::SetSize(s.w, s.h);
        auto [lo, hi] = Corners(rt);
        ExpectNear(lo, s.lowerLeft, "lower left");
        ExpectNear(hi, s.upperRight, "upper right");
    }
}

TEST_F(UiLayout, StretchFollowsTheParentWithInsets) {
    auto& panel = Layer(2).AddChild("Panel").AddComponent<RectTransform>();
    panel.Place({0.5f, 0.5f}, {0, 0}, {600, 400});
    auto& inner = panel.gameObject().AddChild("Inner").AddComponent<RectTransform>();
    // The insets run left, bottom, right, top. The panel spans 240 to 840 and 760 to 1160, so each
    // edge of the inner rectangle moves inwards from one of those.
    inner.Stretch(10, 20, 30, 40);
    auto [lo, hi] = Corners(inner);
    ExpectNear(lo, {240 + 10, 760 + 20}, "lower left");
    ExpectNear(hi, {840 - 30, 1160 - 40}, "upper right");
    // The panel grows about its centre, 100 units to each side. The inner rectangle is not touched
    // again: its insets are kept and its width follows.
    panel.SetSizeDelta({800, 400});
    auto [lo2, hi2] = Corners(inner);
    ExpectNear(lo2, {140 + 10, 760 + 20}, "after the parent grew");
    ExpectNear(hi2, {940 - 30, 1160 - 40}, "after the parent grew");
}

TEST_F(UiLayout, MovingTheTransformMovesTheAnchoredPosition) {
    auto& rt = Layer(1).AddChild("Hand").AddComponent<RectTransform>();
    rt.Place({0, 0}, {100, 100}, {50, 50});
    // The tween moves the transform and knows nothing of anchors. The anchored position has to
    // follow it: 100 + 300 = 400.
    Tweens::LocalMove(rt.transform(), rt.transform().LocalPosition() + Vector3{300, 0, 0}, 0.5f);
    game.Advance(0.5);
    ExpectNear(rt.AnchoredPosition(), {400, 100}, "after a move tween");

    auto& other = Layer(3).AddChild("Other").AddComponent<RectTransform>();
    other.Place({1, 1}, {-100, -100}, {200, 200});
    Vector2 before = Corners(rt).first;
    // With true the world position is kept, so the anchored position must be worked out anew
    // against the new parent.
    rt.transform().SetParent(&other.transform(), true);
    ExpectNear(Corners(rt).first, before, "kept its place on the screen");
    // Anchored at the new parent's lower left corner (880, 1720), the hand's centre is at (400, 100).
    ExpectNear(rt.AnchoredPosition(), {400 - 880, 100 - 1720}, "anchored to the new parent");
}

TEST_F(UiLayout, VerticalGroupStacksActiveChildrenAndFitsItsHeight) {
    auto& list = Layer(1).AddChild("List").AddComponent<RectTransform>();
    // Pivot and anchor are at the top centre, so the list hangs from y = 1820 and spans x from 290
    // to 790. The height of 10 is replaced once the group fits its content.
    list.Place({0.5f, 1}, {0, -100}, {500, 10}, {0.5f, 1});
    auto& layout = list.gameObject().AddComponent<VerticalLayoutGroup>(10);
    layout.SetPadding({20, 20, 30, 30});
    // Width is controlled and height is not: the items' 100 becomes 500 - 20 - 20 = 460, while
    // their own 80 stays.
    layout.SetChildControlSize(true, false);
    layout.SetChildForceExpand(true, false);
    layout.SetFitContent(true);
    std::vector<RectTransform*> items;
    for (int i = 0; i < 4; ++i) {
        auto& item = list.gameObject().AddChild("Item" + std::to_string(i)).AddComponent<RectTransform>();
        item.SetSizeDelta({100, 80});
        items.push_back(&item);
    }
    // An inactive child takes neither height nor spacing, so item 3 moves up into the third place:
    // 1820 - 30 - 2 * (80 + 10) = 1610. The 0 among the expected tops fills the unused index.
    items[2]->gameObject().SetActive(false);
    // Top of the list at 1920 - 100; items 80 high, 10 apart, after 30 of padding.
    const float expectedTops[] = {1790, 1700, 0, 1610};
    for (int i : {0, 1, 3}) {
        auto [lo, hi] = Corners(*items[static_cast<size_t>(i)]);
        EXPECT_NEAR(hi.y, expectedTops[i], 0.01f) << "item " << i;
        EXPECT_NEAR(hi.y - lo.y, 80, 0.01f);
        EXPECT_NEAR(lo.x, 290 + 20, 0.01f) << "padded on the left";
        EXPECT_NEAR(hi.x - lo.x, 460, 0.01f) << "widened to the group";
    }
    EXPECT_NEAR(list.Size().y, 30 + 3 * 80 + 2 * 10 + 30, 0.01f);
}

TEST_F(UiLayout, GridFillsRowsFromTheTopLeft) {
    auto& grid = Layer(1).AddChild("Grid").AddComponent<RectTransform>();
    grid.Place({0, 1}, {0, 0}, {1080, 600}, {0, 1});
    grid.gameObject().AddComponent<GridLayoutGroup>(Vector2{300, 200}, Vector2{20, 10}).SetConstraint(
        GridLayoutGroup::Constraint::FixedColumnCount, 3);
    std::vector<RectTransform*> cells;
    // The cells get no size of their own; the grid gives them 300 by 200. Index 4 with three
    // columns is row 1, column 1: left at 300 + 20 = 320, top 200 + 10 = 210 below the screen's
    // top.
    for (int i = 0; i < 5; ++i) cells.push_back(&grid.gameObject().AddChild("Cell").AddComponent<RectTransform>());
    auto [lo4, hi4] = Corners(*cells[4]);
    ExpectNear(lo4, {320, 1920 - 410}, "second row, second column");
    ExpectNear(hi4, {620, 1920 - 210}, "second row, second column");
    auto [lo2, hi2] = Corners(*cells[2]);
    ExpectNear(lo2, {640, 1920 - 200}, "first row, third column");
}

TEST_F(UiLayout, ScrollViewDragsWithinItsBoundsAndClipsWhatIsOutside) {
    GameObject& view = Box(Layer(1), "View", {540, 960}, {600, 400});
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& contentObject = view.AddChild("Content");
    auto& content = contentObject.AddComponent<RectTransform>();
    // Anchored across the view's top edge, the content takes its width from the view, and the size
    // delta's y is its full height. That leaves 1000 - 400 = 600 units to scroll.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 1000});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    for (int i = 0; i < 10; ++i) {
        GameObject& row = contentObject.AddChild("Row" + std::to_string(i));
        row.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -50 - 100.0f * i}, {600, 100});
        row.AddComponent<Image>();
    }
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-4f);  // at the top
    Vector2 belowView{540, 700};                                  // under the view's bottom edge (760)
    // Row4 spans 660 to 760 and would be hit here if the view did not clip it.
    EXPECT_TRUE(NamesUnder(belowView).empty());
    Vector2 lastVisible{540, 800};
    EXPECT_EQ(NamesUnder(lastVisible).front(), "Row3");

    Press({540, 800});
    // Half of the 600 units is scrolled, so the position is 0.5. Row6, centred 650 below the
    // content's top, now lies at 1160 + 300 - 650 = 810, under the probe at 800.
    for (int i = 1; i <= 4; ++i) MoveTo({540, 800 + 75.0f * i});  // 300 up
    Release({540, 1100});
    EXPECT_EQ(NamesUnder(lastVisible).front(), "Row6");
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-3f);

    Press({540, 800});
    // The pointer travels 1000 units but the content stops at 600, which brings Row9 to 1160 + 600
    // - 950 = 810.
    for (int i = 1; i <= 4; ++i) MoveTo({540, 800 + 250.0f * i});  // far past the end
    Release({540, 1800});
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0, 1e-3f);
    EXPECT_EQ(NamesUnder(lastVisible).front(), "Row9");
    scroll.SetVerticalNormalizedPosition(1);
    EXPECT_EQ(NamesUnder(lastVisible).front(), "Row3");
}

TEST_F(UiLayout, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject& window = Box(Layer(3), "Window", {540, 960});
    window.AddComponent<CanvasGroup>(0.5f);
    GameObject& inner = Box(window, "Inner", {100, 100});
    inner.AddComponent<CanvasGroup>(0.5f);
    Box(inner, "Leaf", {50, 50});
    Canvas& canvas = *root->GetComponent<Canvas>();
    canvas.Rebuild();
    // Starts at a value no alpha can have, so the test fails if the leaf is not among the canvas
    // nodes. Two groups of 0.5 give 0.25.
    float leafAlpha = -1;
    for (auto& node : canvas.Nodes())
        if (node.object->Name() == "Leaf") leafAlpha = node.alpha;
    EXPECT_FLOAT_EQ(leafAlpha, 0.25f);
}

}  // namespace
}  // namespace nk
