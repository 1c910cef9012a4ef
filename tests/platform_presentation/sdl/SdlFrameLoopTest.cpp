// The desktop frame loop draws only what changed, sleeps until the next event or wake-up, wakes
// for work posted from another thread, and takes the covered strips from a system that knows them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "OffscreenCommandLine.h"
#include "Platform/Application/Screen.h"
#include "Platform/Backends/Headless/PosixSystemServices.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

using namespace Platform;

namespace {

// A phone's browser: it reports a notch and a home bar in points.
class NotchedSystem : public PosixSystemServices {
  public:
    // The order is top, bottom, left, right, as the last test shows: 20 raises the lower edge, 10
    // narrows the width, and 30 + 20 come off the height.
    std::optional<EdgeInsets> SafeAreaInsets() const override { return EdgeInsets{30, 20, 0, 10}; }
};

// The image is stretched over the whole canvas, so a pixel in the middle of the screen shows its
// colour. The component belongs to the host's scene; use the reference only while the host lives.
UI::Image& WhiteScreen(SdlHost& host) {
    auto& canvasObject = host.Scene().CreateObject("Canvas");
    canvasObject.AddComponent<UI::Canvas>();
    auto& background = host.Scene().CreateObject("White", canvasObject);
    background.AddComponent<UI::RectTransform>().Stretch();
    return background.AddComponent<UI::Image>();
}

}  // namespace

TEST(SdlFrameLoop, DrawsAFrameOnlyWhenItChangedOrAScreenshotWantsIt) {
    SdlHost host(Offscreen(120, 200), "draw on change");
    ASSERT_TRUE(host.Ok()) << host.Error();
    UI::Image& white = WhiteScreen(host);
    for (int i = 0; i < 10; ++i)
        host.Frame(1.0 / 60.0);
    // Ten frames were run but only the first was drawn, since the nine after it changed nothing.
    EXPECT_EQ(host.Backend().Frames(), 10);
    EXPECT_EQ(host.Backend().PresentedFrames(), 1);

    white.color = Color::Red();
    host.Frame(1.0 / 60.0);
    // The second frame after the colour change must add no drawing, hence 2 and not 3 below.
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(host.Backend().PresentedFrames(), 2);
    auto frame = host.Backend().Video().Capture();
    ASSERT_TRUE(frame);
    // Green tells the two colours apart: white has 255 there and red has 0, while their red
    // channels are equal.
    EXPECT_EQ(frame->GetPixel(60, 100).g, 0) << "the red frame is on the screen";

    // A screenshot reads back a frame drawn for it, though nothing changed.
    const auto path = std::filesystem::temp_directory_path() / "cchess-draw-on-change.png";
    // A file left by an earlier run would make the existence check pass without a new screenshot.
    std::filesystem::remove(path);
    host.Backend().RequestScreenshot(path.string());
    host.Frame(1.0 / 60.0);
    EXPECT_EQ(host.Backend().PresentedFrames(), 3);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
}

TEST(SdlFrameLoop, WorkPostedFromAnotherThreadWakesTheSleepingLoop) {
    SdlHost host(Offscreen(64, 64), "wake up");
    ASSERT_TRUE(host.Ok()) << host.Error();
    host.Frame(1.0 / 60.0);
    bool ran = false;
    // The queue is captured by value, so the thread holds its own handle to it. The flag is
    // captured by reference and is read only after the join and the next frame.
    std::thread poster([queue = host.Runtime().MainThread(), &ran] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        queue->Post([&ran] { ran = true; });
    });
    const auto start = std::chrono::steady_clock::now();
    // The post comes after about 50 ms and the time-out after 10 s, so the 5 s limit separates the
    // two clearly.
    host.Backend().WaitForEvents(10.0);
    const auto waited = std::chrono::steady_clock::now() - start;
    poster.join();
    EXPECT_LT(waited, std::chrono::seconds(5)) << "the post ends the wait, not its time-out";
    host.Frame(1.0 / 60.0);
    EXPECT_TRUE(ran);
}

TEST(SdlFrameLoop, TakesTheCoveredStripsFromTheSystem) {
    SdlHost host(Offscreen(200, 400), "insets");
    ASSERT_TRUE(host.Ok()) << host.Error();
    host.Runtime().SetSystem(std::make_shared<NotchedSystem>());
    host.Frame(1.0 / 60.0);
    // The insets are in points and the safe area in pixels. At scale 1 on this 200 x 400 screen
    // the area starts at y = 20 and is 190 wide and 350 high.
    const float scale = host.Backend().Video().PixelScaleY();
    const Rect safe = Screen::safeArea();
    EXPECT_FLOAT_EQ(safe.x, 0.0f);
    EXPECT_FLOAT_EQ(safe.y, 20.0f * scale);
    EXPECT_FLOAT_EQ(safe.width, static_cast<float>(Screen::width()) - 10.0f * scale);
    EXPECT_FLOAT_EQ(safe.height, static_cast<float>(Screen::height()) - 50.0f * scale);
}
