#include <gtest/gtest.h>

#include <vector>

#include "Platform/UI/Dropdown.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "UiFixture.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

constexpr Vector2 kCentre{270, 480};

struct DropdownScene {
    UiFixture ui;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> changes;

    DropdownScene() {
        auto& rt = ui.Node("Dropdown", ui.CanvasObject(), {0, 200}, {400, 100});
        dropdown = &rt.gameObject().AddComponent<Dropdown>();
        auto& label = ui.host.Scene().CreateObject("Label", rt.gameObject());
        caption = &label.AddComponent<Text>();
        caption->raycastTarget = false;
        dropdown->captionText = caption;
        dropdown->AddOptions({"Human", "Level 1", "Level 2"});
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    }

    // The dropdown is at canvas y 200 (screen y 580), 100 high; items are 100 high below it.
    Vector2 ItemPoint(int index) const { return {270, 580.0f - 25 - 50.0f * index - 25}; }
};

}  // namespace

TEST(Dropdown, SetWithoutNotifyShowsTheOptionSilently) {
    DropdownScene s;
    EXPECT_EQ(s.caption->text(), "Human");
    s.dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(s.dropdown->value(), 2);
    EXPECT_EQ(s.caption->text(), "Level 2");
    s.dropdown->SetValueWithoutNotify(7);  // out of range: the last option
    EXPECT_EQ(s.dropdown->value(), 2);
    EXPECT_TRUE(s.changes.empty());
    s.dropdown->SetValue(1);
    s.dropdown->SetValue(1);
    EXPECT_EQ(s.changes, (std::vector<int>{1}));
}

TEST(Dropdown, ClickOpensTheListAndChoosingAnItemRaisesTheChange) {
    DropdownScene s;
    s.ui.Tap({270, 580});
    ASSERT_TRUE(s.dropdown->IsExpanded());
    auto items = s.dropdown->ListItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[2]->GetComponent<RectTransform>()->ContainsScreenPoint(s.ItemPoint(2)));

    s.ui.Tap(s.ItemPoint(2));
    s.ui.host.Step();  // the list goes at the end of the frame
    EXPECT_FALSE(s.dropdown->IsExpanded());
    EXPECT_EQ(s.dropdown->value(), 2);
    EXPECT_EQ(s.caption->text(), "Level 2");
    EXPECT_EQ(s.changes, (std::vector<int>{2}));

    // Choosing the current option again changes nothing.
    s.ui.Tap({270, 580});
    s.ui.Tap(s.ItemPoint(2));
    EXPECT_EQ(s.changes, (std::vector<int>{2}));
}

TEST(Dropdown, TouchOutsideTheOpenListClosesItWithoutAChange) {
    DropdownScene s;
    s.ui.Tap({270, 580});
    ASSERT_TRUE(s.dropdown->IsExpanded());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(s.ui.host.Scene(), {10, 10}));  // the blocker covers the screen
    s.ui.Tap({10, 10});
    s.ui.host.Step();
    EXPECT_FALSE(s.dropdown->IsExpanded());
    EXPECT_FALSE(EventSystem::IsPointerOverUI(s.ui.host.Scene(), {10, 10}));
    EXPECT_TRUE(s.changes.empty());
}

TEST(Toggle, ClickFlipsAndShowsTheCheckMarkOnlyWhenOn) {
    UiFixture ui;
    auto& rt = ui.Node("Sound", ui.CanvasObject(), {}, {200, 200});
    auto& toggle = rt.gameObject().AddComponent<Toggle>();
    auto& check = ui.Node("Check", rt.gameObject(), {}, {100, 100});
    toggle.graphic = check.gameObject().GetComponent<Image>();
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool v) { changes.push_back(v); });
    ui.Tap(kCentre);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.gameObject().GetComponent<Image>()->enabled());
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.gameObject().GetComponent<Image>()->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

TEST(Slider, PressAndDragSetTheValueUnderThePointer) {
    UiFixture ui;
    auto& rt = ui.Node("Volume", ui.CanvasObject(), {}, {800, 100});  // screen x 70 .. 470
    auto& slider = rt.gameObject().AddComponent<Slider>();
    auto& fill = ui.Node("Fill", rt.gameObject(), {}, {});
    fill.Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
    slider.fillRect = fill;
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    ui.host.PressPointer({170, 480});
    ui.host.Step();
    EXPECT_FLOAT_EQ(slider.value(), 3);  // (170 - 70) / 400 = 0.25 -> 2.5 -> rounds to 3
    ui.host.MovePointer({430, 480});
    ui.host.Step();
    EXPECT_FLOAT_EQ(slider.value(), 9);
    ui.host.ReleasePointer({430, 480});
    ui.host.Step();
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.9f);
    slider.SetValueWithoutNotify(-5);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    EXPECT_EQ(changes, (std::vector<float>{3, 9}));
}

TEST(Dropdown, DestroyingItWhileOpenTakesTheListAlong) {
    DropdownScene s;
    s.ui.Tap({270, 580});
    ASSERT_TRUE(s.dropdown->IsExpanded());
    s.ui.host.Scene().Destroy(s.dropdown->gameObject());
    s.ui.host.StepFrames(2);
    EXPECT_EQ(s.ui.host.Scene().Find("Dropdown List"), nullptr);
    EXPECT_EQ(s.ui.host.Scene().Find("Blocker"), nullptr);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(s.ui.host.Scene(), {10, 10}));
}
