#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Application/Application.h"
#include "Platform/Application/DeviceIdentifier.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Screen.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Backends/Headless/PosixSystemServices.h"
#include "Platform/Runtime/Runtime.h"
#include "TempFolder.h"

namespace {

using Platform::Rect;
using Platform::ScreenOrientation;

struct ProfileCase {
    const char* name;
    bool landscape;
    int width, height;
    Rect safeArea;
    float dpi;
};

TEST(DeviceProfile, TheHeadlessHostReportsThePhonesScreen) {
    // Pixel figures as the phones report them (the makers' published safe areas).
    const ProfileCase cases[] = {
        {"iPhoneX", false, 1125, 2436, {0, 102, 1125, 2202}, 480},
        {"iPhoneX", true, 2436, 1125, {132, 63, 2172, 1062}, 480},
        {"iPhoneXsMax", false, 1242, 2688, {0, 102, 1242, 2454}, 480},
        {"iPhone14Pro", false, 1179, 2556, {0, 102, 1179, 2277}, 480},
        {"Pixel3XL", false, 1440, 2960, {0, 0, 1440, 2789}, 560},
        {"Pixel3XL", true, 2960, 1440, {171, 0, 2789, 1440}, 560},
    };
    for (const ProfileCase& c : cases) {
        Platform::HeadlessHost host;
        ASSERT_TRUE(host.SimulateDevice(c.name, c.landscape)) << c.name;
        EXPECT_EQ(Platform::Screen::width(), c.width) << c.name;
        EXPECT_EQ(Platform::Screen::height(), c.height) << c.name;
        const Rect safe = Platform::Screen::safeArea();
        EXPECT_NEAR(safe.x, c.safeArea.x, 0.01) << c.name << c.landscape;
        EXPECT_NEAR(safe.y, c.safeArea.y, 0.01) << c.name << c.landscape;
        EXPECT_NEAR(safe.width, c.safeArea.width, 0.01) << c.name << c.landscape;
        EXPECT_NEAR(safe.height, c.safeArea.height, 0.01) << c.name << c.landscape;
        EXPECT_FLOAT_EQ(Platform::Screen::dpi(), c.dpi) << c.name;
        EXPECT_EQ(Platform::Screen::orientation(),
                  c.landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
    }
    Platform::HeadlessHost host;
    EXPECT_FALSE(host.SimulateDevice("Nokia3310"));
    EXPECT_EQ(Platform::Screen::width(), 1080) << "an unknown name leaves the screen as it was";
    EXPECT_EQ(Platform::DeviceProfile::All().size(), 4u);
    EXPECT_EQ(ScreenOrientation::Landscape, ScreenOrientation::LandscapeLeft);
}

TEST(ScreenState, ResizeKeepsTheCoveredStrips) {
    Platform::ScreenState screen;
    screen.SetInsets({.top = 100, .bottom = 50, .left = 10, .right = 20});
    EXPECT_EQ(screen.safeArea, (Rect{10, 50, 1080 - 30, 1920 - 150}));
    screen.Resize(800, 600);
    EXPECT_EQ(screen.safeArea, (Rect{10, 50, 770, 450}));
    screen.Resize(20, 100);  // smaller than the strips: an empty safe area, never a negative one
    EXPECT_EQ(screen.safeArea.width, 0.0f);
    EXPECT_GE(screen.safeArea.x, 0.0f);
}

TEST(SystemServices, TheInstallIdIsKeptInTheDataFolderAndSurvivesRuns) {
    TempFolder folder;
    std::string first;
    {
        Platform::HeadlessHost host;
        host.Runtime().UseDataFolder(folder.Path());
        first = Platform::Application::deviceUniqueIdentifier();
        EXPECT_TRUE(Platform::DeviceIdentifier::IsWellFormed(first)) << first;
        EXPECT_EQ(Platform::Application::deviceUniqueIdentifier(), first);
    }
    {
        Platform::HeadlessHost host;
        host.Runtime().UseDataFolder(folder.Path());
        EXPECT_EQ(Platform::Application::deviceUniqueIdentifier(), first) << "a second run";
    }
    // A damaged id file gives a new, well-formed id that is kept from then on.
    std::ofstream(folder.Path() / "device_id") << "not an id";
    Platform::PosixSystemServices system;
    const std::string renewed = system.DeviceUniqueIdentifier(folder.Path());
    EXPECT_TRUE(Platform::DeviceIdentifier::IsWellFormed(renewed));
    EXPECT_NE(renewed, first);
    EXPECT_EQ(Platform::PosixSystemServices().DeviceUniqueIdentifier(folder.Path()), renewed);
}

// A data folder that cannot be made (a file stands where its parent should be): the id is not kept,
// but it stays the same for the rest of the run, with that folder or with none.
TEST(SystemServices, AnIdThatCannotBeKeptLastsTheRun) {
    TempFolder folder;
    std::ofstream(folder.Path() / "blocker") << "a file, not a folder";
    const std::filesystem::path unmakeable = folder.Path() / "blocker" / "CChess";
    Platform::PosixSystemServices system;
    const std::string id = system.DeviceUniqueIdentifier(unmakeable);
    EXPECT_TRUE(Platform::DeviceIdentifier::IsWellFormed(id)) << id;
    EXPECT_EQ(system.DeviceUniqueIdentifier(unmakeable), id);
    EXPECT_EQ(system.DeviceUniqueIdentifier({}), id) << "no folder: the same run";
    EXPECT_FALSE(std::filesystem::exists(unmakeable / "device_id"));
}

TEST(SystemServices, ABareRuntimeReachesNoOperatingSystem) {
    Platform::Runtime runtime;
    EXPECT_TRUE(runtime.System().UserDataFolder("CChess").empty());
    EXPECT_FALSE(Platform::Application::UseUserDataFolder("CChess"));
    std::string error;
    EXPECT_FALSE(runtime.System().WriteFileAtomically("/tmp/never", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Platform::Application::deviceUniqueIdentifier(),
              Platform::Application::deviceUniqueIdentifier());
}

}  // namespace
