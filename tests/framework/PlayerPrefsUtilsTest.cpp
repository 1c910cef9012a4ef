#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameworkFixture.h"
#include "OrvoFramework/Common/Utils/PlayerPrefsUtils.h"
#include "OrvoFramework/Common/Utils/StringUtils.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Storage/PlayerPrefs.h"

using namespace OrvoFramework;
using Platform::LogLevel;
using Platform::PlayerPrefs;

namespace {

nlohmann::json StoredFile(const std::filesystem::path& folder) {
    std::ifstream in(folder / "prefs.json");
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(PlayerPrefsUtils, EachOperationWritesItsLogLine) {
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    Platform::HeadlessHost host;
    PlayerPrefs::SetInt("stored", 9);
    PlayerPrefs::SetString("text", "abc");
    const Case cases[] = {
        {[] { PlayerPrefsUtils::LoadInt("stored"); }, "PlayerPrefsUtils - LoadInt: [stored, 9]"},
        {[] { PlayerPrefsUtils::LoadInt("absent", 4); }, "PlayerPrefsUtils - LoadInt: [absent, 4]"},
        {[] { PlayerPrefsUtils::SaveInt("n", -3); }, "PlayerPrefsUtils - SaveInt: [n, -3]"},
        {[] { PlayerPrefsUtils::LoadBool("absent", true); }, "PlayerPrefsUtils - LoadInt: [absent, 1]"},
        {[] { PlayerPrefsUtils::SaveBool("b", true); }, "PlayerPrefsUtils - SaveInt: [b, 1]"},
        {[] { PlayerPrefsUtils::LoadString("text"); }, "PlayerPrefsUtils - LoadString: [text, abc]"},
        {[] { PlayerPrefsUtils::SaveString("s", "x y"); }, "PlayerPrefsUtils - SaveString: [s, x y]"},
        {[] {
             PlayerPrefsUtils::SaveIntArray("a", {1, 2});
         },
         "PlayerPrefsUtils - SaveString: [a, 1;2]"},
        {[] { PlayerPrefsUtils::LoadIntArray("a"); }, "PlayerPrefsUtils - LoadString: [a, 1;2]"},
    };
    for (const Case& c : cases) {
        Platform::LogCapture log;
        c.call();
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    }
}

TEST(PlayerPrefsUtils, SavesReachTheFileAtOnceButDeleteWaitsForTheNextSave) {
    FrameworkTest::TempFolder folder;
    Platform::HeadlessHost host;
    host.Runtime().UseDataFolder(folder.Path());

    PlayerPrefsUtils::SaveInt("count", 5);
    EXPECT_EQ(StoredFile(folder.Path())["ints"]["count"], 5);
    PlayerPrefsUtils::SaveString("when", "20231123_00:00:00");
    EXPECT_EQ(StoredFile(folder.Path())["strings"]["when"], "20231123_00:00:00");

    PlayerPrefsUtils::DeleteSave("count");
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
    EXPECT_TRUE(StoredFile(folder.Path())["ints"].contains("count"));
    PlayerPrefsUtils::Save();
    EXPECT_FALSE(StoredFile(folder.Path())["ints"].contains("count"));
}

TEST(PlayerPrefsUtils, BoolsAreIntsThatAreNotZero) {
    Platform::HeadlessHost host;
    PlayerPrefs::SetInt("seven", 7);
    EXPECT_TRUE(PlayerPrefsUtils::LoadBool("seven"));
    EXPECT_FALSE(PlayerPrefsUtils::LoadBool("absent"));
    EXPECT_TRUE(PlayerPrefsUtils::LoadBool("absent", true));
    PlayerPrefsUtils::SaveBool("flag", false);
    EXPECT_EQ(PlayerPrefs::GetInt("flag", 99), 0);
}

TEST(PlayerPrefsUtils, IntArraysRoundTripAndEmptyOnesReadAsTheDefault) {
    Platform::HeadlessHost host;
    const std::vector<int32_t> fallback{42};
    struct Case {
        std::vector<int32_t> saved;
        std::string text;
        std::vector<int32_t> loaded;
    };
    const Case cases[] = {
        {{5, -2, 0}, "5;-2;0", {5, -2, 0}},
        {{3, 0, 12}, "3;0;12", {3, 0, 12}},
        {{INT32_MIN, INT32_MAX}, "-2147483648;2147483647", {INT32_MIN, INT32_MAX}},
        {{}, "", fallback},
    };
    for (const Case& c : cases) {
        PlayerPrefsUtils::SaveIntArray("array", c.saved);
        EXPECT_EQ(PlayerPrefs::GetString("array"), c.text);
        EXPECT_EQ(PlayerPrefsUtils::LoadIntArray("array", fallback), c.loaded) << c.text;
    }
    EXPECT_EQ(PlayerPrefsUtils::LoadIntArray("never-saved"), std::nullopt);
}

TEST(StringUtils, IntArrayTextItDidNotWriteIsAnErrorForTheCaller) {
    struct Case {
        const char* text;
        bool outOfRange;
    };
    const Case cases[] = {
        {";;", false},  {"1;", false}, {";1", false},  {"1;;2", false},      {"a", false},
        {"1;b", false}, {" 1", false}, {"1.5", false}, {"2147483648", true}, {"-99999999999", true},
    };
    for (const Case& c : cases) {
        if (c.outOfRange)
            EXPECT_THROW(StringUtils::IntArrayFromString(c.text), std::out_of_range) << c.text;
        else
            EXPECT_THROW(StringUtils::IntArrayFromString(c.text), std::invalid_argument) << c.text;
    }
    Platform::HeadlessHost host;
    PlayerPrefs::SetString("damaged", "4;;5");
    EXPECT_THROW(PlayerPrefsUtils::LoadIntArray("damaged", std::vector<int32_t>{1}), std::invalid_argument);
}
