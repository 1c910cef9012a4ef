#include <gtest/gtest.h>

#include <string>

#include "Position.h"
#include "StaticExchange.h"

namespace chuhe {
namespace {

struct ExchangeCase {
    const char* what;
    const char* fen;
    const char* move;
    int expected;
};

// Rook 600, Horse 270, Cannon 285, Advisor 120, Soldier 30.
const ExchangeCase kCases[] = {
    {"an undefended horse is won whole", "4k4/9/9/9/n8/9/9/9/9/R2K5 w", "a0a5", 270},
    {"a cannon behind a screen defends", "c3k4/9/n8/9/n8/9/9/9/9/R2K5 w", "a0a5", 270 - 600},
    {"the rook that was the cannon's screen leaves it without one", "r3k4/9/9/9/n8/9/9/R8/9/C2K5 w", "a2a5",
     270 - 600},
    {"a recapturing rook leaving the file gives the cannon behind it a screen",
     "c3k4/9/n8/r8/p8/9/1N7/9/9/R2K5 w", "b3a5", 30 - 270},
    {"a quiet move onto a soldier's point loses the rook", "4k4/9/9/9/p8/9/9/9/9/R2K5 w", "a0a4", -600},
    {"a quiet move to a safe point loses nothing", "4k4/9/9/9/p8/9/9/9/9/R2K5 w", "a0b0", 0},
    {"the General takes back when nothing else can answer", "3k5/9/9/9/4r4/9/9/9/4A4/4K4 b", "e5e1",
     120 - 600},
    {"the General does not take back onto a point a cannon then attacks", "3kc4/9/9/4p4/4r4/9/9/9/4A4/4K4 b",
     "e5e1", 120},
    {"a soldier across the river defends beside it", "4k4/9/9/9/9/1pn6/9/9/9/2RK5 w", "c0c4", 270 - 600},
    {"a soldier on its own side does not", "4k4/9/9/9/1pn6/9/9/9/9/2RK5 w", "c0c5", 270},
};

TEST(StaticExchangeTest, GivesTheMaterialTheExchangeEndsWith) {
    initialise();
    for (const ExchangeCase& c : kCases) {
        Position position;
        ASSERT_TRUE(position.setFen(c.fen)) << c.what;
        const Move move = decodeMove(c.move);
        ASSERT_TRUE(position.isPseudoLegal(move)) << c.what;
        EXPECT_EQ(staticExchange(position, move), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace chuhe
