#include "App/Records/RecordsCommandLine.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace App::Records {

namespace {

using Option = PlayAidSettings::MoveListOption;

constexpr std::array<std::pair<std::string_view, Option>, 5> NOTATIONS{{
    {"chinese", Option::Chinese},
    {"traditional", Option::ChineseTraditional},
    {"wxf", Option::Wxf},
    {"iccs", Option::Coordinate},
    {"hidden", Option::Hidden},
}};

std::optional<Option> NotationNamed(std::string_view name) {
    for (const auto& [text, option] : NOTATIONS) {
        if (text == name) {
            return option;
        }
    }
    return std::nullopt;
}

std::optional<RecordsCommandLine::Shot> ShotNamed(std::string_view name) {
    if (name == "records") {
        return RecordsCommandLine::Shot::Records;
    }
    if (name == "hint") {
        return RecordsCommandLine::Shot::Hint;
    }
    if (name == "records-delete") {
        return RecordsCommandLine::Shot::RecordsDelete;
    }
    return std::nullopt;
}

}  // namespace

RecordsCommandLine RecordsCommandLine::Parse(const std::vector<std::string>& args) {
    RecordsCommandLine parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--show" && i + 1 < args.size()) {
            if (const auto shot = ShotNamed(args[i + 1])) {
                parsed.show = shot;
                ++i;
                continue;
            }
        }
        if (arg != "--open" && arg != "--review-at" && arg != "--notation") {
            parsed.rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            parsed.errors.push_back(arg + " needs a value");
            continue;
        }
        const std::string& value = args[++i];
        if (arg == "--open") {
            if (value.empty()) {
                parsed.errors.emplace_back("--open needs a file");
            } else {
                parsed.open = value;
            }
        } else if (arg == "--review-at") {
            std::int32_t number = 0;
            const char* end = value.data() + value.size();
            const auto [at, error] = std::from_chars(value.data(), end, number);
            if (error != std::errc() || at != end || number < 0 || number > MAX_REVIEW_AT) {
                parsed.errors.push_back("--review-at wants a move number from 0 to 9999");
            } else {
                parsed.reviewAt = number;
            }
        } else if (const auto notation = NotationNamed(value)) {
            parsed.notation = notation;
        } else {
            parsed.errors.emplace_back("--notation wants chinese, traditional, wxf, iccs or hidden");
        }
    }
    return parsed;
}

}  // namespace App::Records
