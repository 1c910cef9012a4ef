#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "FrameworkFixture.h"
#include "OrvoFramework/UI/Components/SafeArea/SafeAreaBehavior.h"
#include "OrvoFramework/UI/Components/SafeArea/SafeAreaExtraMargin.h"
#include "OrvoFramework/UI/Utils/SafeAreaUtils.h"
#include "Platform/Application/Screen.h"
#include "Platform/Log/LogCapture.h"
#include "UiScene.h"

using namespace OrvoFramework::UI;
using FrameworkTest::UiScene;
using Platform::LogLevel;
using Platform::Rect;
using Platform::Vector2;

namespace {

void SetScreen(UiScene& ui, int w, int h, Rect safe) {
    auto& screen = ui.host.Runtime().ScreenInfo();
    screen.width = w;
    screen.height = h;
    screen.safeArea = safe;
    screen.orientation =
        h > w ? Platform::ScreenOrientation::Portrait : Platform::ScreenOrientation::LandscapeLeft;
}

void ExpectAnchors(const Platform::UI::RectTransform& rect, Vector2 min, Vector2 max,
                   const std::string& what) {
    EXPECT_NEAR(rect.anchorMin().x, min.x, 1e-6f) << what;
    EXPECT_NEAR(rect.anchorMin().y, min.y, 1e-6f) << what;
    EXPECT_NEAR(rect.anchorMax().x, max.x, 1e-6f) << what;
    EXPECT_NEAR(rect.anchorMax().y, max.y, 1e-6f) << what;
}

struct Fitted {
    Platform::UI::RectTransform* rect;
    SafeAreaBehavior* fitter;
};

template <class Configure>
Fitted AddFitter(UiScene& ui, Configure configure) {
    auto scope = ui.Scene().BeginBuild();
    auto& rect = ui.Node("SafeRoot", ui.CanvasObject(), {}, {0, 0}, false);
    auto& fitter = rect.gameObject().AddComponent<SafeAreaBehavior>();
    configure(fitter);
    return {&rect, &fitter};
}

struct SimReset {
    ~SimReset() { SafeAreaBehavior::Sim = SafeAreaBehavior::SimDevice::None; }
};

}  // namespace

TEST(SafeAreaBehavior, FitsTheAnchorsEdgeByEdgeAndLogsThePixels) {
    struct Case {
        const char* what;
        int w, h;
        Rect safe;
        bool top, bottom, left, right;
        Vector2 min, max;
        const char* line;
    };
    const Case cases[] = {
        {"all edges",
         1080,
         2340,
         {0, 0, 1080, 2250},
         true,
         true,
         true,
         true,
         {0, 0},
         {1, 2250.0f / 2340.0f},
         "SafeAreaBehavior: New safe area applied to xMin=0, yMin=0, xMax=1080, yMax=2250 on original screen "
         "w=1080, h=2340"},
        {"top off",
         1080,
         2340,
         {0, 0, 1080, 2250},
         false,
         true,
         true,
         true,
         {0, 0},
         {1, 1},
         "SafeAreaBehavior: New safe area applied to xMin=0, yMin=0, xMax=1080, yMax=2340 on original screen "
         "w=1080, h=2340"},
        {"notch and home bar",
         1125,
         2436,
         {0, 102, 1125, 2202},
         true,
         true,
         true,
         true,
         {0, 102.0f / 2436.0f},
         {1, 2304.0f / 2436.0f},
         nullptr},
        {"landscape, left and bottom off",
         2436,
         1125,
         {132, 63, 2172, 1062},
         true,
         false,
         false,
         true,
         {0, 0},
         {2304.0f / 2436.0f, 1},
         nullptr},
    };
    for (const Case& c : cases) {
        UiScene ui;
        SetScreen(ui, c.w, c.h, c.safe);
        Platform::LogCapture log;
        Fitted f = AddFitter(ui, [&](SafeAreaBehavior& s) {
            s.Top = c.top;
            s.Bottom = c.bottom;
            s.Left = c.left;
            s.Right = c.right;
        });
        ExpectAnchors(*f.rect, c.min, c.max, c.what);  // fitted when created
        if (c.line) {
            EXPECT_TRUE(log.Contains(LogLevel::Info, c.line)) << c.what;
        }
        EXPECT_EQ(f.fitter->LastSafeArea, c.safe) << c.what;
    }
}

