// Draws the page's install icons with the game's own art: Red's general on the game's backdrop,
// as PNG files of the given sizes. Maskable: the backdrop fills the whole square (a launcher may
// cut it to a circle or a rounded square) and the piece keeps inside the middle 80 %, the part
// every mask leaves.
//
//     node cchess-icons.js --font FONT.ttf --out FOLDER 192 512     # FOLDER/icon-192.png, ...
//
// Built for node with the web preset (cmake/Web.cmake runs it at build time), so the pieces are
// drawn by the very code and font the page uses.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "App/Art/ArtPalette.h"
#include "App/Art/PieceArt.h"
#include "App/Scene/UiPalette.h"
#include "Platform/Backends/Sdl/PngFile.h"
#include "Platform/Backends/Sdl/SdlTextRasterizer.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Graphics/TexturePainter.h"

namespace {

constexpr int kGeneral = 4;
// The piece's disc radius as a share of the icon's side: with its shadow it stays inside the
// maskable safe circle (radius 0.4).
constexpr float kPieceRadiusShare = 0.34f;

std::shared_ptr<Platform::Texture> DrawIcon(int size) {
    auto icon =
        Platform::Texture::Create(size, size, Platform::Color32::From(App::Scenes::UiPalette::Backdrop));
    Platform::TexturePainter painter(*icon);
    const float middle = static_cast<float>(size) * 0.5f;
    // A lighter ring behind the piece, the board's wood seen through the backdrop.
    painter.FillCircle(middle, middle, static_cast<float>(size) * 0.395f,
                       App::Art::ArtPalette::WoodDark.WithAlpha(0.55f));

    const float pixelsPerUnit =
        kPieceRadiusShare * static_cast<float>(size) / App::Art::ArtPalette::PIECE_RADIUS;
    const auto piece = App::Art::PieceArt::Build(CChess::Core::PieceColor::Red, kGeneral, pixelsPerUnit);
    const Platform::Texture& art = *piece->GetTexture();
    // The disc's centre (the sprite's pivot) on the icon's centre.
    const int left =
        static_cast<int>(std::lround(middle - piece->PivotX() * static_cast<float>(art.Width())));
    const int top =
        static_cast<int>(std::lround(middle - (1.0f - piece->PivotY()) * static_cast<float>(art.Height())));
    for (int y = 0; y < art.Height(); ++y) {
        for (int x = 0; x < art.Width(); ++x) {
            if (!icon->Contains(left + x, top + y)) continue;
            const Platform::Color32 p = art.GetPixel(x, y);
            if (p.a == 0) continue;
            const Platform::Color color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1.0f};
            std::uint8_t* target =
                icon->MutableData() + (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(size) +
                                       static_cast<std::size_t>(left + x)) *
                                          4;
            Platform::TexturePainter::BlendPixel(target, color, p.a / 255.0f);
        }
    }
    icon->MarkChanged();
    return icon;
}

int Usage() {
    std::fprintf(stderr, "usage: cchess-icons --font FONT.ttf --out FOLDER SIZE...\n");
    return 2;
}

}  // namespace

int Run(int argc, char** argv) {
    std::string font;
    std::string out;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--font" && i + 1 < argc) {
            font = argv[++i];
        } else if (argument == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (const int size = std::atoi(argument.c_str()); size >= 16 && size <= 4096) {
            sizes.push_back(size);
        } else {
            return Usage();
        }
    }
    if (font.empty() || out.empty() || sizes.empty()) return Usage();

    auto rasterizer = std::make_shared<Platform::SdlTextRasterizer>(font, 0);
    if (!rasterizer->HasGlyph(U'帥')) {
        std::fprintf(stderr, "cchess-icons: %s has no glyph for the general\n", font.c_str());
        return 1;
    }
    Platform::Font::SetDefault(std::make_shared<Platform::Font>(rasterizer, "cjk"));
    for (const int size : sizes) {
        const std::string path = out + "/icon-" + std::to_string(size) + ".png";
        std::string error;
        if (!Platform::PngFile::Write(path, *DrawIcon(size), &error)) {
            std::fprintf(stderr, "cchess-icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cchess-icons: %s\n", error.what());
        return 1;
    }
}
