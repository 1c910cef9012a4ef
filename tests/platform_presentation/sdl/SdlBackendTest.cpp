#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "OffscreenCommandLine.h"
#include "Platform/Backends/Sdl/PngFile.h"
#include "Platform/Backends/Sdl/SdlCommandLine.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Graphics/TexturePainter.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

std::shared_ptr<Sprite> LeftRedRightBlue(int pixelsPerUnit) {
    auto t = Texture::Create(pixelsPerUnit, pixelsPerUnit);
    TexturePainter p(*t);
    p.FillRect(0, 0, pixelsPerUnit / 2.0f, static_cast<float>(pixelsPerUnit), Color::Red());
    p.FillRect(pixelsPerUnit / 2.0f, 0, pixelsPerUnit / 2.0f, static_cast<float>(pixelsPerUnit),
               Color::Blue());
    return Sprite::Create(t, static_cast<float>(pixelsPerUnit));
}

// Pixel sums of a region: how much ink a text left.
long Ink(const Texture& image, int x0, int y0, int w, int h) {
    long sum = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            sum += image.GetPixel(x, y).r;
        }
    }
    return sum;
}

}  // namespace

// A known scene through the whole SDL path: scene -> draw list -> SDL renderer -> PNG -> pixels.
TEST(SdlBackend, RendersAKnownSceneIntoAPngWithTheExpectedPixels) {
    SdlHost host(Offscreen(200, 400), "pixels");
    ASSERT_TRUE(host.Ok()) << host.Error();
    Scene& scene = host.Scene();
    auto& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;  // 40 pixels per unit on a 400-pixel-high screen
    camera.backgroundColor = Color::Black();
    auto sprite = LeftRedRightBlue(40);
    auto& plain = scene.CreateObject("Plain");
    plain.transform().SetPosition({-1, 2, 0});
    plain.AddComponent<SpriteRenderer>().sprite = sprite;
    auto& mirrored = scene.CreateObject("Mirrored");
    mirrored.transform().SetPosition({1, 2, 0});
    auto& mirroredRenderer = mirrored.AddComponent<SpriteRenderer>();
    mirroredRenderer.sprite = sprite;
    mirroredRenderer.flipX = true;

    auto& canvasObject = scene.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<UI::Canvas>();
    canvas.scaleMode = UI::Canvas::ScaleMode::ConstantPixelSize;
    auto& faded = scene.CreateObject("Faded", canvasObject);
    faded.AddComponent<UI::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {60, 20});
    faded.AddComponent<UI::CanvasGroup>().alpha = 0.5f;
    faded.AddComponent<UI::Image>().color = Color::White();
    auto& chinese = scene.CreateObject("Chinese", canvasObject);
    chinese.AddComponent<UI::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100},
                                                  {200, 60});
    auto& text = chinese.AddComponent<UI::Text>();
    text.SetText("帥");
    text.fontSize = 48;
    text.alignment = UI::TextAnchor::MiddleCenter;

    host.Frame(1.0 / 60);
    fs::path path = fs::temp_directory_path() / "sdl-scene.png";
    std::string error;
    ASSERT_TRUE(host.Backend().SaveScreenshot(path.string(), &error)) << error;
    auto image = PngFile::Read(path.string(), &error);
    fs::remove(path);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width(), 200);
    ASSERT_EQ(image->Height(), 400);

    // Sprite centred on world (-1, 2) = pixel (60, 120): red left of centre, blue right.
    EXPECT_EQ(image->GetPixel(50, 120), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image->GetPixel(70, 120), (Color32{0, 0, 255, 255}));
    // Mirrored twin at (140, 120): blue on the left now.
    EXPECT_EQ(image->GetPixel(130, 120), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(image->GetPixel(150, 120), (Color32{255, 0, 0, 255}));
    // The faded group's white at alpha 0.5 over black, centred 20 pixels below the middle.
    EXPECT_NEAR(image->GetPixel(100, 220).g, 128, 2);
    // The Chinese character left glyph strokes, not a blank or a solid block, around (100, 300).
    long ink = Ink(*image, 70, 270, 60, 60);
    long full = 255L * 60 * 60;
    EXPECT_GT(ink, full / 20);
    EXPECT_LT(ink, full / 2);
    EXPECT_TRUE(Font::Default()->Rasterizer().HasGlyph(U'帥'));
    // A character the font lacks is drawn as its replacement box: the strokes above are not that.
    text.SetText("\xF3\xB0\x80\x80");
    host.Frame(1.0 / 60);
    auto box = host.Backend().Video().Capture();
    long differing = 0;
    for (int y = 270; y < 330; ++y) {
        for (int x = 70; x < 130; ++x) {
            differing += image->GetPixel(x, y).r != box->GetPixel(x, y).r;
        }
    }
    EXPECT_GT(differing, 100);
}

TEST(SdlBackend, MouseFingersAndKeysBecomeTheFramesInput) {
    SdlHost host(Offscreen(200, 400), "input");
    ASSERT_TRUE(host.Ok()) << host.Error();
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 30;
    down.button.y = 100;
    push(down);
    for (SDL_Keycode key : {SDLK_3, SDLK_MINUS, SDLK_EQUALS, SDLK_ESCAPE}) {
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = key;
        push(k);
    }
    host.Frame(1.0 / 60);
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{30, 300}));  // origin at the lower left
    for (KeyCode key : {KeyCode::Alpha3, KeyCode::Minus, KeyCode::Equals, KeyCode::Escape}) {
        EXPECT_TRUE(Input::GetKeyDown(key));
    }
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha4));

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    push(up);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    host.Frame(1.0 / 60);
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // keys count in their own frame only
    ASSERT_EQ(Input::TouchCount(), 1u);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 300}));
    EXPECT_TRUE(Input::PointerWentDown());  // the first finger is the primary pointer too
}

