#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Graphics/FixedMetricsTextRasterizer.h"
#include "Platform/Graphics/RichText.h"
#include "Platform/Graphics/SceneRenderer.h"
#include "Platform/Graphics/SoftwareRasterizer.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace {

using Platform::Color;
using Platform::RichText;
using Platform::TextLayout;
using Platform::TextRun;

// A run written compactly: text, bold, colour, size.
TextRun MakeRun(std::string text, bool bold = false, std::optional<Color> color = std::nullopt,
                std::optional<int> size = std::nullopt) {
    return TextRun{std::move(text), {bold}, color, size};
}

void ExpectRuns(const std::vector<TextRun>& actual, const std::vector<TextRun>& expected,
                const std::string& input) {
    ASSERT_EQ(actual.size(), expected.size()) << input;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].text, expected[i].text) << input;
        EXPECT_EQ(actual[i].style.bold, expected[i].style.bold) << input << " run " << i;
        EXPECT_EQ(actual[i].color, expected[i].color) << input << " run " << i;
        EXPECT_EQ(actual[i].size, expected[i].size) << input << " run " << i;
    }
}

TEST(RichText, TagsStyleTheirRunsAndNest) {
    const Color red{1, 0, 0, 1};
    const Color halfBlue{0, 0, 1, 128.0f / 255.0f};
    struct Case {
        std::string input;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {MakeRun("plain")}},
        {"<b>Win</b> now", {MakeRun("Win", true), MakeRun(" now")}},
        {"<color=#FF0000>red</color>", {MakeRun("red", false, red)}},
        {"<color=red>red</color>", {MakeRun("red", false, red)}},
        {"<color=#0000FF80>a</color>", {MakeRun("a", false, halfBlue)}},
        {"<size=30>big</size>small", {MakeRun("big", false, std::nullopt, 30), MakeRun("small")}},
        {"<b><color=red>x<size=8>y</size></color>z</b>",
         {MakeRun("x", true, red), MakeRun("y", true, red, 8), MakeRun("z", true)}},
        {"<b>open to the end", {MakeRun("open to the end", true)}},
    };
    for (const Case& c : cases)
        ExpectRuns(RichText::Parse(c.input), c.runs, c.input);
}

TEST(RichText, AnythingElseStaysText) {
    for (const std::string input : {"a < b > c", "</b>x", "<i>x</i>", "<color=#GG0000>x", "<color=#FFF>x",
                                    "<size=0>x", "<size=501>x", "<size=12px>x", "<b", "<<b>>", "x<b>"}) {
        const std::string plain = RichText::StripTags(input);
        if (input == "<<b>>") {
            EXPECT_EQ(plain, "<>") << "a '<' that starts no tag is text, the next one may";
        } else if (input == "x<b>") {
            EXPECT_EQ(plain, "x");
        } else {
            EXPECT_EQ(plain, input);
        }
    }
}

struct WrapCase {
    std::string text;
    int wrapWidth;
    std::vector<std::string> lines;  // the pieces' texts per line, joined with '|'
};

// Fixed metrics at 20 pixels: a Latin letter or a space is 10 wide, a Chinese character 20.
TEST(TextLayout, WrapsAtSpacesBetweenChineseCharactersAndInsideOverlongWords) {
    Platform::FixedMetricsTextRasterizer rasterizer;
    const WrapCase cases[] = {
        {"one two three four", 0, {"one|two|three|four"}},
        {"one two three four", 100, {"one|two", "three|four"}},
        {"one two three four", 70, {"one|two", "three", "four"}},
        {"你好世界你好", 100, {"你|好|世|界|你", "好"}},
        {"abcdefghijklmnop", 100, {"abcdefghij", "klmnop"}},
        {"ab\ncd ef", 40, {"ab", "cd", "ef"}},
        {"确认 OK", 60, {"确|认", "OK"}},
    };
    for (const WrapCase& c : cases) {
        const TextLayout layout =
            TextLayout::Build({MakeRun(c.text)}, rasterizer, {20, 1.0f, c.wrapWidth, {}});
        std::vector<std::string> lines;
        int lastTop = -1;
        for (const auto& piece : layout.Pieces()) {
            if (piece.top != lastTop)
                lines.emplace_back();
            else
                lines.back() += "|";
            lines.back() += piece.text;
            lastTop = piece.top;
        }
        EXPECT_EQ(lines, c.lines) << c.text << " in " << c.wrapWidth;
        EXPECT_EQ(layout.LineCount(), static_cast<int>(c.lines.size())) << c.text;
        if (c.wrapWidth > 0) {
            EXPECT_LE(layout.Width(), c.wrapWidth) << c.text;
        }
        EXPECT_EQ(layout.Height(), 25 * layout.LineCount()) << c.text;
    }
}

