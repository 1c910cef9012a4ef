// The computer levels' measured strength beside their names in the settings' player lists: the
// level names stay as they are, and every option fits its list row and the closed control in each
// language. The settings card is laid out in canvas units, which are the same on every simulated
// phone (the texts measure the same there too), so the small default screen stands for them all and
// keeps the test quick; drawing the scene at a phone's 3x density costs seconds a build.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Data/ComputerLevelStrength.h"
#include "App/Data/LocalizedTerms.h"
#include "App/Scene/AppScene.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Graphics/RichText.h"
#include "Platform/Log/Log.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace {

using App::Data::ComputerLevelStrength;
using App::Data::LocalizedTerms;

TEST(ComputerLevelStrengthTest, EachLevelHasARatingAboveTheLevelBelowAndOnlyLevelsHaveOne) {
    EXPECT_EQ(ComputerLevelStrength::RatingOf(0), std::nullopt) << "a human player";
    EXPECT_EQ(ComputerLevelStrength::RatingOf(6), std::nullopt);
    EXPECT_EQ(ComputerLevelStrength::RatingOf(-1), std::nullopt);
    for (std::int32_t level = 2; level <= 5; ++level) {
        ASSERT_TRUE(ComputerLevelStrength::RatingOf(level).has_value()) << level;
        EXPECT_GT(*ComputerLevelStrength::RatingOf(level), *ComputerLevelStrength::RatingOf(level - 1))
            << "level " << level << " searches deeper or longer than the level below";
    }
}

// The size a label's text needs against the size its rectangle gives it, both in canvas units.
void ExpectFits(const Platform::UI::Text& text, const std::string& where) {
    const auto* rect = text.GetComponent<Platform::UI::RectTransform>();
    ASSERT_NE(rect, nullptr) << where;
    const Platform::Vector2 needed = text.PreferredSize();
    EXPECT_LE(needed.x, rect->size().x) << where << ": " << text.text();
    EXPECT_LE(needed.y, rect->size().y) << where << ": " << text.text();
}

class LevelStrengthSceneTest : public ::testing::TestWithParam<std::string> {
  protected:
    void TearDown() override { Platform::Log::SetStandardErrorEnabled(true); }
};

TEST_P(LevelStrengthSceneTest, PlayerListsShowEachLevelsNameAndStrengthWithinTheirRows) {
    const std::string language = GetParam();
    auto host = std::make_unique<Platform::HeadlessHost>();
    Platform::Log::SetStandardErrorEnabled(false);
    host->Runtime().ScreenInfo().Resize(405, 720);
    auto app = App::Scenes::AppScene::Build(host->Runtime(), {language});
    host->Step();
    app.menu->OnBtnSettingsClicked();
    host->AdvanceSeconds(0.3, 0.05);

    // What the rating is, said once on the screen, in its language.
    auto* note = host->Scene().Find("RatingNote");
    ASSERT_NE(note, nullptr);
    auto* noteText = note->GetComponent<Platform::UI::Text>();
    ASSERT_NE(noteText, nullptr);
    EXPECT_NE(noteText->text(), LocalizedTerms::setting_rating_note) << "translated";
    EXPECT_NE(noteText->text().find("Elo"), std::string::npos) << noteText->text();

    auto& dropdown = *app.blackDropdown;
    ASSERT_EQ(dropdown.options.size(), LocalizedTerms::setting_computer_level.size());
    EXPECT_EQ(dropdown.options[0].text, LocalizedTerms::SettingComputerLevel(0)) << "a human has no rating";
    for (std::size_t level = 1; level < dropdown.options.size(); ++level) {
        const std::string shown = Platform::RichText::StripTags(dropdown.options[level].text);
        const std::size_t lineEnd = shown.find('\n');
        ASSERT_NE(lineEnd, std::string::npos) << shown;
        EXPECT_EQ(shown.substr(0, lineEnd), LocalizedTerms::SettingComputerLevel(level))
            << "the level's own name stays whole on its first line";
        const auto rating = ComputerLevelStrength::RatingOf(static_cast<std::int32_t>(level));
        ASSERT_TRUE(rating.has_value());
        EXPECT_NE(shown.find(std::to_string(*rating), lineEnd), std::string::npos) << shown;
    }
    if (language == "en") {
        EXPECT_EQ(
            Platform::RichText::StripTags(dropdown.options[3].text),
            "Computer Lv 3\nrating about " + std::to_string(ComputerLevelStrength::APPROXIMATE_RATING[2]));
    }

    dropdown.Show();
    host->Step();
    const auto items = dropdown.ListItems();
    ASSERT_EQ(items.size(), dropdown.options.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* label = items[i]->GetComponentInChildren<Platform::UI::Text>();
        ASSERT_NE(label, nullptr);
        ExpectFits(*label, language + ", list row " + std::to_string(i));
    }
    dropdown.Hide();
    for (int option = 0; option < static_cast<int>(dropdown.options.size()); ++option) {
        dropdown.SetValueWithoutNotify(option);
        host->Step();
        ExpectFits(*dropdown.captionText, language + ", closed at option " + std::to_string(option));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelStrengthSceneTest, ::testing::Values("en", "zh-Hans", "zh-Hant"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