TEST(SafeAreaBehavior, RefitsOnlyWhenTheAreaTheSizeOrTheOrientationChanges) {
    UiScene ui;
    SetScreen(ui, 1080, 2340, {0, 0, 1080, 2250});
    Fitted f = AddFitter(ui, [](SafeAreaBehavior&) {});
    // Nothing changed: the anchors are not touched and nothing is logged.
    f.rect->SetAnchorMin({0.25f, 0.25f});
    Platform::LogCapture log;
    ui.host.StepFrames(3);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(f.rect->anchorMin(), (Vector2{0.25f, 0.25f}));

    // A rotation to landscape with the notch on the left is fitted in the next frame.
    SetScreen(ui, 2340, 1080, {90, 0, 2250, 1080});
    ui.host.Step();
    ExpectAnchors(*f.rect, {90.0f / 2340.0f, 0}, {1, 1}, "rotated");
    EXPECT_EQ(log.Lines().size(), 1u);

    // Same safe area and size, other orientation: fitted again.
    ui.host.Runtime().ScreenInfo().orientation = Platform::ScreenOrientation::LandscapeRight;
    ui.host.Step();
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(SafeAreaBehavior, ABrokenSafeAreaLeavesTheAnchorsButIsStillLogged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Rect broken : {Rect{-10, 0, 1080, 1920}, Rect{nan, 0, 1080, 1920}}) {
        UiScene ui;
        SetScreen(ui, 1080, 1920, {0, 0, 1080, 1920});
        Fitted f = AddFitter(ui, [](SafeAreaBehavior&) {});
        f.rect->SetAnchorMin({0.1f, 0.1f});
        ui.host.Runtime().ScreenInfo().safeArea = broken;
        Platform::LogCapture log;
        ui.host.Step();
        EXPECT_EQ(f.rect->anchorMin(), (Vector2{0.1f, 0.1f}));
        EXPECT_TRUE(log.ContainsPart(LogLevel::Info, "SafeAreaBehavior: New safe area applied to xMin="));
    }
}

TEST(SafeAreaBehavior, SimulatesAPhoneOnlyInTheAuthoringTool) {
    SimReset reset;
    UiScene ui;
    SetScreen(ui, 2436, 1125, {0, 0, 2436, 1125});
    SafeAreaBehavior::Sim = SafeAreaBehavior::SimDevice::iPhoneX;
    EXPECT_EQ(SafeAreaBehavior::CurrentSafeArea(), (Rect{0, 0, 2436, 1125}));  // a player build

    ui.host.Runtime().AppInfo().isEditor = true;
    const Rect landscape = SafeAreaBehavior::CurrentSafeArea();
    EXPECT_NEAR(landscape.x, 132, 1e-3);
    EXPECT_NEAR(landscape.y, 63, 1e-3);
    EXPECT_NEAR(landscape.width, 2172, 1e-3);
    EXPECT_NEAR(landscape.height, 1062, 1e-3);

    SetScreen(ui, 1440, 2960, {0, 0, 1440, 2960});
    SafeAreaBehavior::Sim = SafeAreaBehavior::SimDevice::Pixel3XL_LSR;
    const Rect portrait = SafeAreaBehavior::CurrentSafeArea();
    EXPECT_NEAR(portrait.height, 2789, 1e-2);
    Fitted f = AddFitter(ui, [](SafeAreaBehavior&) {});
    ExpectAnchors(*f.rect, {0, 0}, {1, 2789.0f / 2960.0f}, "simulated Pixel 3 XL");
}

