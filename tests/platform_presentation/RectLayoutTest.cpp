#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UiFixture.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

}  // namespace

TEST(CanvasScale, FitsWidthHeightOrABlendOfBoth) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    for (const Case& c : {Case{{540, 960}, 0.0f, 0.5f}, Case{{1080, 2400}, 0.0f, 1.0f},
                          Case{{1080, 2400}, 1.0f, 1.25f}, Case{{540, 1920}, 0.5f, 0.70710678f}}) {
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.expected, 1e-5)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(RectTransformLayout, AnchorsAndPivotGiveTheScreenRectangle) {
    UiFixture ui;
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;  // screen pixels, canvas scale 0.5, screen 540 x 960
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"bottom-left pivot, offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 40},
         {200, 100},
         {320, 500, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}, {480, 900, 50, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {10, 10, 520, 940}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 860, 540, 100}},
    };
    for (const Case& c : cases) {
        auto& rt = ui.Node(c.name, ui.CanvasObject(), {}, {});
        rt.Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(rt.ScreenRect(), c.expected, c.name);
    }
}

TEST(RectTransformLayout, NestedNodesFollowTheirParentsRectangleAndScale) {
    UiFixture ui;
    auto& panel = ui.Node("Panel", ui.CanvasObject(), {100, 0}, {400, 400});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& child = ui.Node("Child", panel.gameObject(), {}, {});
    child.Set({0, 0}, {0, 0}, {0, 0}, {20, 20}, {100, 100});  // parent's lower-left corner
    // Panel centre at canvas (100, 0) -> screen (320, 480); scaled size 400 * 0.5 * 0.5 = 100 px.
    ExpectRect(panel.ScreenRect(), {270, 430, 100, 100}, "panel");
    ExpectRect(child.ScreenRect(), {275, 435, 25, 25}, "child");
    // Halving the screen scale halves everything again.
    ui.canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    ui.canvas->constantScaleFactor = 0.25f;
    ExpectRect(child.ScreenRect(), {270 + 2.5f, 480 - 25 + 2.5f, 12.5f, 12.5f}, "child at 0.25");
}

TEST(RectTransformLayout, OffsetsMoveOneEdgeAndKeepTheOther) {
    UiFixture ui;
    auto& rt = ui.Node("Bar", ui.CanvasObject(), {}, {});
    rt.Stretch({10, 20}, {30, 40});
    EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -40}));
    rt.SetOffsetMin({50, 20});
    EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -40}));
    ExpectRect(rt.rect(), {-(1080 - 80) / 2.0f, -(1920 - 60) / 2.0f, 1080 - 80, 1920 - 60}, "rect");
}

TEST(LayoutGroups, VerticalGroupStacksChildrenInsideItsPadding) {
    UiFixture ui;
    auto& column = ui.Node("Column", ui.CanvasObject(), {}, {400, 1000}, false);
    auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 20, 0};
    group.spacing = 5;
    group.childForceExpandHeight = false;
    for (int i = 0; i < 3; ++i) {
        auto& row = ui.Node("Row" + std::to_string(i), column.gameObject(), {}, {}, true);
        auto& e = row.gameObject().AddComponent<LayoutElement>();
        e.preferredHeight = 100.0f + 10.0f * i;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Column top in canvas units is +500; rows start 20 below it; widths fill 400 - 20.
    float top = 500 - 20;
    for (int i = 0; i < 3; ++i) {
        auto* row = column.transform().GetChild(i).gameObject().GetComponent<RectTransform>();
        float height = 100.0f + 10.0f * i;
        Rect screen = row->ScreenRect();
        EXPECT_NEAR(screen.width, 380 * 0.5f, 0.01f);
        EXPECT_NEAR(screen.height, height * 0.5f, 0.01f);
        EXPECT_NEAR(screen.yMax(), 480 + top * 0.5f, 0.01f) << "row " << i;
        EXPECT_NEAR(screen.x, 270 - 200 * 0.5f + 10 * 0.5f, 0.01f);
        top -= height + 5;
    }
}

