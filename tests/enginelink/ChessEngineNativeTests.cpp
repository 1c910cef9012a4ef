#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Engines/ChessEngineNative.h"
#include "EngineLinkTestSupport.h"
#include "Platform/Log/LogCapture.h"

namespace EngineLinkTests {
namespace {

using CChess::Engine::ChessEngineNative;
using Platform::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string START_GAME_FEN = std::string(CChess::Core::FENUtils::DEFAULT_START_POS_FEN) + " w";

// The bridge is process-wide: each test registers its own receiver and unregisters it at the end.
class ChessEngineNativeTest : public ::testing::Test {
  protected:
    RecordingReceiver receiver;
    Platform::LogCapture log;

    void SetUp() override {
        ChessEngineNative::RegisterCallback(&receiver);
        ChessEngineNative::StartEngine();
        ChessEngineNative::NewGame(START_GAME_FEN, false, false);
        receiver.Take();
        log.Clear();
    }
    void TearDown() override { ChessEngineNative::UnregisterCallback(&receiver); }
};

TEST_F(ChessEngineNativeTest, ACommandIsLoggedAndAnsweredOnTheCallingThreadBeforeItReturns) {
    ChessEngineNative::SendUcciCommand("isready");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UCCI command: isready"));
    const auto received = receiver.Take();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, "readyok");
    EXPECT_EQ(received[0].thread, std::this_thread::get_id());
}

TEST_F(ChessEngineNativeTest, AGoCommandReturnsWithItsBestMoveAlreadyForwarded) {
    std::vector<RecordingReceiver::Received> received;
    std::thread search([&] {
        ChessEngineNative::SendUcciCommand("go depth 2");
        received = receiver.Take();
    });
    const auto searchThread = search.get_id();
    search.join();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message.rfind("bestmove_nobook ", 0), 0u) << received[0].message;
    EXPECT_EQ(received[0].message.size(), std::string("bestmove_nobook h2e2").size());
    EXPECT_EQ(received[0].thread, searchThread);
}

TEST_F(ChessEngineNativeTest, EveryEntryPointsReplyIsForwardedUnchanged) {
    ChessEngineNative::EngineInfo();
    ChessEngineNative::NewGame(START_GAME_FEN, true, false);
    ChessEngineNative::SendUcciCommand("position fen " + START_GAME_FEN + " moves h2e2 h9g7");
    ChessEngineNative::SendUcciCommand("stop");
    const auto messages = receiver.TakeMessages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_NE(messages[0].find(" version "), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1], "newgameok");
    EXPECT_EQ(messages[2], "status 0");
    EXPECT_EQ(messages[3], "nobestmove");
    EXPECT_FALSE(log.ContainsPart(LogLevel::Info, "ChessEngineNative"))
        << "EngineInfo and NewGame log nothing";
}

// A FEN the engine cannot search comes back with its reason instead of a status (a text without
// any of the driver's keywords, so it raises no event), and the next search is of the last position.
TEST_F(ChessEngineNativeTest, AnInvalidFenIsAnsweredWithItsFaultAndNeverSearched) {
    ChessEngineNative::SendUcciCommand("setoption batch on");
    ChessEngineNative::SendUcciCommand("position fen 4k4/R8/1R7/9/9/9/9/9/9/3K5 w");
    receiver.Take();
    ChessEngineNative::SendUcciCommand("position fen 9/R8/1R7/9/9/9/9/9/9/3K5 w moves b7b9");
    ChessEngineNative::SendUcciCommand("go depth 2");
    const auto messages = receiver.TakeMessages();
    EXPECT_THAT(messages,
                ElementsAre("info string invalid FEN: Black has no General", "bestmove_nobook b7b9"));
    for (const char* keyword : {"status", "bestmove", "newgameok", "stopok"})
        EXPECT_EQ(messages[0].find(keyword), std::string::npos) << keyword;
}

TEST_F(ChessEngineNativeTest, TheInvokerForwardsFromAnyThread) {
    std::thread other([] { ChessEngineNative::HostCallbackInvoker("status 42"); });
    const auto otherThread = other.get_id();
    other.join();
    ChessEngineNative::HostCallbackInvoker("bestmove_book b0c2");
    ChessEngineNative::HostCallbackInvoker(nullptr);
    const auto received = receiver.Take();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].message, "status 42");
    EXPECT_EQ(received[0].thread, otherThread);
    EXPECT_EQ(received[1].message, "bestmove_book b0c2");
    EXPECT_EQ(received[2].message, "") << "a null text arrives as an empty one";
}

TEST_F(ChessEngineNativeTest, WithoutAReceiverRepliesAreDropped) {
    ChessEngineNative::UnregisterCallback(&receiver);
    ChessEngineNative::SendUcciCommand("isready");
    ChessEngineNative::HostCallbackInvoker("status 0");
    EXPECT_THAT(receiver.Take(), IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UCCI command: isready"));
}

TEST_F(ChessEngineNativeTest, UnregisteringAnOlderReceiverKeepsTheNewerOne) {
    RecordingReceiver newer;
    ChessEngineNative::RegisterCallback(&newer);
    ChessEngineNative::UnregisterCallback(&receiver);
    ChessEngineNative::SendUcciCommand("isready");
    EXPECT_THAT(newer.TakeMessages(), ElementsAre("readyok"));
    EXPECT_THAT(receiver.Take(), IsEmpty());
    ChessEngineNative::UnregisterCallback(&newer);
}

// The started flag follows the engine's own confirmations: a second start keeps the running engine (and its
// hash table), and a stop reaches a running engine once.
TEST_F(ChessEngineNativeTest, TheStartedFlagFollowsStartokAndStopok) {
    ASSERT_TRUE(ChessEngineNative::IsEngineStarted());
    ChessEngineNative::StartEngine();
    EXPECT_THAT(receiver.Take(), IsEmpty()) << "a second start does not reach the engine";
    EXPECT_FALSE(log.ContainsPart(LogLevel::Info, "ChessEngineNative - StartEngine"));

    ChessEngineNative::StopEngine();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ChessEngineNative - StopEngine"));
    EXPECT_THAT(receiver.TakeMessages(), ElementsAre("stopok")) << "stopok is still forwarded";
    EXPECT_FALSE(ChessEngineNative::IsEngineStarted());

    log.Clear();
    ChessEngineNative::StopEngine();
    EXPECT_THAT(receiver.Take(), IsEmpty());
    EXPECT_FALSE(log.ContainsPart(LogLevel::Info, "StopEngine"));

    ChessEngineNative::StartEngine();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ChessEngineNative - StartEngine"));
    EXPECT_THAT(receiver.TakeMessages(), ElementsAre("startok"));
    EXPECT_TRUE(ChessEngineNative::IsEngineStarted());
}

}  // namespace
}  // namespace EngineLinkTests