TEST(SafeAreaBehavior, TheSimulatedPhonesMatchThePlatformsDeviceProfiles) {
    struct Case {
        const char* profile;
        bool landscape;
        SafeAreaBehavior::SimDevice sim;
    };
    const Case cases[] = {
        {"iPhoneX", false, SafeAreaBehavior::SimDevice::iPhoneX},
        {"iPhoneX", true, SafeAreaBehavior::SimDevice::iPhoneX},
        {"iPhoneXsMax", false, SafeAreaBehavior::SimDevice::iPhoneXsMax},
        {"iPhoneXsMax", true, SafeAreaBehavior::SimDevice::iPhoneXsMax},
        {"Pixel3XL", false, SafeAreaBehavior::SimDevice::Pixel3XL_LSL},
        {"Pixel3XL", true, SafeAreaBehavior::SimDevice::Pixel3XL_LSR},
    };
    SimReset reset;
    for (const Case& c : cases) {
        const std::string what = std::string(c.profile) + (c.landscape ? " landscape" : " portrait");
        UiScene ui;
        ASSERT_TRUE(ui.host.SimulateDevice(c.profile, c.landscape)) << what;
        const Rect device = Platform::Screen::safeArea();
        ui.host.Runtime().AppInfo().isEditor = true;
        SafeAreaBehavior::Sim = c.sim;
        const Rect simulated = SafeAreaBehavior::CurrentSafeArea();
        EXPECT_NEAR(simulated.x, device.x, 1.0f) << what;
        EXPECT_NEAR(simulated.y, device.y, 1.0f) << what;
        EXPECT_NEAR(simulated.width, device.width, 1.0f) << what;
        EXPECT_NEAR(simulated.height, device.height, 1.0f) << what;
        SafeAreaBehavior::Sim = SafeAreaBehavior::SimDevice::None;
    }
}

TEST(SafeAreaBehavior, AnObjectWithoutALayoutRectangleIsReportedAndRemoved) {
    FrameworkTest::QuietLog quiet;
    UiScene ui;
    Platform::LogCapture log;
    auto& object = ui.Scene().CreateObject("Loose");
    object.AddComponent<SafeAreaBehavior>();
    Platform::Handle<Platform::GameObject> kept = object;
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "SafeAreaBehavior: cannot apply the safe area: Loose has no layout rectangle"));
    ui.host.Step();
    EXPECT_FALSE(kept);
}

TEST(SafeAreaExtraMargin, AddsItsMarginsOnlyWhenTheScreenHasAVerticalInset) {
    for (bool inset : {true, false}) {
        UiScene ui;
        SetScreen(ui, 1080, 2340, inset ? Rect{0, 60, 1080, 2200} : Rect{0, 0, 1080, 2340});
        Platform::UI::RectTransform* rect = nullptr;
        {
            auto scope = ui.Scene().BeginBuild();
            rect = &ui.Node("Bar", ui.CanvasObject(), {}, {0, 0}, false);
            rect->Stretch({5, 7}, {11, 13});
            auto& margin = rect->gameObject().AddComponent<SafeAreaExtraMargin>();
            margin.modifiedMarginTop = 40;
            margin.modifiedMarginBottom = 30;
        }
        ui.host.Step();
        if (inset) {
            EXPECT_EQ(rect->offsetMax(), (Vector2{-11, -40}));
            EXPECT_EQ(rect->offsetMin(), (Vector2{5, 30}));
        } else {
            EXPECT_EQ(rect->offsetMax(), (Vector2{-11, -13}));
            EXPECT_EQ(rect->offsetMin(), (Vector2{5, 7}));
        }
    }
}

TEST(SafeAreaUtils, DistancesFromEachEdge) {
    UiScene ui;
    SetScreen(ui, 2436, 1125, {132, 63, 2172, 1062});
    EXPECT_TRUE(SafeAreaUtils::HasSafeAreaX());
    EXPECT_TRUE(SafeAreaUtils::HasSafeAreaY());
    EXPECT_EQ(SafeAreaUtils::SafeAreaDistanceTop(), 0);
    EXPECT_EQ(SafeAreaUtils::SafeAreaDistanceBottom(), 63);
    EXPECT_EQ(SafeAreaUtils::SafeAreaDistanceLeft(), 132);
    EXPECT_EQ(SafeAreaUtils::SafeAreaDistanceRight(), 132);
    SetScreen(ui, 1080, 1920, {0, 0, 1080, 1920});
    EXPECT_FALSE(SafeAreaUtils::HasSafeAreaX());
    EXPECT_FALSE(SafeAreaUtils::HasSafeAreaY());
}