TEST(LayoutGroups, TheFrameLaysOutBeforeInputSoATapFindsTheArrangedButton) {
    UiFixture ui;
    auto& column = ui.Node("Column", ui.CanvasObject(), {}, {400, 1000}, false);
    auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    std::vector<int> clicks(2, 0);
    for (int i = 0; i < 2; ++i) {
        auto& row = ui.Node("Row" + std::to_string(i), column.gameObject(), {}, {}, true);
        row.gameObject().AddComponent<LayoutElement>().preferredHeight = 200;
        row.gameObject().AddComponent<Button>().onClick.AddListener([&clicks, i] { ++clicks[i]; });
    }
    // Nothing was drawn and no layout asked for: the first frame itself arranges the rows (Row1
    // spans canvas units 100 to 300 from the top, screen y 480 + 250 - 150 = 580 at scale 0.5).
    ui.Tap({270, 480 + 250 - 150});
    EXPECT_EQ(clicks, (std::vector<int>{0, 1}));
    // A row that grows is laid out at the end of the frame, and hit where it is now from then on.
    column.transform().GetChild(0).gameObject().GetComponent<LayoutElement>()->preferredHeight = 600;
    ui.host.Step();
    EXPECT_NEAR(
        column.transform().GetChild(1).gameObject().GetComponent<RectTransform>()->ScreenRect().yMax(),
        480 + 250 - 300, 0.01f);
    ui.Tap({270, 480 + 250 - 250});
    EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
}

TEST(LayoutGroups, HorizontalGroupSharesFreeSpaceOrAlignsByChildAlignment) {
    UiFixture ui;
    auto& strip = ui.Node("Strip", ui.CanvasObject(), {}, {600, 100}, false);
    auto& group = strip.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 20;
    for (int i = 0; i < 2; ++i) {
        auto& cell = ui.Node("Cell" + std::to_string(i), strip.gameObject(), {}, {});
        cell.gameObject().AddComponent<LayoutElement>().preferredWidth = 100;
    }
    auto cellRect = [&](int i) {
        return strip.transform().GetChild(i).gameObject().GetComponent<RectTransform>()->rect();
    };
    auto cellLeft = [&](int i) {
        auto* rt = strip.transform().GetChild(i).gameObject().GetComponent<RectTransform>();
        return rt->anchoredPosition().x - rt->pivot().x * rt->sizeDelta().x;
    };
    LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    EXPECT_FLOAT_EQ(cellRect(0).width, 290);  // (600 - 20) / 2 with force-expand
    EXPECT_FLOAT_EQ(cellLeft(1), 310);
    EXPECT_FLOAT_EQ(cellRect(0).height, 100);

    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::MiddleRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    EXPECT_FLOAT_EQ(cellRect(0).width, 100);
    EXPECT_FLOAT_EQ(cellLeft(0), 600 - 220);
    EXPECT_FLOAT_EQ(cellLeft(1), 600 - 100);
}

TEST(LayoutGroups, ContentSizeFitterWrapsAGroupAroundItsChildrenAndATextAroundItsLine) {
    UiFixture ui;
    auto& box = ui.Node("Box", ui.CanvasObject(), {}, {10, 10}, false);
    auto& group = box.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {5, 5, 5, 5};
    group.spacing = 10;
    auto& fitter = box.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& label = ui.host.Scene().CreateObject("Label", box.gameObject());
    auto& text = label.AddComponent<Text>();
    text.fontSize = 20;
    text.SetText("ABCD");  // fixed metrics: 4 x 10 wide, 25 high
    auto& other = ui.Node("Other", box.gameObject(), {}, {});
    other.gameObject().AddComponent<LayoutElement>().preferredHeight = 30;

    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    EXPECT_FLOAT_EQ(box.sizeDelta().x, 40 + 10);
    EXPECT_FLOAT_EQ(box.sizeDelta().y, 25 + 30 + 10 + 10);
    text.SetText("ABCDEFGH");
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    EXPECT_FLOAT_EQ(box.sizeDelta().x, 80 + 10);
    // An inactive child takes no room.
    other.gameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    EXPECT_FLOAT_EQ(box.sizeDelta().y, 25 + 10);
}
