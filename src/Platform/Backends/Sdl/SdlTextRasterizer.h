#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform/Graphics/TextRasterizer.h"

#include <SDL_ttf.h>

namespace Platform {

// Glyphs from a TrueType font through SDL2_ttf. The font file comes from fontconfig: the first
// match for Simplified Chinese, so the pieces' characters and the Chinese UI texts have glyphs.
class SdlTextRasterizer : public TextRasterizer {
  public:
    // Null when SDL_ttf cannot start or no font is found.
    static std::shared_ptr<SdlTextRasterizer> CreateWithSystemCjkFont();
    // fontconfig's answer: path and face index of a font that covers Chinese, or empty.
    static std::string FindCjkFont(int* faceIndex);

    SdlTextRasterizer(std::string path, int faceIndex);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    TextMetrics Measure(std::string_view utf8, int pixelSize) override;
    AlphaMask Render(std::string_view utf8, int pixelSize) override;
    bool HasGlyph(char32_t codepoint) override;
    TextMetrics MeasureStyled(std::string_view utf8, int pixelSize, TextStyle style) override;
    AlphaMask RenderStyled(std::string_view utf8, int pixelSize, TextStyle style) override;
    const std::string& Path() const { return path; }

  private:
    TTF_Font* FontAt(int pixelSize, TextStyle style = {});

    std::string path;
    int faceIndex;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;  // by pixel size and boldness
};

}  // namespace Platform
