#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>

#include "App/Data/GameSettings.h"
#include "App/Data/GameState.h"
#include "App/Utils/CoroutineUtils.h"
#include "App/Utils/EventAnalytics.h"
#include "App/Utils/Tools.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Storage/PlayerPrefs.h"

namespace {

using App::Data::GameSettings;
using App::Data::GameState;
using App::Utils::EventAnalytics;
using App::Utils::Tools;
using CChess::Core::GameResultEnum;
using CChess::Core::PieceColor;
using CChess::Core::PlayerType;
using Platform::LogLevel;

TEST(GameState, QueriesReadTheFieldsOfTheColourAsked) {
    GameState state;
    state.playerRedType = PlayerType::Human;
    state.playerRedStrength = 0;
    state.playerBlackType = PlayerType::Computer;
    state.playerBlackStrength = 4;
    EXPECT_TRUE(state.IsHuman(PieceColor::Red));
    EXPECT_TRUE(state.IsComputer(PieceColor::Black));
    EXPECT_EQ(state.GetPlayerType(PieceColor::Black), PlayerType::Computer);
    EXPECT_EQ(state.ColorStrength(PieceColor::Black), 4);
    EXPECT_EQ(state.ColorStrength(static_cast<PieceColor>(7)), 0) << "any other value selects Red";
    EXPECT_FALSE(state.IsTwoHuman());
    EXPECT_FALSE(state.IsSamePlayerTypes());
    state.playerBlackType = PlayerType::Human;
    EXPECT_TRUE(state.IsTwoHuman());
    EXPECT_TRUE(state.IsSamePlayerTypes());
}

TEST(GameState, LoadingTheAssetClearsTheRunningGameButKeepsTheChoices) {
    Platform::HeadlessHost host;
    host.Runtime().Resources().RegisterText("GameState", R"({"playerRedType": 1, "playerRedStrength": 3,
        "playerBlackType": 0, "playerBlackStrength": 0, "gameTimeSeconds": 600, "gameCount": 5,
        "allowMove": true, "isGameEnd": true, "InitFen": "4k4/9/9/9/9/9/9/9/9/4K4"})");
    const auto state = Platform::Resources::LoadSettings<GameState>("GameState");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->gameCount, 0);
    EXPECT_FALSE(state->allowMove);
    EXPECT_FALSE(state->isGameEnd);
    EXPECT_EQ(state->playerRedType, PlayerType::Computer);
    EXPECT_EQ(state->playerRedStrength, 3);
    EXPECT_EQ(state->playerBlackType, PlayerType::Human);
    EXPECT_EQ(state->gameTimeSeconds, 600);
    EXPECT_EQ(state->InitFen, "4k4/9/9/9/9/9/9/9/9/4K4");
}

TEST(GameState, AnAssetWithAFieldOfTheWrongTypeOrRangeIsRefused) {
    const std::vector<std::string> assets{R"({"gameTimeSeconds": "twenty"})",
                                          R"({"gameTimeSeconds": 6.0e63})",
                                          R"({"playerRedStrength": 2.5})",
                                          R"({"gameCount": 4294967296})",
                                          R"({"allowMove": 1})",
                                          R"({"InitFen": 7})",
                                          R"([1, 2])"};
    for (const auto& asset : assets) {
        Platform::HeadlessHost host;
        Platform::LogCapture log;
        host.Runtime().Resources().RegisterText("GameState", asset);
        EXPECT_EQ(Platform::Resources::LoadSettings<GameState>("GameState"), nullptr) << asset;
        EXPECT_TRUE(log.ContainsPart(Platform::LogLevel::Error, "GameState is not a valid settings asset"))
            << asset;
    }
}

struct OptionCase {
    int option;
    PlayerType type;
    int limitSeconds;
};