TEST(SdlCommandLine, ReadsItsOptionsAndReportsMistakes) {
    auto ok = SdlCommandLine::Parse(std::vector<std::string>{"--offscreen", "--size", "320x640",
                                                             "--screenshot", "/tmp/a.png", "--no-audio"});
    EXPECT_TRUE(ok.errors.empty());
    EXPECT_TRUE(ok.offscreen);
    EXPECT_FALSE(ok.audio);
    EXPECT_EQ(ok.width, 320);
    EXPECT_EQ(ok.height, 640);
    EXPECT_EQ(ok.screenshotPath, "/tmp/a.png");
    EXPECT_EQ(ok.frames, 30);  // a screenshot without --frames is taken after 30

    struct Case {
        std::vector<std::string> args;
    };
    for (const Case& c : {Case{{"--size", "320"}}, Case{{"--size", "0x10"}}, Case{{"--frames", "-3"}},
                          Case{{"--frames", "12abc"}}, Case{{"--frames"}}, Case{{"--bogus"}},
                          Case{{"--frame"}}, Case{{"--device", "Nokia3310"}}}) {
        auto parsed = SdlCommandLine::Parse(c.args);
        EXPECT_EQ(parsed.errors.size(), 1u) << c.args[0];
        EXPECT_EQ(parsed.width, 405);
    }
}

TEST(SdlCommandLine, HelpAndDeviceListEndWellAndMistakesEndWithTwo) {
    EXPECT_EQ(SdlCommandLine::Parse(std::vector<std::string>{"--help"}).EarlyExit("test"), 0);
    EXPECT_EQ(SdlCommandLine::Parse(std::vector<std::string>{"--list-devices"}).EarlyExit("test"), 0);
    EXPECT_EQ(SdlCommandLine::Parse(std::vector<std::string>{"--frame", "60"}).EarlyExit("test"), 2);
    EXPECT_EQ(SdlCommandLine::Parse(std::vector<std::string>{"--offscreen"}).EarlyExit("test"), std::nullopt);
    const auto phone = SdlCommandLine::Parse(std::vector<std::string>{"--device", "iPhoneX", "--landscape"});
    EXPECT_TRUE(phone.errors.empty());
    EXPECT_EQ(phone.device, "iPhoneX");
    EXPECT_TRUE(phone.landscape);
    // Without a phone, the desktop window is turned: wide.
    const auto wide = SdlCommandLine::Parse(std::vector<std::string>{"--landscape"});
    EXPECT_TRUE(wide.errors.empty());
    EXPECT_EQ(wide.width, 720);
    EXPECT_EQ(wide.height, 405);
    EXPECT_EQ(SdlCommandLine::Parse(std::vector<std::string>{"--size", "900x500", "--landscape"}).width, 900);
    EXPECT_NE(SdlCommandLine::Usage("test").find("--device NAME"), std::string::npos);
}

// A window simulating a phone: the phone's shape in points, its covered strips cut from the safe
// area and drawn dark over a white scene.
TEST(SdlBackend, ADeviceProfileShapesTheWindowAndDarkensTheCoveredStrips) {
    SdlCommandLine options = Offscreen(200, 200);
    options.device = "iPhoneX";
    SdlHost host(options, "phone");
    ASSERT_TRUE(host.Ok()) << host.Error();
    auto& canvasObject = host.Scene().CreateObject("Canvas");
    canvasObject.AddComponent<UI::Canvas>();
    auto& background = host.Scene().CreateObject("White", canvasObject);
    auto& rect = background.AddComponent<UI::RectTransform>();
    rect.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    background.AddComponent<UI::Image>().color = Color::White();
    host.Frame(1.0 / 60);

    const ScreenState& screen = host.Runtime().ScreenInfo();
    ASSERT_EQ(screen.width, 375);
    ASSERT_EQ(screen.height, 812);
    EXPECT_EQ(screen.safeArea, (Rect{0, 34, 375, 812 - 34 - 44}));
    EXPECT_FLOAT_EQ(screen.dpi, 160.0f);
    auto frame = host.Backend().Video().Capture();
    ASSERT_TRUE(frame);
    // Captured rows run from the top: the notch strip, the middle, the home-bar strip.
    EXPECT_LT(frame->GetPixel(187, 20).r, 40);
    EXPECT_EQ(frame->GetPixel(187, 400).r, 255);
    EXPECT_LT(frame->GetPixel(187, 800).r, 40);
}

// Without a display nothing waits for vertical blanks: the host keeps to the target frame rate.
TEST(SdlHost, OffscreenRunsAtTheTargetFrameRate) {
    SdlCommandLine options = Offscreen(64, 64);
    options.frames = 6;
    SdlHost host(options, "paced");
    ASSERT_TRUE(host.Ok()) << host.Error();
    EXPECT_FALSE(host.Backend().Video().HasVsync());
    host.Runtime().SetTargetFrameRate(60);
    const auto start = std::chrono::steady_clock::now();
    host.Run();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(host.Backend().Frames(), 6);
    EXPECT_GE(elapsed, std::chrono::milliseconds(80)) << "six frames at 60 per second take 100 ms";
}