TEST(TextLayout, RunsOfDifferentSizesShareABaseline) {
    Platform::FixedMetricsTextRasterizer rasterizer;
    const TextLayout layout = TextLayout::Build({MakeRun("a"), MakeRun("B", true, std::nullopt, 40)},
                                                rasterizer, {20, 1.0f, 0, {}});
    ASSERT_EQ(layout.Pieces().size(), 2u);
    const auto& small = layout.Pieces()[0];
    const auto& big = layout.Pieces()[1];
    EXPECT_EQ(big.pixelSize, 40);
    EXPECT_EQ(small.top + small.ascent, big.top + big.ascent);
    EXPECT_EQ(layout.Height(), 50) << "the tall run sets the line";
    EXPECT_EQ(layout.Width(), 10 + 20);
}

// A label on a 400 x 200 canvas at scale 1, drawn with the software rasterizer.
struct LabelScene {
    Platform::HeadlessHost host;
    Platform::UI::Text* text = nullptr;
    Platform::UI::RectTransform* rect = nullptr;

    LabelScene() {
        host.Runtime().ScreenInfo().Resize(400, 200);
        auto& canvas = host.Scene().CreateObject("Canvas");
        canvas.AddComponent<Platform::UI::Canvas>().referenceResolution = {400, 200};
        auto& label = host.Scene().CreateObject("Label", canvas);
        rect = &label.AddComponent<Platform::UI::RectTransform>();
        rect->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 200});  // the top-left corner, 100 wide
        text = &label.AddComponent<Platform::UI::Text>();
        text->font = std::make_shared<Platform::Font>(
            std::make_shared<Platform::FixedMetricsTextRasterizer>(), "fixed");
        text->fontSize = 20;
        text->color = Color{0, 1, 0, 1};
    }

    Platform::Texture Render() {
        host.Step();
        Platform::DrawList list;
        Platform::SceneRenderer::Build(host.Scene(), list);
        Platform::Texture frame(400, 200);
        Platform::SoftwareRasterizer::Execute(list, frame);
        return frame;
    }
};

TEST(TextLabel, WrapsInItsRectangleAndColoursItsTaggedRuns) {
    LabelScene scene;
    scene.text->SetText("<color=#FF0000>abc</color> defgh");
    Platform::Texture overflow = [&] {
        scene.text->horizontalOverflow = Platform::UI::HorizontalWrapMode::Overflow;
        return scene.Render();
    }();
    // One line, 90 pixels: "abc" red, " defgh" in the label's green; the glyphs' blocks sit in
    // rows 4 to 19 of the 25-pixel line.
    EXPECT_EQ(overflow.GetPixel(5, 10), (Platform::Color32{255, 0, 0, 255}));
    EXPECT_EQ(overflow.GetPixel(45, 10), (Platform::Color32{0, 255, 0, 255}));
    EXPECT_EQ(overflow.GetPixel(45, 35).g, 0) << "no second line";

    scene.text->horizontalOverflow = Platform::UI::HorizontalWrapMode::Wrap;
    scene.rect->SetSizeDelta({60, 200});
    Platform::Texture wrapped = scene.Render();
    EXPECT_EQ(wrapped.GetPixel(5, 10), (Platform::Color32{255, 0, 0, 255}));
    EXPECT_EQ(wrapped.GetPixel(45, 10).g, 0) << "defgh went to the next line";
    EXPECT_EQ(wrapped.GetPixel(5, 35), (Platform::Color32{0, 255, 0, 255}));
    EXPECT_EQ(scene.text->PreferredSize(), (Platform::Vector2{50, 50}));

    scene.text->supportRichText = false;
    scene.text->horizontalOverflow = Platform::UI::HorizontalWrapMode::Overflow;
    Platform::Texture literal = scene.Render();
    EXPECT_EQ(literal.GetPixel(5, 10), (Platform::Color32{0, 255, 0, 255})) << "the tag is shown as text";
    EXPECT_EQ(scene.text->PreferredSize().x, 10.0f * std::string("<color=#FF0000>abc</color> defgh").size());
}

TEST(TextLabel, BoldRunsDrawHeavier) {
    LabelScene scene;
    scene.text->SetText("<b>a</b>a");
    Platform::Texture frame = scene.Render();
    // Fixed metrics draw a bold glyph's block across its whole advance, a plain one with a gap.
    EXPECT_EQ(frame.GetPixel(0, 10).g, 255);
    EXPECT_EQ(frame.GetPixel(10, 10).g, 0);
    EXPECT_EQ(frame.GetPixel(11, 10).g, 255);
}

}  // namespace