class OptionMapping : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionMapping, PlayerAndTimeOptionsBecomeGameState) {
    EXPECT_EQ(GameSettings::PlayerTypeFromOption(GetParam().option), GetParam().type);
    EXPECT_EQ(GameSettings::LimitSecondsFromTimeOption(GetParam().option), GetParam().limitSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionMapping,
    ::testing::Values(OptionCase{0, PlayerType::Human, -1}, OptionCase{1, PlayerType::Computer, 1800},
                      OptionCase{2, PlayerType::Computer, 1200}, OptionCase{3, PlayerType::Computer, 600},
                      OptionCase{4, PlayerType::Computer, -1}, OptionCase{-3, PlayerType::Computer, -1}));

TEST(GameSettings, NothingStoredGivesAHumanRedAgainstALevelTwoComputerWithTwentyMinutes) {
    Platform::HeadlessHost host;
    GameState state;
    state.playerBlackType = PlayerType::Human;
    GameSettings::LoadInto(state);
    EXPECT_EQ(state.playerRedType, PlayerType::Human);
    EXPECT_EQ(state.playerRedStrength, 0);
    EXPECT_EQ(state.playerBlackType, PlayerType::Computer);
    EXPECT_EQ(state.playerBlackStrength, 2);
    EXPECT_EQ(state.gameTimeSeconds, 1200);

    Platform::PlayerPrefs::SetInt("PlayerRedType", 5);
    Platform::PlayerPrefs::SetInt("PlayerBlackType", 0);
    Platform::PlayerPrefs::SetInt("TimeLimit", 0);
    GameSettings::LoadInto(state);
    EXPECT_EQ(state.playerRedType, PlayerType::Computer);
    EXPECT_EQ(state.playerRedStrength, 5);
    EXPECT_EQ(state.playerBlackType, PlayerType::Human);
    EXPECT_EQ(state.gameTimeSeconds, -1);
}

TEST(GameSettings, ADamagedStoredOptionIsReadAsTheNearestOneAndStaysStored) {
    Platform::HeadlessHost host;
    GameState state;
    const std::vector<std::array<int, 4>> table{// stored player, stored time, player option read, limit read
                                                {6, 4, 5, 600},
                                                {9, 99, 5, 600},
                                                {-1, -1, 0, -1},
                                                {-7, 0, 0, -1},
                                                {3, 2, 3, 1200}};
    for (const auto& [player, time, option, seconds] : table) {
        Platform::PlayerPrefs::SetInt("PlayerBlackType", player);
        Platform::PlayerPrefs::SetInt("TimeLimit", time);
        GameSettings::LoadInto(state);
        EXPECT_EQ(state.playerBlackStrength, option) << player;
        EXPECT_EQ(state.playerBlackType, GameSettings::PlayerTypeFromOption(option)) << player;
        EXPECT_EQ(state.gameTimeSeconds, seconds) << time;
        EXPECT_EQ(Platform::PlayerPrefs::GetInt("PlayerBlackType", 2), player);
    }
}

TEST(GameSettings, StrengthChoosesTheEngineRequest) {
    using Kind = GameSettings::EngineRequest::Kind;
    const std::vector<std::pair<int, GameSettings::EngineRequest>> table{{0, {}},
                                                                         {1, {Kind::Depth, 1}},
                                                                         {2, {Kind::Depth, 2}},
                                                                         {3, {Kind::Depth, 3}},
                                                                         {4, {Kind::TimeSeconds, 1}},
                                                                         {5, {Kind::TimeSeconds, 2}},
                                                                         {6, {}}};
    for (const auto& [strength, request] : table) {
        EXPECT_EQ(GameSettings::EngineRequestForStrength(strength), request) << strength;
    }
}

TEST(Tools, FormatMinutesSecond) {
    const std::vector<std::pair<int, std::string>> table{{-1, "--:--"},   {0, "00:00"},    {59, "00:59"},
                                                         {60, "01:00"},   {1200, "20:00"}, {1800, "30:00"},
                                                         {3599, "59:59"}, {3661, "01:01"}};
    for (const auto& [seconds, text] : table) {
        EXPECT_EQ(Tools::FormatMinutesSecond(seconds), text) << seconds;
    }
}

TEST(CoroutineUtils, TheArrayHoldsTheSevenWaitsInOrder) {
    std::vector<float> lengths;
    lengths.reserve(App::Utils::CoroutineUtils::WAIT_SECONDS_ARRAY.size());
    for (const auto& wait : App::Utils::CoroutineUtils::WAIT_SECONDS_ARRAY)
        lengths.push_back(wait.Seconds());
    EXPECT_THAT(lengths, ::testing::ElementsAre(0.5f, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(App::Utils::CoroutineUtils::WAIT_SECONDS_05.Seconds(), 0.5f);
}

TEST(EventAnalytics, PlayerAndResultTexts) {
    EXPECT_EQ(EventAnalytics::PlayerTypesString(0, 2), "wMan_bCom2");
    EXPECT_EQ(EventAnalytics::PlayerTypesString(5, 0), "wCom5_bMan");
    EXPECT_EQ(EventAnalytics::GameResult(0, 3, true), "wMan_win_bCom3");
    EXPECT_EQ(EventAnalytics::GameResult(0, 3, false), "wMan_loss_bCom3");
}

TEST(EventAnalytics, PerpetualEventNamesTheSideThatLost) {
    EXPECT_STREQ(EventAnalytics::PerpetualEventName(PlayerType::Human, GameResultEnum::Loss),
                 "perpetualmove_loss_human");
    EXPECT_STREQ(EventAnalytics::PerpetualEventName(PlayerType::Computer, GameResultEnum::Win),
                 "perpetualmove_loss_human");
    EXPECT_STREQ(EventAnalytics::PerpetualEventName(PlayerType::Computer, GameResultEnum::Loss),
                 "perpetualmove_loss_computer");
    EXPECT_STREQ(EventAnalytics::PerpetualEventName(PlayerType::Human, GameResultEnum::Win),
                 "perpetualmove_loss_computer");
}

TEST(EventAnalytics, EventsCarryTheirParametersInOrder) {
    Platform::HeadlessHost host;
    host.Runtime().Resources().RegisterText("EventAnalyticSettings", "{}");
    Platform::LogCapture log;
    GameState state;
    EventAnalytics::EventGameStart(state);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "LogEvent [game_start] [player_type: wMan_bCom2] [time_limit: 20:00]"));

    state.gameTimeSeconds = -1;
    state.moveNumber = 12;
    state.gameCount = 2;
    EventAnalytics::EventGameStart(state);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "LogEvent [game_start] [player_type: wMan_bCom2] [time_limit: --:--]"));
    EventAnalytics::EventGameRestart(state);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "LogEvent [game_restart_mid] [move_number: 12] [game_count: 2]"));
    EventAnalytics::EventGameEndDraw(state, true);
    EXPECT_TRUE(log.Contains(
        LogLevel::Info,
        "LogEvent [game_end_draw] [move_number: 12] [draw_perpetual: True] [player_type: wMan_bCom2]"));
    state.isGameEnd = true;
    EventAnalytics::EventGameExit(state);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LogEvent [game_exit_end] [move_number: 12] [game_count: 2]"));
    state.gameTimeSeconds = 600;
    EventAnalytics::EventGameEndTimeOver(state, false);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "LogEvent [game_end_timeover] [move_number: 12] [time_limit: 10:00] "
                             "[end_detail: wMan_loss_bCom2]"));
    EventAnalytics::EventPerpetualMoveMade("9/9/9/9/9/9/9/9/9/9", PlayerType::Computer, GameResultEnum::Loss);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "LogEvent [perpetualmove_loss_computer] [fen: 9/9/9/9/9/9/9/9/9/9]"));
}

}  // namespace
