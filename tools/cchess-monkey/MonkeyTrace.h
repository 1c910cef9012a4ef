#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One episode of the monkey as text: how the app is set up, then what the player does, one action a
// line. The monkey writes it when an invariant fails and reads it back with --replay, so a failure
// can be played again and kept as a regression test.
//
//     cchess-monkey trace 1
//     seed 7 episode 12
//     ads slow
//     consent ask
//     players 0 3
//     time 2
//     limit 20
//     tap SafeArea/MenuScreen/BtnStart
//     board 4 3
//     point 0.5 0.25
//     wait 2.5
//     back
//     background 1
//     restart
namespace Monkey {

enum class ActionKind {
    Tap,         // an interactable by its path in the scene (a no-op when it is not on top then)
    Board,       // the board square at a column (0-8) and row (0-9)
    Point,       // a screen point as fractions of the width and height, from the bottom left
    Back,        // the phone's back key
    Wait,        // game and real time advance by `seconds`
    Background,  // the app goes to the background for `seconds` and comes back
    Restart,     // the app is ended and started again on the same data folder
};

struct Action {
    ActionKind kind = ActionKind::Wait;
    std::string path;      // Tap
    int column = 0;        // Board
    int row = 0;           // Board
    double x = 0.0;        // Point
    double y = 0.0;        // Point
    double seconds = 0.0;  // Wait, Background

    friend bool operator==(const Action&, const Action&) = default;
};

// How an episode's app starts: the ad network's mode, whether the consent choice is stored already,
// the stored seats and time option, and a clock limit in seconds that replaces the time option's
// (short ones run out within an episode; none: the option's).
struct EpisodeSetup {
    std::uint64_t seed = 0;
    int episode = 0;
    std::string adMode = "fill";
    bool consentStored = true;
    int redPlayer = 0;
    int blackPlayer = 2;
    int timeOption = 2;
    std::optional<int> limitSeconds;

    friend bool operator==(const EpisodeSetup&, const EpisodeSetup&) = default;
};

struct Trace {
    EpisodeSetup setup;
    std::vector<Action> actions;

    friend bool operator==(const Trace&, const Trace&) = default;
};

constexpr std::string_view TRACE_HEADER = "cchess-monkey trace 1";

std::string ActionText(const Action& action);
std::string WriteTrace(const Trace& trace);
// The trace in `text`, or none with the first bad line's number and reason in `error`.
std::optional<Trace> ParseTrace(std::string_view text, std::string& error);

}  // namespace Monkey
