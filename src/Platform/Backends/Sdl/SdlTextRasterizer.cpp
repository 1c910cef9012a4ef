#include "Platform/Backends/Sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include "Platform/Backends/Web/WebFonts.h"
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <string>

namespace Platform {

namespace {

constexpr int kMaxPixelSize = 512;

bool EnsureTtf() {
    if (TTF_WasInit()) {
        return true;
    }
    return TTF_Init() == 0;
}

}  // namespace

std::string SdlTextRasterizer::FindCjkFont(int* faceIndex) {
#ifdef __EMSCRIPTEN__
    // A page has no fontconfig: its font is the subset the build packed into it.
    if (faceIndex) {
        *faceIndex = 0;
    }
    return WebFonts::PackagedCjkFont;
#else
    if (!FcInit()) {
        return {};
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pattern) {
        FcFini();
        return {};
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        FcLangSet* langs = nullptr;
        bool hasChinese =
            FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangDifferentLang;
        if (hasChinese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            path = reinterpret_cast<const char*>(file);
            int index = 0;
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            if (faceIndex) {
                *faceIndex = index;
            }
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // Only the file name is needed from here on; fontconfig's configuration can go.
    FcFini();
    return path;
#endif
}

std::shared_ptr<SdlTextRasterizer> SdlTextRasterizer::CreateWithSystemCjkFont() {
    if (!EnsureTtf()) {
        return nullptr;
    }
    int index = 0;
    std::string path = FindCjkFont(&index);
    if (path.empty()) {
        return nullptr;
    }
    auto rasterizer = std::make_shared<SdlTextRasterizer>(path, index);
    if (!rasterizer->FontAt(16)) {
        return nullptr;
    }
    return rasterizer;
}

SdlTextRasterizer::SdlTextRasterizer(std::string path, int faceIndex)
    : path(std::move(path)), faceIndex(faceIndex) {
    EnsureTtf();
}

SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& [size, font] : fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

TTF_Font* SdlTextRasterizer::FontAt(int pixelSize, TextStyle style) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_pair(pixelSize, style.bold);
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        return it->second;
    }
    // One handle per style: SDL_ttf's style is a property of the open font, and its glyph cache
    // is flushed whenever the style changes.
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
    if (font && style.bold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    fonts[key] = font;
    return font;
}

TextMetrics SdlTextRasterizer::Measure(std::string_view utf8, int pixelSize) {
    return MeasureStyled(utf8, pixelSize, {});
}

AlphaMask SdlTextRasterizer::Render(std::string_view utf8, int pixelSize) {
    return RenderStyled(utf8, pixelSize, {});
}

TextMetrics SdlTextRasterizer::MeasureStyled(std::string_view utf8, int pixelSize, TextStyle style) {
    TTF_Font* font = FontAt(pixelSize, style);
    if (!font) {
        return {};
    }
    TextMetrics m;
    std::string text(utf8);
    int w = 0;
    int h = 0;
    if (!text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) {
        m.width = w;
    }
    m.height = TTF_FontLineSkip(font);
    m.ascent = TTF_FontAscent(font);
    return m;
}

AlphaMask SdlTextRasterizer::RenderStyled(std::string_view utf8, int pixelSize, TextStyle style) {
    TTF_Font* font = FontAt(pixelSize, style);
    TextMetrics m = MeasureStyled(utf8, pixelSize, style);
    AlphaMask mask{m.width, m.height, std::vector<uint8_t>(static_cast<size_t>(m.width) * m.height, 0)};
    if (!font || utf8.empty() || m.width == 0) {
        return mask;
    }
    std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        return mask;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
        return mask;
    }
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    int width = std::min(surface->w, mask.width);
    int height = std::min(surface->h, mask.height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            mask.alpha[static_cast<size_t>(y) * mask.width + x] = pixels[y * surface->pitch + x * 4 + 3];
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

bool SdlTextRasterizer::HasGlyph(char32_t codepoint) {
    TTF_Font* font = FontAt(16);
    if (!font) {
        return false;
    }
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

}  // namespace Platform
