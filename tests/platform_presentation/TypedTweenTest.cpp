#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Tweens/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace {

using Platform::GameObject;
using Platform::Tween;
using Platform::Tweens;
using Platform::Vector2;
namespace UI = Platform::UI;

// One typed tween: what it adds and starts on a fresh object, and the value it moves (one number
// read from the component, which starts at 1 and is tweened to 0, or 0 to 100 for placements).
struct TypedTweenCase {
    std::string name;
    std::function<Tween(GameObject&)> start;
    std::function<float(GameObject&)> read;
    float from;
    float to;
};

void PrintTo(const TypedTweenCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedTween : public testing::TestWithParam<TypedTweenCase> {};

TEST_P(TypedTween, ReachesItsEndAndStopsWithItsComponent) {
    const TypedTweenCase& c = GetParam();
    for (const bool destroyObject : {false, true}) {
        Platform::HeadlessHost host;
        GameObject& object = host.Scene().CreateObject("Target");
        Tween tween = c.start(object);
        host.AdvanceSeconds(0.5);
        EXPECT_NEAR(c.read(object), (c.from + c.to) / 2, 1e-4) << "linear, half way";
        if (!destroyObject) {
            host.AdvanceSeconds(0.5);
            EXPECT_FLOAT_EQ(c.read(object), c.to);
            EXPECT_TRUE(tween.IsComplete());
            continue;
        }
        host.Scene().Destroy(object);
        host.Step();
        // Under asan a tween still writing into the freed component is a use after free.
        host.AdvanceSeconds(1.0);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(tween.IsComplete());
    }
}

template <class T>
T& Add(GameObject& object) {
    if (auto* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

INSTANTIATE_TEST_SUITE_P(
    Components, TypedTween,
    testing::Values(
        TypedTweenCase{
            "CanvasGroupAlpha",
            [](GameObject& o) {
                return Tweens::Fade(Add<UI::CanvasGroup>(o), 0.0f, 1.0f).SetEase(Platform::Ease::Linear);
            },
            [](GameObject& o) { return o.GetComponent<UI::CanvasGroup>()->alpha; }, 1.0f, 0.0f},
        TypedTweenCase{"ImageAlpha",
                       [](GameObject& o) {
                           return Tweens::Fade(Add<UI::Image>(o), 0.0f, 1.0f).SetEase(Platform::Ease::Linear);
                       },
                       [](GameObject& o) { return o.GetComponent<UI::Image>()->color.a; }, 1.0f, 0.0f},
        TypedTweenCase{"TextAlpha",
                       [](GameObject& o) {
                           return Tweens::Fade(Add<UI::Text>(o), 0.0f, 1.0f).SetEase(Platform::Ease::Linear);
                       },
                       [](GameObject& o) { return o.GetComponent<UI::Text>()->color.a; }, 1.0f, 0.0f},
        TypedTweenCase{"SpriteAlpha",
                       [](GameObject& o) {
                           return Tweens::Fade(Add<Platform::SpriteRenderer>(o), 0.0f, 1.0f)
                               .SetEase(Platform::Ease::Linear);
                       },
                       [](GameObject& o) { return o.GetComponent<Platform::SpriteRenderer>()->color.a; },
                       1.0f, 0.0f},
        TypedTweenCase{"ImageColourGreen",
                       [](GameObject& o) {
                           return Tweens::ColorTo(Add<UI::Image>(o), Platform::Color{1, 0, 1, 1}, 1.0f)
                               .SetEase(Platform::Ease::Linear);
                       },
                       [](GameObject& o) { return o.GetComponent<UI::Image>()->color.g; }, 1.0f, 0.0f},
        TypedTweenCase{
            "SpriteColourAlpha",
            [](GameObject& o) {
                return Tweens::ColorTo(Add<Platform::SpriteRenderer>(o), Platform::Color{1, 1, 1, 0}, 1.0f)
                    .SetEase(Platform::Ease::Linear);
            },
            [](GameObject& o) { return o.GetComponent<Platform::SpriteRenderer>()->color.a; }, 1.0f, 0.0f},
        TypedTweenCase{
            "AnchoredPositionY",
            [](GameObject& o) {
                return Tweens::AnchorPos(Add<UI::RectTransform>(o), Vector2{0, 100}, 1.0f)
                    .SetEase(Platform::Ease::Linear);
            },
            [](GameObject& o) { return o.GetComponent<UI::RectTransform>()->anchoredPosition().y; }, 0.0f,
            100.0f},
        TypedTweenCase{
            "SizeDeltaX",
            [](GameObject& o) {
                auto& rect = Add<UI::RectTransform>(o);
                rect.SetSizeDelta({0, 0});
                return Tweens::SizeDelta(rect, Vector2{100, 0}, 1.0f).SetEase(Platform::Ease::Linear);
            },
            [](GameObject& o) { return o.GetComponent<UI::RectTransform>()->sizeDelta().x; }, 0.0f, 100.0f}),
    [](const testing::TestParamInfo<TypedTweenCase>& info) { return info.param.name; });

TEST(TypedTweenColour, StartsFromTheColourFoundWhenItBegins) {
    Platform::HeadlessHost host;
    auto& image = host.Scene().CreateObject("Image").AddComponent<UI::Image>();
    Tweens::ColorTo(image, Platform::Color{0, 0, 0, 0}, 1.0f).SetEase(Platform::Ease::Linear).SetDelay(1.0f);
    image.color = Platform::Color{1, 0.5f, 0, 1};  // changed before the delay ends
    host.AdvanceSeconds(1.5);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-4);
    EXPECT_NEAR(image.color.g, 0.25f, 1e-4);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4);
}

}  // namespace
