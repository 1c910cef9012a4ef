#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "App/Records/PlayAidSettings.h"

namespace App::Records {

// The game-record options of `cchess`: --open FILE (a record to review: a file name of the records
// folder, or a path), --review-at N (the move the review starts at), --notation
// chinese|traditional|wxf|iccs|hidden (the move list's notation, stored), --show records|hint (a
// screenshot of the list of saved games or of a hint). Everything else is left
// for the app's own parser; mistakes are collected for its usage message.
struct RecordsCommandLine {
    static constexpr const char* OPTIONS =
        "[--open FILE] [--review-at N] [--notation chinese|traditional|wxf|iccs|hidden] [--show "
        "records|hint]";

    // The screens of these parts `--show NAME --screenshot FILE` can take a picture of: the list of
    // saved games, a hint on the board. Other --show names are the app's and are left to it.
    enum class Shot { Records, Hint, RecordsDelete };
    // A review starting further than this is refused (no real game is that long).
    static constexpr std::int32_t MAX_REVIEW_AT = 9999;

    std::optional<std::string> open;
    std::int32_t reviewAt = 0;
    std::optional<PlayAidSettings::MoveListOption> notation;
    std::optional<Shot> show;
    std::vector<std::string> rest;
    std::vector<std::string> errors;

    static RecordsCommandLine Parse(const std::vector<std::string>& args);
};

}  // namespace App::Records
