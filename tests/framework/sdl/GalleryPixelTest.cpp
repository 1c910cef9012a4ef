#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GalleryScene.h"
#include "Platform/Backends/Sdl/PngFile.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Graphics/Texture.h"

using Platform::Color32;

namespace {

// The gallery in an offscreen SDL window; frames are stepped by the test, and what it checks is
// the PNG the window saves, read back.
class GalleryWindow {
  public:
    explicit GalleryWindow(const std::string& device = {}) {
        Platform::SdlCommandLine options;
        options.offscreen = true;
        options.audio = false;
        options.device = device;
        host = std::make_unique<Platform::SdlHost>(options, "framework gallery test");
        if (host->Ok()) gallery = &GalleryScene::Build(host->Runtime());
    }
    bool Ok() const { return host->Ok(); }
    void Advance(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            host->Frame(1.0 / 60);
    }
    std::shared_ptr<Platform::Texture> Shot(const std::string& name) {
        const auto path = (std::filesystem::temp_directory_path() / ("framework-" + name + ".png")).string();
        std::string error;
        EXPECT_TRUE(host->Backend().SaveScreenshot(path, &error)) << error;
        auto image = Platform::PngFile::Read(path, &error);
        EXPECT_TRUE(image) << error;
        std::filesystem::remove(path);
        return image;
    }

    std::unique_ptr<Platform::SdlHost> host;
    GalleryScene* gallery = nullptr;
};

int Brightness(Color32 c) {
    return c.r + c.g + c.b;
}

}  // namespace

TEST(GalleryPixels, APopupDimsThePanelBehindItsCard) {
    GalleryWindow window;
    ASSERT_TRUE(window.Ok()) << window.host->Error();
    window.gallery->Show(GalleryScene::Screen::Popup);
    window.Advance(0.2);
    auto before = window.Shot("before");
    ASSERT_TRUE(before);
    // A cell of the panel near its top-left corner, well outside the popup's card.
    const int w = before->Width();
    const int h = before->Height();
    const int cellX = w * 12 / 100;
    const int cellY = h * 22 / 100;
    const Color32 cell = before->GetPixel(cellX, cellY);

    window.gallery->OpenPopup();
    window.Advance(0.4);
    auto after = window.Shot("after");
    ASSERT_TRUE(after);
    const Color32 dimmed = after->GetPixel(cellX, cellY);
    // Black at 0.6 over the cell leaves 40 % of its light.
    EXPECT_NEAR(Brightness(dimmed), Brightness(cell) * 0.4, 12.0);
    EXPECT_GT(Brightness(cell), Brightness(dimmed) + 40);
    // The card is drawn undimmed over the dimming in the middle of the screen.
    const Color32 card = after->GetPixel(w / 2, h / 2 - h / 10);
    EXPECT_NEAR(card.r, 236, 3);
    EXPECT_NEAR(card.g, 226, 3);
    EXPECT_NEAR(card.b, 204, 3);
}

TEST(GalleryPixels, ASimulatedNotchKeepsHeaderAndFooterInsideTheSafeArea) {
    GalleryWindow window("iPhoneX");
    ASSERT_TRUE(window.Ok()) << window.host->Error();
    window.gallery->Show(GalleryScene::Screen::SafeArea);
    window.Advance(0.1);
    auto shot = window.Shot("notch");
    ASSERT_TRUE(shot);
    const int w = shot->Width();
    const int h = shot->Height();
    // iPhone X portrait: 44 of 812 points covered at the top, 34 at the bottom.
    const int top = h * 44 / 812;
    const int bottom = h * 34 / 812;
    const auto isGreen = [](Color32 c) { return c.g > c.r + 40 && c.g > c.b + 40; };
    const auto isRed = [](Color32 c) { return c.r > c.g + 80 && c.r > c.b + 80; };
    EXPECT_FALSE(isGreen(shot->GetPixel(w / 2, top / 2))) << "the notch strip is not the header";
    EXPECT_TRUE(isGreen(shot->GetPixel(w / 2, top + 6))) << "the header starts right below the notch";
    EXPECT_TRUE(isRed(shot->GetPixel(w / 2, h - bottom - 6))) << "the footer ends right above the home bar";
    EXPECT_FALSE(isRed(shot->GetPixel(w / 2, h - bottom / 2))) << "the home bar strip is not the footer";
}
