// A full-screen ad on every phone, upright and sideways: its close control is a finger's target (at
// least 44 points square) inside the safe area, its creative and count-down stay in the safe area
// clear of it, and the frame loop wakes for each step of the count-down.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Screen.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Rect.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"

namespace {

using Platform::Rect;
using Platform::Ads::FullScreenAdView;

struct Held {
    std::string profile;
    bool landscape = false;
};

void PrintTo(const Held& held, std::ostream* out) {
    *out << held.profile << (held.landscape ? " sideways" : " upright");
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect RectOf(const Platform::Component& component) {
    return component.GetComponent<Platform::UI::RectTransform>()->ScreenRect();
}

class FullScreenAdLayout : public testing::TestWithParam<Held> {};

TEST_P(FullScreenAdLayout, TheCloseControlIsAFingersTargetInsideTheSafeArea) {
    Platform::HeadlessHost host;
    ASSERT_TRUE(host.SimulateDevice(GetParam().profile, GetParam().landscape));
    auto& view = FullScreenAdView::Create(host.Scene().CreateObject("Ad"), "Rewarded", 3.0, 5.0);
    host.StepFrames(2);

    const Rect safe = Platform::Screen::safeArea();
    const float pixelsPerPoint = Platform::Screen::dpi() / 160.0f;
    const Rect close = RectOf(*view.CloseButton());
    const Rect creative = RectOf(*view.CreativeButton());
    EXPECT_GE(close.width, 44.0f * pixelsPerPoint - 0.5f);
    EXPECT_GE(close.height, 44.0f * pixelsPerPoint - 0.5f);
    EXPECT_TRUE(Inside(close, safe)) << "close " << close.x << ", " << close.y;
    EXPECT_TRUE(Inside(creative, safe)) << "creative " << creative.y << " to " << creative.yMax();
    EXPECT_FALSE(Overlap(close, creative));

    // The count-down's next step is the frame loop's next wake-up, at most a second away.
    const auto due = host.Runtime().SecondsUntilFrameDue();
    ASSERT_TRUE(due.has_value());
    EXPECT_LE(*due, 1.0 + 1e-6);
    const std::string shown = view.CountdownText();
    host.Step(*due);
    EXPECT_NE(view.CountdownText(), shown);
}

std::vector<Held> EveryPhoneBothWays() {
    std::vector<Held> held;
    for (const Platform::DeviceProfile& profile : Platform::DeviceProfile::All()) {
        held.push_back({std::string(profile.name), false});
        held.push_back({std::string(profile.name), true});
    }
    return held;
}

INSTANTIATE_TEST_SUITE_P(Phones, FullScreenAdLayout, testing::ValuesIn(EveryPhoneBothWays()),
                         [](const testing::TestParamInfo<Held>& info) {
                             return info.param.profile + (info.param.landscape ? "Sideways" : "Upright");
                         });

}  // namespace
