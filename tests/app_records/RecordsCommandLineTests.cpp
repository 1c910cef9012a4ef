#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Records/RecordsCommandLine.h"

namespace {

using App::Records::RecordsCommandLine;
using Option = App::Records::PlayAidSettings::MoveListOption;

TEST(RecordsCommandLine, TakesItsOwnOptionsAndLeavesTheRest) {
    const auto parsed = RecordsCommandLine::Parse({"--lang", "en", "--open", "../my game.pgn", "--review-at",
                                                   "12", "--notation", "wxf", "--offscreen"});
    EXPECT_TRUE(parsed.errors.empty());
    EXPECT_EQ(parsed.open, "../my game.pgn");
    EXPECT_EQ(parsed.reviewAt, 12);
    EXPECT_EQ(parsed.notation, Option::Wxf);
    EXPECT_EQ(parsed.rest, (std::vector<std::string>{"--lang", "en", "--offscreen"}));
    // Only its own screens of --show; the app's are left with their value, a lone --show too.
    const auto shots = RecordsCommandLine::Parse({"--show", "game", "--show", "records", "--show"});
    EXPECT_TRUE(shots.errors.empty());
    EXPECT_EQ(shots.show, RecordsCommandLine::Shot::Records);
    EXPECT_EQ(shots.rest, (std::vector<std::string>{"--show", "game", "--show"}));
    EXPECT_EQ(RecordsCommandLine::Parse({"--show", "hint"}).show, RecordsCommandLine::Shot::Hint);
}

TEST(RecordsCommandLine, RefusesValuesItCannotUseWithoutEchoingThem) {
    const std::string huge(100000, 'x');
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--open"}, "--open needs a value"},         {{"--open", ""}, "--open needs a file"},
        {{"--review-at", "-1"}, "--review-at wants"}, {{"--review-at", "10000"}, "--review-at wants"},
        {{"--review-at", "3x"}, "--review-at wants"}, {{"--review-at", huge}, "--review-at wants"},
        {{"--notation", "WXF"}, "--notation wants"},  {{"--notation", huge}, "--notation wants"},
    };
    for (const auto& [args, error] : cases) {
        const auto parsed = RecordsCommandLine::Parse(args);
        ASSERT_EQ(parsed.errors.size(), 1U) << args[0];
        EXPECT_EQ(parsed.errors[0].rfind(error, 0), 0U) << parsed.errors[0];
        EXPECT_LT(parsed.errors[0].size(), 80U) << "the value is not repeated";
        EXPECT_TRUE(parsed.rest.empty());
    }
    for (const auto& [name, option] :
         std::vector<std::pair<std::string, Option>>{{"chinese", Option::Chinese},
                                                     {"traditional", Option::ChineseTraditional},
                                                     {"iccs", Option::Coordinate},
                                                     {"hidden", Option::Hidden}}) {
        EXPECT_EQ(RecordsCommandLine::Parse({"--notation", name}).notation, option) << name;
    }
}

}  // namespace
