#include "BookBuilder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace chuhe {

namespace {

constexpr int kMaxWeight = 65535;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
            ++start;
        std::size_t end = start;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        if (end > start) result.push_back(text.substr(start, end - start));
        start = end;
    }
    return result;
}

}  // namespace

BookBuilder::BookBuilder() {
    initialise();
}

std::string BookBuilder::addLine(std::string_view line) {
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) return {};
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return "no ':' between the position and its moves";
    if (std::string problem = readPosition(trimmed(line.substr(0, colon))); !problem.empty()) return problem;
    std::vector<std::pair<Move, int>> moves;
    if (std::string problem = readMoves(line.substr(colon + 1), moves); !problem.empty()) return problem;
    const std::uint64_t key = Book::keyOf(position_);
    for (const auto& [move, weight] : moves) {
        int& total = weights_[{key, move}];
        total = std::min(total + weight, kMaxWeight);
    }
    return {};
}

std::string BookBuilder::readPosition(std::string_view text) {
    const std::size_t movesAt = text.find(" moves ");
    const std::string_view base = trimmed(text.substr(0, movesAt));
    if (base == "startpos") {
        position_.setFen(kStartFen);
    } else if (base.substr(0, 4) == "fen ") {
        if (!position_.setFen(trimmed(base.substr(4)))) return "the FEN is malformed";
    } else {
        return "the position is neither startpos nor fen <FEN>";
    }
    if (movesAt == std::string_view::npos) return {};
    for (const std::string_view word : words(text.substr(movesAt + 7))) {
        const Move move = decodeMove(word);
        if (move == kNoMove || !position_.isLegal(move) || !position_.makeMove(move))
            return "the move " + std::string(word) + " of the position cannot be made";
        if (position_.lastMoveCaptured()) position_.setIrreversiblePoint();
    }
    return {};
}

std::string BookBuilder::readMoves(std::string_view text, std::vector<std::pair<Move, int>>& moves) const {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::vector<std::string_view> parts = words(text.substr(start, comma - start));
        start = comma + 1;
        if (parts.empty() || parts.size() > 2) return "each entry is a move and an optional weight";
        const Move move = decodeMove(parts[0]);
        if (move == kNoMove || !position_.isLegal(move))
            return "the book move " + std::string(parts[0]) + " is not legal in the position";
        int weight = 1;
        if (parts.size() == 2) {
            const auto [end, error] =
                std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), weight);
            if (error != std::errc{} || end != parts[1].data() + parts[1].size() || weight < 1 ||
                weight > kMaxWeight)
                return "the weight " + std::string(parts[1]) + " is not a number from 1 to 65535";
        }
        moves.emplace_back(move, weight);
    }
    return {};
}

std::vector<BookRecord> BookBuilder::records() const {
    std::vector<BookRecord> result;
    result.reserve(weights_.size());
    for (const auto& [entry, weight] : weights_)
        result.push_back({entry.first, entry.second, static_cast<std::uint16_t>(weight)});
    return result;
}

std::size_t BookBuilder::positionCount() const {
    std::set<std::uint64_t> keys;
    for (const auto& [entry, weight] : weights_)
        keys.insert(entry.first);
    return keys.size();
}

}  // namespace chuhe
