#include "UcciEngine.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "EngineStdin.h"
#include "FenCheck.h"
#include "TimeManager.h"

namespace chuhe::ucci {

namespace {

const char* boundName(Bound bound) {
    switch (bound) {
        case Bound::kExact:
            return "exact";
        case Bound::kLower:
            return "lower";
        case Bound::kUpper:
            return "upper";
        default:
            return "none";
    }
}

int pollMaskOf(int idleGrade) {
    switch (idleGrade) {
        case kGradeSmall:
            return 1023;
        case kGradeMedium:
            return 255;
        case kGradeLarge:
            return 63;
        default:
            return 4095;
    }
}

constexpr int kRandomMasks[6] = {0, 1, 3, 7, 15, 31};

}  // namespace

UcciEngine::UcciEngine() {
    initialise();
}

void UcciEngine::reply(const char* text) const {
    if (callback_ != nullptr) callback_(text);
}

void UcciEngine::engineInfo() {
    const std::string line = std::string(kName) + " version " + kVersion + ", " + kNotice;
    reply(line.c_str());
}

void UcciEngine::start() {
    ponderTime_ = false;
    initialise();
    promotion_ = false;
    table_.allocate(HashTable::kDefaultBytes);
    reply("startok");
}

void UcciEngine::newGame(const char* startFen, bool useRandomMask, bool useBook) {
    const std::string_view fen =
        startFen == nullptr || *startFen == '\0' ? kStartFen : std::string_view(startFen);
    if (setPositionFrom(fen, position_, false)) position_.resetDistance();
    limits_.banCount = 0;
    limits_.batch = false;
    limits_.debug = false;
    limits_.useHash = limits_.useBook = limits_.pruning = limits_.knowledge = useBook;
    limits_.idle = false;
    limits_.pollMask = 4095;
    limits_.randomMask = useRandomMask ? 31 : 0;
    random_.seedFromClock(
        static_cast<std::uint32_t>(static_cast<unsigned long long>(calendarSeconds()) * 1000u));
    table_.clear();
    reply("newgameok");
}

void UcciEngine::command(const char* line) {
    if (line == nullptr) return;
    if (limits_.debug) {
        std::printf("info idleline [%s]\n", line);
        std::fflush(stdout);
    }
    const ParsedCommand& parsed = parser_.parse(line);
    switch (parsed.kind) {
        case CommandKind::kIsReady:
            reply("readyok");
            break;
        case CommandKind::kStop:
            reply("nobestmove");
            break;
        case CommandKind::kSetOption:
            setOption(parsed);
            break;
        case CommandKind::kPosition:
            reportStatus(parsed);
            break;
        case CommandKind::kBanMoves:
            banMoves(parsed);
            break;
        case CommandKind::kGo:
            go(parsed);
            break;
        case CommandKind::kProbe:
            probe(parsed);
            break;
        default:
            break;
    }
}

void UcciEngine::stop() {
    table_.release();
    reply("stopok");
}

// --- setoption --------------------------------------------------------------------------------

void UcciEngine::setOption(const ParsedCommand& command) {
    switch (command.option) {
        case OptionKind::kBatch:
            limits_.batch = command.flag;
            break;
        case OptionKind::kDebug:
            limits_.debug = command.flag;
            break;
        case OptionKind::kPonder:
            ponderTime_ = command.flag;
            break;
        case OptionKind::kUseHash:
            limits_.useHash = command.flag;
            break;
        case OptionKind::kUseBook:
            limits_.useBook = command.flag;
            break;
        case OptionKind::kPromotion:
            promotion_ = command.flag;
            break;
        case OptionKind::kPruning:
            limits_.pruning = command.grade != kGradeNone;
            break;
        case OptionKind::kKnowledge:
            limits_.knowledge = command.grade != kGradeNone;
            break;
        case OptionKind::kIdle:
            limits_.idle = command.grade != kGradeNone;
            limits_.pollMask = pollMaskOf(command.grade);
            break;
        case OptionKind::kRandomness:
            limits_.randomMask = kRandomMasks[command.grade];
            break;
        case OptionKind::kBookFiles:
            setBookPath(command.text);
            break;
        case OptionKind::kHashSize:
            table_.allocate(hashBytesForMegabytes(command.number));
            break;
        case OptionKind::kEvalFile:
            loadNetwork(command.text);
            break;
        case OptionKind::kEvaluation:
            useNetwork_ = command.flag;
            break;
        case OptionKind::kNewGame:
            // Searches keep the table for the next move of the game; a new game starts afresh.
            table_.clear();
            break;
        default:
            break;
    }
}

void UcciEngine::setBookPath(std::string_view value) {
    std::string path;
    if (value.substr(0, 1) == "/" || value.substr(0, 2) == "~/")
        path = value;
    else
        path = executableDirectory() + std::string(value);
    limits_.bookPath = path.substr(0, 1024);
}

void UcciEngine::loadNetwork(std::string_view path) {
    if (path == "<built-in>") {
        loadedNetwork_.reset();
        network_ = embeddedNetwork();
        return;
    }
    std::string error;
    std::unique_ptr<Network> network;
    const std::string name(path);
    std::error_code failure;
    // Only a regular file: a pipe or a device could block the command loop for good.
    if (!std::filesystem::is_regular_file(name, failure)) {
        error = "not a regular file";
    } else if (std::ifstream file(name, std::ios::binary); !file) {
        error = "cannot be opened";
    } else {
        std::string bytes(Network::kFileBytes + 1, '\0');
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(file.gcount()));
        network =
            Network::fromBytes({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, error);
    }
    if (network == nullptr) {
        const std::string line = "info string evalfile " + name + " not loaded: " + error;
        reply(line.c_str());
        return;
    }
    loadedNetwork_ = std::move(network);
    network_ = loadedNetwork_.get();
    reply(("info string evalfile " + name + " loaded").c_str());
}

// --- position ---------------------------------------------------------------------------------

int UcciEngine::moveStatus(Move move) {
    if (!position_.isPseudoLegal(move)) return kMoveIllegal;
    if (!position_.makeMove(move)) return kMoveInCheck;
    int status = kMoveNormal;
    if (position_.lastMoveCaptured()) status += kMoveCapture;
    if (position_.lastMoveGivesCheck()) status += kMoveCheck;
    if (position_.hasNoLegalMove()) status += kMoveMate;
    status += kMovePerpetual * position_.repetitionVerdict(3);
    const bool drawn = (!promotion_ && position_.isMaterialDraw()) ||
                       position_.historyLength() >= Position::kMaxHistory ||
                       position_.nonCaptureCount() >= Position::kNonCaptureLimit;
    if (drawn) status += kMoveDraw;
    return status;
}

bool UcciEngine::setPositionFrom(std::string_view fen, Position& position, bool toOutput) {
    const std::string fault = fenFault(fen, scratch_);
    if (fault.empty()) {
        position.setFen(fen);
        return true;
    }
    const std::string line = "info string invalid FEN: " + fault;
    if (!toOutput) {
        reply(line.c_str());
    } else if (output_ != nullptr) {
        std::fprintf(output_, "%s\n", line.c_str());
        std::fflush(output_);
    }
    return false;
}

void UcciEngine::reportStatus(const ParsedCommand& command) {
    // A refused FEN is not a position command at all: no status, and the last position stays.
    if (!setPositionFrom(command.fen, position_, false)) return;
    int count = 0;
    while (count < command.moveCount && command.moves[count] != kNoMove)
        ++count;
    // Only the last move's status is reported, so only it pays for the mate and repetition tests.
    int status = kMoveNormal;
    for (int i = 0; i < count; ++i) {
        const Move move = command.moves[i];
        if (i + 1 == count) {
            status = moveStatus(move);
        } else if (!position_.isPseudoLegal(move) || !position_.makeMove(move)) {
            continue;
        }
        if (status < kMoveInCheck && position_.lastMoveCaptured()) position_.setIrreversiblePoint();
    }
    position_.resetDistance();
    limits_.banCount = 0;
    const std::string text = "status " + std::to_string(status);
    reply(text.c_str());
}

void UcciEngine::banMoves(const ParsedCommand& command) {
    limits_.banCount = command.moveCount;
    std::memcpy(limits_.banned, command.moves, sizeof(Move) * static_cast<std::size_t>(command.moveCount));
}

// --- go ---------------------------------------------------------------------------------------

void UcciEngine::go(const ParsedCommand& command) {
    limits_.ponder = command.ponder;
    limits_.draw = command.draw;
    int depthLimit = SearchLimits::kMaxDepth;
    switch (command.goKind) {
        case GoKind::kDepth:
            limits_.goMode = GoMode::kDepth;
            limits_.nodeLimit = 0;
            depthLimit = command.number;
            break;
        case GoKind::kNodes:
            limits_.goMode = GoMode::kNodes;
            limits_.nodeLimit = command.number;
            break;
        case GoKind::kTimeMovesToGo:
        case GoKind::kTimeIncrement: {
            limits_.goMode = GoMode::kTime;
            const TimeSplit split =
                command.goKind == GoKind::kTimeMovesToGo
                    ? TimeManager::forMovesToGo(command.number, command.movesToGo, ponderTime_)
                    : TimeManager::forIncrement(command.number, command.increment, ponderTime_);
            limits_.properTime = split.proper;
            limits_.maxTime = split.maximum;
            break;
        }
    }
    SearchContext context;
    context.table = &table_;
    context.random = &random_;
    context.input = input_;
    context.output = output_;
    context.promotion = promotion_;
    context.threads = threads_;
    context.network = useNetwork_ ? network_ : nullptr;
    context.uci = uci_;
    context.playEndedGames = uci_;
    context.onProbe = [this](std::string_view line) { probeLine(line); };
    lastSearch_ = search_.run(position_, limits_, context, depthLimit);
    if (lastSearch_.move == kNoMove) return;
    char text[5];
    writeMoveText(lastSearch_.move, text);
    const std::string line = std::string(lastSearch_.fromBook ? "bestmove_book " : "bestmove_nobook ") + text;
    reply(line.c_str());
}

// --- probe ------------------------------------------------------------------------------------

void UcciEngine::probeLine(std::string_view line) {
    const ParsedCommand& parsed = probeParser_.parse(line);
    if (parsed.kind == CommandKind::kProbe) probe(parsed);
}

void UcciEngine::probe(const ParsedCommand& command) {
    if (!setPositionFrom(command.fen, probePosition_, true)) return;
    for (int i = 0; i < command.moveCount && command.moves[i] != kNoMove; ++i) {
        const Move move = command.moves[i];
        if (!probePosition_.isPseudoLegal(move) || !probePosition_.makeMove(move)) continue;
        if (probePosition_.lastMoveCaptured()) probePosition_.setIrreversiblePoint();
    }
    if (output_ == nullptr) return;
    const std::optional<HashEntry> entry = table_.probe(probePosition_.key());
    if (!entry) {
        std::fprintf(output_, "info probe key %016llx none\n",
                     static_cast<unsigned long long>(probePosition_.key()));
    } else {
        char text[5];
        writeMoveText(entry->move, text);
        std::fprintf(output_, "info probe key %016llx depth %d %s score %d move %s\n",
                     static_cast<unsigned long long>(probePosition_.key()), entry->depth,
                     boundName(entry->bound), entry->score, entry->move == kNoMove ? "none" : text);
    }
    std::fflush(output_);
}

}  // namespace chuhe::ucci
