#include "Platform/Graphics/RichText.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

namespace Platform {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array<NamedColor, 9> namedColors{{
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view value) {
    for (const NamedColor& named : namedColors)
        if (named.name == value) return named.color;
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    std::array<float, 4> channels{0, 0, 0, 1};
    for (size_t channel = 0; channel < (value.size() - 1) / 2; ++channel) {
        const auto high = HexDigit(value[1 + 2 * channel]);
        const auto low = HexDigit(value[2 + 2 * channel]);
        if (!high || !low) return std::nullopt;
        channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<int> ParseSize(std::string_view value) {
    int size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (error != std::errc{} || end != value.data() + value.size() || size < 1 || size > 500)
        return std::nullopt;
    return size;
}

// What is open while the text is read: a stack per tag, so that each closing tag ends the
// innermost of its kind.
struct OpenTags {
    int bold = 0;
    std::vector<Color> colors;
    std::vector<int> sizes;

    TextRun Current() const {
        TextRun run;
        run.style.bold = bold > 0;
        if (!colors.empty()) run.color = colors.back();
        if (!sizes.empty()) run.size = sizes.back();
        return run;
    }

    // True when `tag` (without its angle brackets) is one of ours and was applied.
    bool Apply(std::string_view tag) {
        if (tag == "b") return ++bold, true;
        if (tag == "/b") return bold > 0 && (--bold, true);
        if (tag == "/color") return !colors.empty() && (colors.pop_back(), true);
        if (tag == "/size") return !sizes.empty() && (sizes.pop_back(), true);
        if (tag.starts_with("color=")) {
            const auto color = ParseColor(tag.substr(6));
            return color && (colors.push_back(*color), true);
        }
        if (tag.starts_with("size=")) {
            const auto size = ParseSize(tag.substr(5));
            return size && (sizes.push_back(*size), true);
        }
        return false;
    }
};

bool SameLook(const TextRun& a, const TextRun& b) {
    return a.style == b.style && a.size == b.size && a.color == b.color;
}

template <class OnText>
void Walk(std::string_view text, OpenTags& open, OnText onText) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t tagStart = text.find('<', at);
        if (tagStart == std::string_view::npos) {
            onText(text.substr(at));
            return;
        }
        const size_t tagEnd = text.find('>', tagStart + 1);
        if (tagEnd == std::string_view::npos) {
            onText(text.substr(at));
            return;
        }
        if (tagStart > at) onText(text.substr(at, tagStart - at));
        const std::string_view tag = text.substr(tagStart + 1, tagEnd - tagStart - 1);
        if (open.Apply(tag)) {
            at = tagEnd + 1;
        } else {
            // Not a tag of ours: the '<' is text, and reading goes on right after it (a '<' inside
            // may begin a real tag).
            onText(text.substr(tagStart, 1));
            at = tagStart + 1;
        }
    }
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    OpenTags open;
    Walk(text, open, [&](std::string_view piece) {
        TextRun look = open.Current();
        if (!runs.empty() && SameLook(runs.back(), look)) {
            runs.back().text += piece;
            return;
        }
        look.text = std::string(piece);
        runs.push_back(std::move(look));
    });
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    for (const TextRun& run : Parse(text))
        plain += run.text;
    return plain;
}

}  // namespace Platform
