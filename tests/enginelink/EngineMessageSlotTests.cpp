#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CChess/Engines/EngineMessageSlot.h"

namespace EngineLinkTests {
namespace {

using CChess::Engine::EngineMessageSlot;

TEST(EngineMessageSlot, HoldsOneReplyUntilItIsTakenAndANewerOneReplacesIt) {
    EngineMessageSlot slot;
    EXPECT_EQ(slot.Take(), std::nullopt);

    slot.Put("status 0");
    EXPECT_EQ(slot.Take(), "status 0");
    EXPECT_EQ(slot.Take(), std::nullopt) << "taking marks the reply handled";

    slot.Put("bestmove_nobook h2e2");
    slot.Put("bestmove_nobook b0c2");
    EXPECT_EQ(slot.Take(), "bestmove_nobook b0c2");

    slot.Put("");
    EXPECT_EQ(slot.Take(), "") << "an empty reply is still a reply";

    slot.Put("readyok");
    slot.Clear();
    EXPECT_EQ(slot.Take(), std::nullopt);
}

// Several writers and one reader at once, as search threads and the frame loop would: every reply taken is
// one that was put, whole.
TEST(EngineMessageSlot, HandsRepliesOverWholeBetweenThreads) {
    EngineMessageSlot slot;
    constexpr int WRITERS = 4;
    constexpr int REPLIES_EACH = 2000;
    const std::string padding(64, 'x');
    std::atomic<int> writersLeft{WRITERS};
    std::vector<std::thread> writers;
    writers.reserve(WRITERS);
    for (int writer = 0; writer < WRITERS; ++writer) {
        writers.emplace_back([&, writer] {
            for (int i = 0; i < REPLIES_EACH; ++i) {
                slot.Put("status " + std::to_string(writer * REPLIES_EACH + i) + " " + padding);
            }
            --writersLeft;
        });
    }

    std::vector<std::string> taken;
    while (writersLeft > 0) {
        if (auto reply = slot.Take()) {
            taken.push_back(std::move(*reply));
        }
    }
    for (auto& writer : writers) {
        writer.join();
    }
    if (auto reply = slot.Take()) {
        taken.push_back(std::move(*reply));
    }

    ASSERT_FALSE(taken.empty());
    for (const auto& reply : taken) {
        EXPECT_THAT(reply, ::testing::MatchesRegex("status [0-9]+ x{64}"));
    }
    slot.Put("last");
    EXPECT_EQ(slot.Take(), "last");
}

}  // namespace
}  // namespace EngineLinkTests
