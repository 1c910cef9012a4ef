#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "Platform/Backends/Sdl/PngFile.h"
#include "Platform/Backends/Sdl/SdlTextRasterizer.h"
#include "Platform/Backends/Sdl/SdlVideo.h"
#include "Platform/Graphics/SoftwareRasterizer.h"
#include "Platform/Graphics/TexturePainter.h"

using namespace Platform;

namespace {

class SdlOffscreen : public ::testing::Test {
  protected:
    void SetUp() override {
        SdlVideo::Options options;
        options.offscreen = true;
        options.rasterizer = SdlVideo::Options::Rasterizer::SdlRenderer;  // SDL's own drawing, checked
        options.width = 64;
        options.height = 48;
        std::string error;
        video = SdlVideo::Create(options, &error);
        ASSERT_TRUE(video) << error;
    }
    void TearDown() override { video.reset(); }

    // Presents the list, saves it as PNG and reads the file back, so the whole path is checked.
    std::shared_ptr<Texture> RenderThroughPng(const DrawList& list, const std::string& name) {
        video->Present(list);
        auto path = (std::filesystem::temp_directory_path() / (name + ".png")).string();
        std::string error;
        EXPECT_TRUE(video->SaveScreenshot(path, &error)) << error;
        auto image = PngFile::Read(path, &error);
        EXPECT_TRUE(image) << error;
        std::filesystem::remove(path);
        return image;
    }

    std::unique_ptr<SdlVideo> video;
};

// Left half red, right half blue: shows which way a flip went.
std::shared_ptr<Texture> TwoColourTexture() {
    auto t = Texture::Create(8, 8);
    TexturePainter p(*t);
    p.FillRect(0, 0, 4, 8, Color::Red());
    p.FillRect(4, 0, 4, 8, Color::Blue());
    return t;
}

DrawCommand Quad(const Texture* texture, float x, float y, float w, float h) {
    DrawCommand c;
    c.texture = texture;
    if (texture) {
        c.srcWidth = static_cast<float>(texture->Width());
        c.srcHeight = static_cast<float>(texture->Height());
    }
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    return c;
}

}  // namespace

TEST_F(SdlOffscreen, RendersTintedFadedAndMirroredQuadsLikeTheSoftwareRasterizer) {
    auto texture = TwoColourTexture();
    DrawList list;
    list.clearColor = Color::Black();
    list.Add(Quad(texture.get(), 0, 0, 16, 16));
    DrawCommand mirrored = Quad(texture.get(), 16, 0, 16, 16);
    mirrored.flipX = true;
    list.Add(mirrored);
    DrawCommand faded = Quad(nullptr, 32, 0, 16, 16);
    faded.color = Color{1, 1, 1, 0.5f};
    list.Add(faded);
    DrawCommand tinted = Quad(texture.get(), 48, 0, 16, 16);
    tinted.color = Color{0.5f, 1, 1, 1};
    list.Add(tinted);

    auto image = RenderThroughPng(list, "sdl-quads");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), 64);
    EXPECT_EQ(image->GetPixel(2, 8), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image->GetPixel(13, 8), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(image->GetPixel(18, 8), (Color32{0, 0, 255, 255}));  // mirrored: blue on the left
    EXPECT_EQ(image->GetPixel(29, 8), (Color32{255, 0, 0, 255}));
    EXPECT_NEAR(image->GetPixel(40, 8).g, 128, 2);  // half-transparent white over black
    EXPECT_NEAR(image->GetPixel(50, 8).r, 128, 2);  // red tinted by half
    EXPECT_EQ(image->GetPixel(40, 30), (Color32{0, 0, 0, 255}));

    Texture software(64, 48);
    SoftwareRasterizer::Execute(list, software);
    for (auto [x, y] : {std::pair{2, 8}, {13, 8}, {18, 8}, {29, 8}, {40, 8}, {50, 8}, {40, 30}}) {
        Color32 a = image->GetPixel(x, y);
        Color32 b = software.GetPixel(x, y);
        EXPECT_NEAR(a.r, b.r, 2) << x << "," << y;
        EXPECT_NEAR(a.g, b.g, 2) << x << "," << y;
        EXPECT_NEAR(a.b, b.b, 2) << x << "," << y;
    }
}

TEST_F(SdlOffscreen, ReuploadsATextureWhenItsPixelsChange) {
    auto texture = Texture::Create(4, 4, Color32{255, 0, 0, 255});
    DrawList list;
    list.Add(Quad(texture.get(), 0, 0, 64, 48));
    video->Present(list);
    EXPECT_EQ(video->Capture()->GetPixel(10, 10), (Color32{255, 0, 0, 255}));
    texture->Fill(Color32{0, 255, 0, 255});
    video->Present(list);
    EXPECT_EQ(video->Capture()->GetPixel(10, 10), (Color32{0, 255, 0, 255}));
}

TEST(SdlTextRasterizer, ChineseCharactersRenderAsGlyphsNotBoxes) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    auto rasterizer = SdlTextRasterizer::CreateWithSystemCjkFont();
    ASSERT_TRUE(rasterizer) << "no font with Chinese glyphs found through fontconfig";
    for (char32_t cp : {U'帥', U'將', U'車', U'馬', U'炮', U'兵', U'卒'}) {
        EXPECT_TRUE(rasterizer->HasGlyph(cp));
    }
    EXPECT_FALSE(rasterizer->HasGlyph(U'\U000F0000'));  // private use: the font has no glyph

    AlphaMask general = rasterizer->Render("帥", 48);
    AlphaMask chariot = rasterizer->Render("車", 48);
    AlphaMask missing = rasterizer->Render("\xF3\xB0\x80\x80", 48);  // U+F0000, drawn as the font's box
    ASSERT_GT(general.width, 20);
    auto ink = [](const AlphaMask& m) {
        long sum = 0;
        for (uint8_t a : m.alpha) {
            sum += a;
        }
        return sum;
    };
    EXPECT_GT(ink(general), 0);
    EXPECT_NE(general.alpha, chariot.alpha);  // two characters, two different shapes
    EXPECT_NE(general.alpha, missing.alpha);
    // Latin text lays out narrower than the same number of Chinese characters.
    EXPECT_LT(rasterizer->Measure("AB", 32).width, rasterizer->Measure("帥將", 32).width);
    // Rich text's bold: the same characters, more ink.
    const AlphaMask plainWord = rasterizer->RenderStyled("Check", 32, {});
    const AlphaMask boldWord = rasterizer->RenderStyled("Check", 32, {.bold = true});
    EXPECT_GT(ink(boldWord), ink(plainWord) * 11 / 10);
}
