#include "Platform/Graphics/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/FixedMetricsTextRasterizer.h"
#include "Platform/Graphics/TextRasterizer.h"
#include "Platform/Graphics/Utf8.h"

namespace Platform {
namespace {

// A piece before it is placed, with the metrics of its run.
struct Atom {
    TextLayout::Piece piece;
    int height = 0;
    bool space = false;
    bool newline = false;
};

size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray byte: on its own (the rasterizer shows it as U+FFFD)
}

char32_t FirstCodepoint(std::string_view text) {
    const auto decoded = Utf8::Decode(text.substr(0, Utf8Length(static_cast<unsigned char>(text[0]))));
    return decoded.empty() ? U'\uFFFD' : decoded[0];
}

// Splits a run into words, single spaces, single wide characters and line ends.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> parts;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) parts.push_back(std::move(word));
        word.clear();
    };
    for (size_t at = 0; at < text.size();) {
        const size_t length = std::min(Utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
        const std::string_view character = text.substr(at, length);
        at += length;
        // Spaces, line ends and wide characters stand alone: a line may break before and after each.
        const bool alone = character == " " || character == "\n" ||
                           FixedMetricsTextRasterizer::IsWide(FirstCodepoint(character));
        if (!alone) {
            word += character;
            continue;
        }
        flush();
        parts.emplace_back(character);
    }
    flush();
    return parts;
}

Atom Measure(std::string text, const TextRun& run, int pixelSize, TextRasterizer& rasterizer) {
    Atom atom;
    atom.newline = text == "\n";
    atom.space = text == " ";
    const TextMetrics metrics =
        rasterizer.MeasureStyled(atom.newline ? std::string_view() : text, pixelSize, run.style);
    atom.piece.text = atom.newline ? std::string() : std::move(text);
    atom.piece.style = run.style;
    atom.piece.color = run.color;
    atom.piece.pixelSize = pixelSize;
    atom.piece.width = atom.newline ? 0 : metrics.width;
    atom.piece.ascent = metrics.ascent;
    atom.height = metrics.height;
    return atom;
}

// A word wider than the whole line is cut between its characters, as many as fit per line.
std::vector<Atom> BreakLongWord(const Atom& word, const TextRun& run, int wrapWidth,
                                TextRasterizer& rasterizer) {
    std::vector<Atom> parts;
    std::string current;
    const std::string_view text = word.piece.text;
    for (size_t at = 0; at < text.size();) {
        const size_t length = std::min(Utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
        std::string longer = current + std::string(text.substr(at, length));
        if (!current.empty() &&
            rasterizer.MeasureStyled(longer, word.piece.pixelSize, run.style).width > wrapWidth) {
            parts.push_back(Measure(current, run, word.piece.pixelSize, rasterizer));
            longer = std::string(text.substr(at, length));
        }
        current = std::move(longer);
        at += length;
    }
    if (!current.empty()) parts.push_back(Measure(current, run, word.piece.pixelSize, rasterizer));
    return parts;
}

struct Line {
    std::vector<Atom> atoms;
    int end = 0;    // where the next piece would start
    int width = 0;  // trailing spaces left out

    void Add(Atom atom) {
        end += atom.piece.width;
        if (!atom.space) width = end;
        atoms.push_back(std::move(atom));
    }
    bool HasInk() const { return width > 0; }
};

int LineOffset(int lineWidth, int blockWidth, TextLineAlign align) {
    if (align == TextLineAlign::Center) return (blockWidth - lineWidth) / 2;
    if (align == TextLineAlign::Right) return blockWidth - lineWidth;
    return 0;
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, TextRasterizer& rasterizer,
                             const Options& options) {
    std::vector<Line> lines(1);
    int plainHeight = 0;
    int plainAscent = 0;
    for (const TextRun& run : runs) {
        const int size =
            run.size ? std::max(1, static_cast<int>(std::lround(*run.size * options.pixelsPerSizeUnit)))
                     : std::max(1, options.pixelSize);
        for (std::string& part : Split(run.text)) {
            Atom atom = Measure(std::move(part), run, size, rasterizer);
            if (plainHeight == 0) {
                plainHeight = atom.height;
                plainAscent = atom.piece.ascent;
            }
            if (atom.newline) {
                lines.back().Add(std::move(atom));
                lines.emplace_back();
                continue;
            }
            if (options.wrapWidth <= 0 || atom.space) {
                lines.back().Add(std::move(atom));
                continue;
            }
            std::vector<Atom> cuts;
            if (atom.piece.width > options.wrapWidth)
                cuts = BreakLongWord(atom, run, options.wrapWidth, rasterizer);
            else
                cuts.push_back(std::move(atom));
            for (Atom& cut : cuts) {
                // The spaces before a word that does not fit stay, unseen, at the end of the old line.
                if (lines.back().HasInk() && lines.back().end + cut.piece.width > options.wrapWidth)
                    lines.emplace_back();
                lines.back().Add(std::move(cut));
            }
        }
    }

    TextLayout layout;
    if (plainHeight == 0) {
        // Nothing at all: one empty line of the label's size, as a plain label measures.
        const TextMetrics empty = rasterizer.Measure("", std::max(1, options.pixelSize));
        plainHeight = empty.height;
        plainAscent = empty.ascent;
    }
    for (const Line& line : lines)
        layout.width = std::max(layout.width, line.width);
    const int blockWidth = layout.width;
    int top = 0;
    for (const Line& line : lines) {
        int ascent = 0;
        int descent = 0;
        for (const Atom& atom : line.atoms) {
            ascent = std::max(ascent, atom.piece.ascent);
            descent = std::max(descent, atom.height - atom.piece.ascent);
        }
        if (ascent == 0 && descent == 0) {
            ascent = plainAscent;
            descent = plainHeight - plainAscent;
        }
        int x = LineOffset(line.width, blockWidth, options.align);
        for (const Atom& atom : line.atoms) {
            if (!atom.newline && !atom.space) {
                Piece piece = atom.piece;
                piece.x = x;
                piece.top = top + ascent - atom.piece.ascent;
                layout.pieces.push_back(std::move(piece));
            }
            x += atom.piece.width;
        }
        top += ascent + descent;
    }
    layout.height = top;
    layout.lines = static_cast<int>(lines.size());
    return layout;
}

std::shared_ptr<Texture> TextLayout::Render(TextRasterizer& rasterizer,
                                            std::optional<Color> plainColor) const {
    auto texture = Texture::Create(std::max(width, 0), std::max(height, 0));
    if (width <= 0 || height <= 0) return texture;
    uint8_t* data = texture->MutableData();
    for (const Piece& piece : pieces) {
        const AlphaMask mask = rasterizer.RenderStyled(piece.text, piece.pixelSize, piece.style);
        const Color color = piece.color ? *piece.color : plainColor.value_or(Color::White());
        for (int y = 0; y < mask.height; ++y) {
            const int ty = piece.top + y;
            if (ty < 0 || ty >= height) continue;
            for (int x = 0; x < mask.width; ++x) {
                const int tx = piece.x + x;
                const uint8_t coverage = mask.At(x, y);
                if (tx < 0 || tx >= width || coverage == 0) continue;
                uint8_t* pixel = data + (static_cast<size_t>(ty) * width + tx) * 4;
                pixel[0] = static_cast<uint8_t>(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255));
                pixel[1] = static_cast<uint8_t>(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255));
                pixel[2] = static_cast<uint8_t>(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255));
                pixel[3] = static_cast<uint8_t>(std::lround(coverage * std::clamp(color.a, 0.0f, 1.0f)));
            }
        }
    }
    return texture;
}

}  // namespace Platform
