#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "ComputerGame.h"

namespace EngineLinkTests {
namespace {

using End = ComputerGameOutcome::End;

// Standard input belongs to the program that links the engine. With "stop" and "quit" waiting on
// it, timed searches of the game (which look for commands as they search) still play their moves,
// and not a byte of it is taken.
TEST(StandardInputTest, TheGamesEngineLeavesStandardInputAlone) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::string waiting = "stop\nquit\n";
    ASSERT_EQ(::write(pipeEnds[1], waiting.data(), waiting.size()), static_cast<ssize_t>(waiting.size()));
    const int savedInput = ::dup(STDIN_FILENO);
    ASSERT_GE(savedInput, 0);
    ASSERT_EQ(::dup2(pipeEnds[0], STDIN_FILENO), STDIN_FILENO);

    ComputerGameSettings settings;
    settings.red = ComputerSide{0, 1};
    settings.black = ComputerSide{0, 1};
    settings.maxPlies = 2;
    settings.timeout = std::chrono::seconds(60);
    const ComputerGameOutcome outcome = PlayComputerGame(settings);

    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    char left[64] = {};
    const ssize_t n = ::read(pipeEnds[0], left, sizeof left);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);

    EXPECT_EQ(outcome.end, End::Unfinished) << outcome.detail;
    EXPECT_EQ(outcome.plies, 2);
    EXPECT_EQ(std::string(left, n > 0 ? static_cast<std::size_t>(n) : 0), waiting);
}

}  // namespace
}  // namespace EngineLinkTests
