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
#include "Platform/Core/Transform.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace {

using Platform::Rect;
using Platform::Ads::FullScreenAdView;

struct Held {
    // None: the plain desktop window (405 x 720 points at a display's 96 dpi).
    std::string profile;
    bool landscape = false;
};

void PrintTo(const Held& held, std::ostream* out) {
    *out << (held.profile.empty() ? "window" : held.profile) << (held.landscape ? " sideways" : " upright");
}

// Pixels per point of the phone the screen stands for: a phone's own; the plain window is read as a
// phone 360 points wide (405 pixels: 1.125 a point).
float PhonePixelsPerPoint(const Held& held) {
    return held.profile.empty() ? 405.0f / 360.0f : Platform::Screen::dpi() / 160.0f;
}

void Hold(Platform::HeadlessHost& host, const Held& held) {
    if (held.profile.empty()) {
        auto& screen = host.Runtime().ScreenInfo();
        screen.Resize(held.landscape ? 720 : 405, held.landscape ? 405 : 720);
        screen.dpi = 96.0f;
        return;
    }
    ASSERT_TRUE(host.SimulateDevice(held.profile, held.landscape));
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
    Hold(host, GetParam());
    auto& view = FullScreenAdView::Create(host.Scene().CreateObject("Ad"), "Rewarded", 3.0, 5.0);
    host.StepFrames(2);

    const Rect safe = Platform::Screen::safeArea();
    const float pixelsPerPoint = PhonePixelsPerPoint(GetParam());
    const Rect close = RectOf(*view.CloseButton());
    const Rect creative = RectOf(*view.CreativeButton());
    EXPECT_GE(close.width, 44.0f * pixelsPerPoint - 0.5f);
    EXPECT_GE(close.height, 44.0f * pixelsPerPoint - 0.5f);
    EXPECT_TRUE(Inside(close, safe)) << "close " << close.x << ", " << close.y;
    EXPECT_TRUE(Inside(creative, safe)) << "creative " << creative.y << " to " << creative.yMax();
    EXPECT_FALSE(Overlap(close, creative));
    // The count-down reads as on a phone: 16 points.
    auto* countdown = view.transform().Find("Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_GE(static_cast<float>(countdown->gameObject().GetComponent<Platform::UI::Text>()->fontSize),
              16.0f * pixelsPerPoint - 1.0f);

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
    held.push_back({"", false});
    held.push_back({"", true});
    return held;
}

INSTANTIATE_TEST_SUITE_P(Phones, FullScreenAdLayout, testing::ValuesIn(EveryPhoneBothWays()),
                         [](const testing::TestParamInfo<Held>& info) {
                             const std::string name =
                                 info.param.profile.empty() ? "Window" : info.param.profile;
                             return name + (info.param.landscape ? "Sideways" : "Upright");
                         });

}  // namespace
