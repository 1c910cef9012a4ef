#include "MonkeyApp.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "App/ComponentsUI/Others/LoadingDelayCover.h"
#include "App/ComponentsUI/Popups/PopupConfirm.h"
#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/ComponentsUI/Popups/PopupGameResult.h"
#include "App/Data/GameState.h"
#include "App/Data/ScreenEnum.h"
#include "App/Records/GameRecordFolder.h"
#include "App/Records/ResumeStore.h"
#include "App/Utils/EventAnalytics.h"
#include "CChess/Core/Data/MoveValidateEnum.h"
#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Models/GameRecord.h"
#include "CChess/Core/Models/GameRecordReadResult.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/Services/Ads/TestAdNetwork.h"
#include "Platform/Services/Analytics/Analytics.h"
#include "Platform/Services/Analytics/AnalyticsService.h"
#include "Platform/Services/Analytics/EventNameRules.h"
#include "Platform/Services/Consent/ConsentFormView.h"
#include "Platform/Services/Consent/ConsentService.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Storage/PreferenceData.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIWalker.h"

namespace Monkey {

using App::Data::ScreenEnum;
using App::Utils::EventAnalytics;
using CChess::Core::PieceColor;
using CChess::Core::PlayerType;

// Keeps the analytics events of one run of the app, checked by the rules a real SDK applies.
class RecordingAnalytics : public Platform::Analytics::AnalyticsService {
  public:
    struct Event {
        std::string name;
        std::vector<Platform::Analytics::Parameter> parameters;
    };
    std::vector<Event> events;

    void LogEvent(std::string_view eventName,
                  std::span<const Platform::Analytics::Parameter> parameters) override {
        if (auto problem = Platform::Analytics::EventNameRules::Check(eventName, parameters)) {
            throw std::invalid_argument(*problem);
        }
        events.push_back({std::string(eventName), {parameters.begin(), parameters.end()}});
    }
    bool Flush() override { return true; }
};

namespace {

constexpr double FRAME = 1.0 / 30.0;
constexpr double LONG_FRAME = 0.25;
constexpr int SCREEN_WIDTH = 405;
constexpr int SCREEN_HEIGHT = 720;
// A player's taps are at least this far apart; the menu's buttons act 0.1 s after the press.
constexpr double SETTLE_SECONDS = 0.15;
// How long a popup may take to go once it has no business being open (its hide animation).
constexpr double POPUP_GRACE_SECONDS = 1.0;
// The liveness probe's bounds.
constexpr int RECOVERY_PRESSES = 12;
constexpr double AD_CLOSE_WAIT_SECONDS = 4.0;
constexpr double MOVE_BOUND_SECONDS = 30.0;
constexpr double START_BOUND_SECONDS = 10.0;
constexpr double COVER_BOUND_SECONDS = 8.0;
constexpr double SLIDE_BOUND_SECONDS = 5.0;
// The end-of-game popup's object; the pause popup has another name.
constexpr const char* END_POPUP = "PopupGameEnd";
// A search longer than this (real time) is the engine stuck, not thinking.
constexpr auto SEARCH_WALL_BOUND = std::chrono::seconds(20);

constexpr std::array<const char*, 9> RECOVERY_CONTROLS{"Close",        "BtnResumeNo",    "Consent",
                                                       "BtnCloseList", "BtnCloseReview", "BtnHome",
                                                       "BtnConfirm",   "BtnDone",        "BtnResume"};

std::string PathOf(const Platform::GameObject& object) {
    std::vector<const std::string*> names{&object.name()};
    for (const Platform::Transform* up = object.transform().parent(); up != nullptr; up = up->parent())
        names.push_back(&up->gameObject().name());
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty()) path += '/';
        path += **name;
    }
    return path;
}

// A confirm's yes is a way out only where it leaves the game ("Leave the game?"); elsewhere it
// would delete a saved game or quit the app.
bool IsRecoveryControl(const Platform::GameObject& object, std::string_view name) {
    if (object.name() != name) return false;
    return name != "BtnConfirm" || PathOf(object).find("/GameScreen/") != std::string::npos;
}

std::string Square(int column, int row) {
    return CChess::Core::NotationUtils::BoardPos(column, row);
}

bool IsEndingEvent(std::string_view name) {
    return name == EventAnalytics::EVENT_GAME_END_CHECKMATE ||
           name == EventAnalytics::EVENT_GAME_END_TIMEOVER || name == EventAnalytics::EVENT_GAME_END_DRAW ||
           name == EventAnalytics::EVENT_PERPETUAL_MOVE_LOSS_HUMAN ||
           name == EventAnalytics::EVENT_PERPETUAL_MOVE_LOSS_COMPUTER ||
           name == EventAnalytics::EVENT_GAME_EXIT_MID || name == EventAnalytics::EVENT_GAME_RESTART_MID;
}

bool IsChoiceEvent(std::string_view name) {
    return name == EventAnalytics::EVENT_GAME_EXIT_MID || name == EventAnalytics::EVENT_GAME_EXIT_END ||
           name == EventAnalytics::EVENT_GAME_RESTART_MID || name == EventAnalytics::EVENT_GAME_RESTART_END;
}

bool IsRestartEvent(std::string_view name) {
    return name == EventAnalytics::EVENT_GAME_RESTART_MID || name == EventAnalytics::EVENT_GAME_RESTART_END;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Seconds rounded so that a written trace reads back the same.
double Seconds(double value) {
    return std::round(value * 100.0) / 100.0;
}

double Fraction(MonkeyApp::Rng& rng) {
    return std::round(std::uniform_real_distribution<double>(0.0, 1.0)(rng) * 10000.0) / 10000.0;
}

}  // namespace

std::string Failure::Text() const {
    return fmt::format("invariant {} ({}): {}", invariant, check, detail);
}

MonkeyApp::MonkeyApp(const EpisodeSetup& episode, std::filesystem::path folder,
                     std::set<std::string> ignoredChecks)
    : setup(episode), dataFolder(std::move(folder)), ignored(std::move(ignoredChecks)) {
    Launch();
}

MonkeyApp::~MonkeyApp() {
    Shutdown();
}

void MonkeyApp::Launch() {
    Platform::Ads::TestAdNetwork::SetHostOverride(setup.adMode);
    host = std::make_unique<Platform::HeadlessHost>();
    log = std::make_unique<Platform::LogCapture>();
    Platform::Log::SetStandardErrorEnabled(false);
    auto& runtime = host->Runtime();
    runtime.ScreenInfo().Resize(SCREEN_WIDTH, SCREEN_HEIGHT);
    runtime.UseDataFolder(dataFolder);
    analytics = std::make_shared<RecordingAnalytics>();
    Platform::Analytics::Analytics::UseService(analytics);
    eventsSeen = 0;
    if (!launchedOnce) {
        auto& prefs = runtime.Prefs();
        if (setup.consentStored) {
            prefs.SetInt(Platform::Consent::ConsentService::ChoiceKey, 1);
            prefs.SetInt(Platform::Consent::ConsentService::StatusKey,
                         static_cast<int>(Platform::Consent::ConsentStatus::Obtained));
            prefs.SetInt(Platform::Consent::ConsentService::RegionKey, 1);
        }
        prefs.SetInt("PlayerRedType", setup.redPlayer);
        prefs.SetInt("PlayerBlackType", setup.blackPlayer);
        prefs.SetInt("TimeLimit", setup.timeOption);
        prefs.Save();
        launchedOnce = true;
    }
    app = App::Scenes::AppScene::Build(runtime, {"en"});
    aids = &App::Records::GameScreenAids::AddTo(runtime, app);
    if (app.game.gameManager) {
        // Checked once the frame is over: a move that ends the game changes the moves before the
        // game is marked as ended.
        app.game.gameManager->OnGameMovesChanged.AddListener(*app.game.gameManager,
                                                             [this] { movesChanged = true; });
    }
    Frame(FRAME);
    // The settings are read in the first frame; a short limit replaces the option's until the
    // player chooses another.
    if (setup.limitSeconds && app.game.gameState) app.game.gameState->gameTimeSeconds = *setup.limitSeconds;
    moveTarget.reset();
    midGameChoice.reset();
}

void MonkeyApp::Shutdown() {
    if (!host) return;
    Platform::PlayerPrefs::Save();
    aids = nullptr;
    app = {};
    host.reset();
    log.reset();
    Platform::Log::SetStandardErrorEnabled(true);
}

// ---- stepping -------------------------------------------------------------------------------------

void MonkeyApp::Frame(double seconds) {
    host->Step(seconds);
    HookPopupChoices();
    if (movesChanged) {
        movesChanged = false;
        if (!moveFailure) moveFailure = CheckGameAgrees();
    }
    // The engine searches on a thread of its own; waiting for it here makes its answer arrive at
    // the same frame on every run, however fast this machine is.
    const auto& engine = app.game.engine;
    const auto until = std::chrono::steady_clock::now() + SEARCH_WALL_BOUND;
    while (engine && engine->IsThinking() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// Restart and home chosen on the pause popup (not the end-of-game one) are mid-game choices, however
// they were pressed; the latest choice counts.
void MonkeyApp::HookPopupChoices() {
    std::erase_if(hookedPopups, [](const auto& popup) { return !popup; });
    for (auto* popup : host->Scene().FindObjectsOfType<App::UI::PopupGamePause>()) {
        const bool known = std::any_of(hookedPopups.begin(), hookedPopups.end(),
                                       [popup](const auto& hooked) { return hooked.Get() == popup; });
        if (known) continue;
        hookedPopups.emplace_back(*popup);
        const bool endOfGame = popup->gameObject().name() == END_POPUP;
        const auto note = [this, endOfGame](const char* choice) {
            return [this, endOfGame, choice] {
                if (endOfGame) {
                    midGameChoice.reset();
                } else {
                    midGameChoice = choice;
                }
            };
        };
        popup->OnRestart.AddListener(*popup, note("restart"));
        popup->OnExit.AddListener(*popup, note("home"));
    }
}

bool MonkeyApp::StepUntil(const std::function<bool()>& done, double seconds, double frameSeconds) {
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds));
    for (int frame = 0; frame < frames && !done(); ++frame)
        Frame(frameSeconds);
    return done();
}

void MonkeyApp::Advance(double seconds, double frameSeconds) {
    double left = seconds;
    while (left > 1e-9) {
        const double step = std::min(left, frameSeconds);
        Frame(step);
        left -= step;
    }
}

void MonkeyApp::Tap(Platform::Vector2 point) {
    host->PressPointer(point);
    Frame(FRAME);
    host->ReleasePointer(point);
    Frame(FRAME);
}

void MonkeyApp::PressBack() {
    host->PressKey(Platform::KeyCode::Escape);
    Frame(FRAME);
    Frame(FRAME);
}

// ---- what the screen offers -----------------------------------------------------------------------

std::vector<Interactable> MonkeyApp::Interactables() const {
    std::vector<Interactable> found;
    const Platform::Scene& scene = host->Scene();
    Platform::UI::UIWalker::Walk(scene, [&](const Platform::UI::UINode& node) {
        if (!node.blocksRaycasts || node.alpha <= 0.0f) return;
        Platform::GameObject& object = *node.object;
        bool clickable = false;
        for (Platform::Component* component : object.GetComponents<Platform::Component>()) {
            if (dynamic_cast<Platform::UI::IPointerClickHandler*>(component) == nullptr) continue;
            if (!component->isActiveAndEnabled()) continue;
            auto* selectable = dynamic_cast<Platform::UI::Selectable*>(component);
            if (selectable != nullptr && !selectable->interactable) continue;
            clickable = true;
        }
        if (!clickable) return;
        auto* rect = object.GetComponent<Platform::UI::RectTransform>();
        if (rect == nullptr) return;
        const auto area = rect->ScreenRect();
        const Platform::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
        if (area.width <= 0 || area.height <= 0 || centre.x < 0 || centre.y < 0 || centre.x > SCREEN_WIDTH ||
            centre.y > SCREEN_HEIGHT) {
            return;
        }
        // On top: the touch at its centre reaches this element and no other.
        const auto hits = Platform::UI::EventSystem::RaycastAll(scene, centre);
        if (hits.empty()) return;
        auto* handler =
            Platform::UI::EventSystem::FindHandler<Platform::UI::IPointerClickHandler>(hits.front());
        auto* handlerComponent = dynamic_cast<Platform::Component*>(handler);
        if (handlerComponent == nullptr || &handlerComponent->gameObject() != &object) return;
        found.push_back({PathOf(object), centre, &object});
    });
    return found;
}

bool MonkeyApp::OnGameScreen() const {
    return app.game.appState && app.game.appState->CurrentScreen == ScreenEnum::Game;
}

bool MonkeyApp::HumanToMove() const {
    const auto& state = app.game.gameState;
    const auto& engine = app.game.engine;
    return state && engine && OnGameScreen() && !state->isGameEnd && state->allowMove &&
           state->GetPlayerType(engine->ActiveColor) == PlayerType::Human;
}

std::optional<Platform::Vector2> MonkeyApp::SquareOnScreen(int column, int row) const {
    const auto& board = app.game.board;
    const auto& camera = app.game.camera;
    if (!board || !camera) return std::nullopt;
    const Platform::Vector3 world = board->WorldPosition(board->GetBoardPos(Square(column, row)));
    const Platform::Vector3 screen = camera->WorldToScreenPoint(world);
    return Platform::Vector2{screen.x, screen.y};
}

std::vector<std::array<int, 4>> MonkeyApp::LegalMoves() const {
    std::vector<std::array<int, 4>> moves;
    const auto& board = app.game.board;
    const auto& engine = app.game.engine;
    if (!board || !board->Board || !engine) return moves;
    const PieceColor color = engine->ActiveColor;
    auto& rules = *board->Board;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 9; ++column) {
            const auto piece = rules.GetPiece(column, row);
            if (!piece || piece->Color() != color) continue;
            for (int toRow = 0; toRow < 10; ++toRow) {
                for (int toColumn = 0; toColumn < 9; ++toColumn) {
                    const auto verdict = rules.CheckLegalMove(column, row, toColumn, toRow, color);
                    if (verdict.MoveValidate == CChess::Core::MoveValidateEnum::LegalMove)
                        moves.push_back({column, row, toColumn, toRow});
                }
            }
        }
    }
    return moves;
}

// ---- drawing and playing actions ------------------------------------------------------------------

Action MonkeyApp::Draw(Rng& rng) {
    Action action;
    if (moveTarget) {
        action.kind = ActionKind::Board;
        action.column = (*moveTarget)[0];
        action.row = (*moveTarget)[1];
        moveTarget.reset();
        return action;
    }
    const int roll = static_cast<int>(rng() % 1000);
    if (roll < 430) {
        const auto controls = Interactables();
        if (!controls.empty()) {
            // A hint searches for seconds of real time; it is pressed, but seldom.
            std::vector<double> weights;
            weights.reserve(controls.size());
            for (const auto& control : controls)
                weights.push_back(control.object->name() == "BtnHint" ? 0.05 : 1.0);
            std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
            action.kind = ActionKind::Tap;
            action.path = controls[pick(rng)].path;
            return action;
        }
    }
    if (roll < 600 && HumanToMove()) {
        const auto moves = LegalMoves();
        if (!moves.empty()) {
            const auto& move = moves[rng() % moves.size()];
            action.kind = ActionKind::Board;
            action.column = move[0];
            action.row = move[1];
            moveTarget = std::array<int, 2>{move[2], move[3]};
            return action;
        }
    }
    if (roll < 660) {
        action.kind = ActionKind::Board;
        action.column = static_cast<int>(rng() % 9);
        action.row = static_cast<int>(rng() % 10);
    } else if (roll < 720) {
        action.kind = ActionKind::Point;
        action.x = Fraction(rng);
        action.y = Fraction(rng);
    } else if (roll < 780) {
        action.kind = ActionKind::Back;
    } else if (roll < 800) {
        action.kind = ActionKind::Background;
        action.seconds = Seconds(std::uniform_real_distribution<double>(0.1, 30.0)(rng));
    } else if (roll < 965) {
        action.kind = ActionKind::Wait;
        action.seconds = Seconds(std::uniform_real_distribution<double>(0.05, 3.0)(rng));
    } else if (roll < 992) {
        // Long enough to run a short clock out, now and then a long one.
        action.kind = ActionKind::Wait;
        const double most = rng() % 4 == 0 ? 700.0 : 90.0;
        action.seconds = std::round(std::uniform_real_distribution<double>(10.0, most)(rng));
    } else {
        action.kind = ActionKind::Restart;
    }
    return action;
}

std::optional<Failure> MonkeyApp::Play(const Action& action) {
    ++counts.actions;
    moveFailure.reset();
    switch (action.kind) {
        case ActionKind::Tap: {
            for (const auto& control : Interactables()) {
                if (control.path != action.path) continue;
                Tap(control.centre);
                break;
            }
            Advance(SETTLE_SECONDS, FRAME);
            break;
        }
        case ActionKind::Board:
            if (const auto point = SquareOnScreen(action.column, action.row)) Tap(*point);
            Advance(SETTLE_SECONDS, FRAME);
            break;
        case ActionKind::Point:
            Tap({static_cast<float>(action.x * SCREEN_WIDTH), static_cast<float>(action.y * SCREEN_HEIGHT)});
            Advance(SETTLE_SECONDS, FRAME);
            break;
        case ActionKind::Back:
            PressBack();
            Advance(SETTLE_SECONDS, FRAME);
            break;
        case ActionKind::Wait:
            Advance(action.seconds, action.seconds > 10.0 ? LONG_FRAME : FRAME);
            break;
        case ActionKind::Background:
            host->Runtime().SetApplicationPaused(true);
            Frame(action.seconds);
            host->Runtime().SetApplicationPaused(false);
            Frame(FRAME);
            break;
        case ActionKind::Restart: {
            // A cold restart would hide an app that can no longer be used.
            if (auto failure = CheckLiveness()) return failure;
            Shutdown();
            Launch();
            break;
        }
    }
    if (moveFailure) return moveFailure;
    auto failure = CheckAfterAction();
    return failure ? failure : moveFailure;
}

// ---- invariants 2-4 -------------------------------------------------------------------------------

std::optional<Failure> MonkeyApp::Fail(int invariant, const std::string& check,
                                       const std::string& detail) const {
    if (ignored.count(check) != 0) return std::nullopt;
    return Failure{invariant, check, detail + " [" + ScreenSummary() + "]" + RecentLog()};
}

std::optional<Failure> MonkeyApp::CheckAfterAction() {
    if (auto failure = CheckPopupsAndTime()) return failure;
    if (auto failure = CheckMoveRecord()) return failure;
    if (auto failure = CheckStoredFiles()) return failure;
    if (auto failure = CheckAnalytics()) return failure;
    log->Clear();
    return std::nullopt;
}

namespace {

struct PopupCensus {
    int pause = 0;     // pause and end-of-game popups
    int result = 0;    // result images
    int question = 0;  // questions asked on the game screen ("Leave the game?"), which hold time too
    int Total() const { return pause + result; }
};

bool OnTheGameScreen(const Platform::GameObject& object) {
    for (const Platform::Transform* up = object.transform().parent(); up != nullptr; up = up->parent())
        if (up->gameObject().name() == "GameScreen") return true;
    return false;
}

PopupCensus CountPopups(const Platform::Scene& scene) {
    PopupCensus census;
    for (auto* popup : scene.FindObjectsOfType<App::UI::PopupGamePause>())
        if (popup->gameObject().activeInHierarchy()) ++census.pause;
    for (auto* popup : scene.FindObjectsOfType<App::UI::PopupGameResult>())
        if (popup->gameObject().activeInHierarchy()) ++census.result;
    for (auto* popup : scene.FindObjectsOfType<App::UI::PopupConfirm>())
        if (popup->gameObject().activeInHierarchy() && OnTheGameScreen(popup->gameObject()))
            ++census.question;
    return census;
}

bool AQuestionIsOpen(const Platform::Scene& scene) {
    for (auto* popup : scene.FindObjectsOfType<App::UI::PopupConfirm>())
        if (popup->gameObject().activeInHierarchy() && !popup->IsAnswered()) return true;
    return false;
}

}  // namespace

std::optional<Failure> MonkeyApp::CheckPopupsAndTime() {
    // A popup may still be playing its hide animation; what stays beyond that is a fault.
    const auto wrong = [this](std::string& what) {
        const PopupCensus census = CountPopups(host->Scene());
        const bool frozen = Platform::Time::TimeScale() == 0.0f;
        if (census.Total() > 1) {
            what = fmt::format("two-popups|{} game popups open at once ({} pause/end, {} result)",
                               census.Total(), census.pause, census.result);
            return true;
        }
        if (census.Total() > 0 && !OnGameScreen()) {
            what = "hidden-popup|a game popup stays open on a hidden screen";
            return true;
        }
        if (frozen && !((census.pause > 0 || census.question > 0) && OnGameScreen())) {
            what = "time-frozen|time stands still with no pause or end-of-game popup on the screen shown";
            return true;
        }
        return false;
    };
    std::string what;
    if (!wrong(what)) return std::nullopt;
    // Real frames: the popups' animations run while the time scale is 0.
    if (StepUntil([&] { return !wrong(what); }, POPUP_GRACE_SECONDS, FRAME)) return std::nullopt;
    const auto bar = what.find('|');
    return Fail(2, what.substr(0, bar), what.substr(bar + 1));
}

// Invariant 3 at the moment the moves change: the rules board, the engine driver and the move list
// describe one game.
std::optional<Failure> MonkeyApp::CheckGameAgrees() {
    const auto& manager = app.game.gameManager;
    const auto& board = app.game.board;
    const auto& engine = app.game.engine;
    if (!manager || !board || !engine || !board->Board) return std::nullopt;
    const std::string& startFen = manager->GameStartFen();
    if (startFen.empty()) return std::nullopt;
    std::unique_ptr<CChess::Core::Board> replay;
    try {
        replay = CChess::Core::Board::NewGameBoard(CChess::Core::FENUtils::PositionFEN(startFen));
    } catch (const std::exception& error) {
        return Fail(3, "board-agrees",
                    fmt::format("the game's start {} cannot be set up: {}", startFen, error.what()));
    }
    PieceColor toMove = CChess::Core::FENUtils::ActivePieceColor(startFen);
    for (const std::string& move : manager->GameMoves()) {
        using CChess::Core::NotationUtils;
        const int fromColumn = NotationUtils::ColumnIndex(move.substr(0, 2));
        const int fromRow = NotationUtils::RowIndex(move.substr(0, 2));
        const int toColumn = NotationUtils::ColumnIndex(move.substr(2, 2));
        const int toRow = NotationUtils::RowIndex(move.substr(2, 2));
        const bool onBoard =
            move.size() == 4 && fromColumn >= 0 && fromRow >= 0 && toColumn >= 0 && toRow >= 0;
        if (!onBoard || replay->CheckLegalMove(fromColumn, fromRow, toColumn, toRow, toMove).MoveValidate !=
                            CChess::Core::MoveValidateEnum::LegalMove) {
            return Fail(3, "board-agrees", "the move list holds " + move + ", not a legal move there");
        }
        replay->MakeMove(move.substr(0, 2), move.substr(2, 2));
        toMove = CChess::Core::EnumUtils::Opponent(toMove);
    }
    if (replay->PositionFEN() != board->BoardPositionFen()) {
        return Fail(3, "board-agrees",
                    fmt::format("the move list gives {} but the rules board shows {}", replay->PositionFEN(),
                                board->BoardPositionFen()));
    }
    if (!app.game.gameState->isGameEnd && !manager->IsFinalizing() && toMove != engine->ActiveColor) {
        return Fail(3, "board-agrees",
                    fmt::format("after {} moves {} is to move by the move list but {} by the engine driver",
                                manager->GameMoves().size(), CChess::Core::EnumUtils::ToString(toMove),
                                CChess::Core::EnumUtils::ToString(engine->ActiveColor)));
    }
    return std::nullopt;
}

// Invariant 3 between actions: the kept unfinished game is the game on the board, and the clock of
// the side not to move stands.
std::optional<Failure> MonkeyApp::CheckMoveRecord() {
    const auto& state = app.game.gameState;
    const auto& manager = app.game.gameManager;
    const auto& engine = app.game.engine;
    if (!state || !manager || !engine || !OnGameScreen() || state->isGameEnd || manager->IsFinalizing()) {
        return std::nullopt;
    }
    if (aids != nullptr && aids->IsReviewing()) return std::nullopt;
    const auto& board = app.game.board;
    const PieceColor mover = engine->ActiveColor;
    const auto& waiting = app.game.clocks[mover == PieceColor::Red ? 1 : 0];
    if (waiting && waiting->IsTicking() && !waiting->IsPaused()) {
        return Fail(3, "clock-runs",
                    fmt::format("the clock of {}, not to move, runs",
                                CChess::Core::EnumUtils::ToString(CChess::Core::EnumUtils::Opponent(mover))));
    }
    // A move made on the board (the slide, then the engine's confirmation) stops the mover's clock.
    const auto& moving = app.game.clocks[mover == PieceColor::Red ? 0 : 1];
    if (board && board->IsMoving() && moving && moving->IsTicking() && !moving->IsPaused()) {
        return Fail(3, "clock-runs",
                    fmt::format("the clock of {} runs on while its move slides",
                                CChess::Core::EnumUtils::ToString(mover)));
    }
    if (aids == nullptr || !aids->Store || manager->GameMoves().empty() || (board && board->IsMoving())) {
        return std::nullopt;
    }
    const auto kept = aids->Store->Load();
    if (!kept) return Fail(3, "kept-game", "a game with moves is going on but none is kept");
    if (kept->Record.Moves != manager->GameMoves()) {
        return Fail(3, "kept-game",
                    fmt::format("the kept game has {} moves, the game on the board {}",
                                kept->Record.Moves.size(), manager->GameMoves().size()));
    }
    return std::nullopt;
}

std::optional<Failure> MonkeyApp::CheckStoredFiles() {
    const auto prefsFile = dataFolder / "prefs.json";
    if (std::filesystem::exists(prefsFile) && !Platform::PreferenceData::Parse(ReadFile(prefsFile))) {
        return Fail(4, "prefs", "the stored preferences do not read back");
    }
    if (aids != nullptr && aids->Records) {
        for (const auto& name : aids->Records->List()) {
            const auto read = aids->Records->Open(name);
            if (!read.Ok()) return Fail(4, "records", "the saved game " + name + " does not read back");
        }
    }
    if (aids != nullptr && aids->Store) {
        // The kept game is written on a thread of its own: what the file holds is what the app
        // meant once the writes it has asked for are done.
        aids->Store->Flush();
    }
    if (aids != nullptr && aids->Store && std::filesystem::exists(aids->Store->File())) {
        std::string error;
        if (!App::Records::ResumeStore::Parse(ReadFile(aids->Store->File()), error)) {
            return Fail(4, "records", "the kept game does not read back: " + error);
        }
    }
    return std::nullopt;
}

// Invariant 4's analytics part: a game (from its start or a restart) ends at most once, and a
// restart or exit chosen during a game is reported as such.
std::optional<Failure> MonkeyApp::CheckAnalytics() {
    auto& events = analytics->events;
    for (; eventsSeen < events.size(); ++eventsSeen) {
        const std::string& name = events[eventsSeen].name;
        if (name == EventAnalytics::EVENT_GAME_START || IsRestartEvent(name)) ++counts.gamesStarted;
        if (name == EventAnalytics::EVENT_GAME_END_CHECKMATE ||
            name == EventAnalytics::EVENT_GAME_END_TIMEOVER || name == EventAnalytics::EVENT_GAME_END_DRAW ||
            name == EventAnalytics::EVENT_PERPETUAL_MOVE_LOSS_HUMAN ||
            name == EventAnalytics::EVENT_PERPETUAL_MOVE_LOSS_COMPUTER) {
            ++counts.gamesEnded;
        }
        if (IsChoiceEvent(name) && midGameChoice) {
            const bool reportedMid =
                name == EventAnalytics::EVENT_GAME_EXIT_MID || name == EventAnalytics::EVENT_GAME_RESTART_MID;
            if (!reportedMid) {
                return Fail(
                    4, "analytics",
                    "\"" + name + "\" reported for " + *midGameChoice + " chosen while the game went on");
            }
            midGameChoice.reset();
        }
        if (!IsEndingEvent(name)) continue;
        // Back to the game's start (or the run's first event): was it ended already?
        for (std::size_t earlier = eventsSeen; earlier-- > 0;) {
            const std::string& before = events[earlier].name;
            if (before == EventAnalytics::EVENT_GAME_START || IsRestartEvent(before)) break;
            if (IsEndingEvent(before)) {
                return Fail(4, "analytics",
                            fmt::format("\"{}\" follows \"{}\" for the same game", name, before));
            }
        }
    }
    return std::nullopt;
}

// ---- invariant 1 ----------------------------------------------------------------------------------

bool MonkeyApp::AtRestOnMenu() const {
    const Platform::Scene& scene = host->Scene();
    return app.game.appState && app.game.appState->CurrentScreen == ScreenEnum::Menu &&
           scene.FindFirstObjectOfType<App::UI::LoadingDelayCover>() == nullptr &&
           scene.FindFirstObjectOfType<Platform::Ads::FullScreenAdView>() == nullptr &&
           scene.FindFirstObjectOfType<Platform::Consent::ConsentFormView>() == nullptr &&
           !AQuestionIsOpen(scene) &&
           !(aids != nullptr && (aids->IsResumePromptShown() || aids->IsRecordListShown()));
}

// Presses back or a visible close control, at most RECOVERY_PRESSES times, until the menu is at rest.
bool MonkeyApp::Recover(std::string& seen) {
    for (int press = 0; press <= RECOVERY_PRESSES; ++press) {
        // The loading cover goes on its own a few seconds after advertising is ready.
        StepUntil(
            [this] { return host->Scene().FindFirstObjectOfType<App::UI::LoadingDelayCover>() == nullptr; },
            COVER_BOUND_SECONDS, 0.1);
        if (AtRestOnMenu()) {
            // What the cover's going opens (the offer to continue a kept game) comes a frame later.
            Advance(0.5, FRAME);
            if (AtRestOnMenu()) return true;
        }
        if (press == RECOVERY_PRESSES) break;
        if (auto* ad = host->Scene().FindFirstObjectOfType<Platform::Ads::FullScreenAdView>()) {
            Platform::Handle<Platform::Ads::FullScreenAdView> view = *ad;
            StepUntil([&view] { return !view || view->CanClose(); }, AD_CLOSE_WAIT_SECONDS, 0.1);
        }
        const auto controls = Interactables();
        const Interactable* chosen = nullptr;
        for (const char* name : RECOVERY_CONTROLS) {
            for (const auto& control : controls) {
                if (IsRecoveryControl(*control.object, name)) {
                    chosen = &control;
                    break;
                }
            }
            if (chosen != nullptr) break;
        }
        if (chosen != nullptr) {
            seen += " tap " + chosen->object->name() + ";";
            Tap(chosen->centre);
        } else {
            seen += " back;";
            PressBack();
        }
        Advance(0.5, FRAME);
    }
    return false;
}

std::optional<Failure> MonkeyApp::CheckLiveness() {
    std::string seen;
    if (!Recover(seen)) {
        return Fail(
            1, "liveness",
            "the menu is not reached within " + std::to_string(RECOVERY_PRESSES) + " presses:" + seen);
    }
    bool started = false;
    for (const auto& control : Interactables()) {
        if (control.object->name() != "BtnStart") continue;
        Tap(control.centre);
        started = true;
        break;
    }
    if (!started) return Fail(1, "liveness", "Start cannot be pressed on the menu");
    // The game opens at once, after an interstitial, or once a failed show has been reported.
    const auto adShown = [this] {
        return host->Scene().FindFirstObjectOfType<Platform::Ads::FullScreenAdView>();
    };
    StepUntil([&] { return OnGameScreen() || adShown() != nullptr; }, START_BOUND_SECONDS, 0.1);
    if (auto* ad = adShown()) {
        Platform::Handle<Platform::Ads::FullScreenAdView> view = *ad;
        StepUntil([&view] { return !view || view->CanClose(); }, AD_CLOSE_WAIT_SECONDS, 0.1);
        if (view && view->CloseButton() != nullptr) {
            auto* rect = view->CloseButton()->GetComponent<Platform::UI::RectTransform>();
            const auto area = rect->ScreenRect();
            Tap({area.x + area.width / 2, area.y + area.height / 2});
        }
        StepUntil([this] { return OnGameScreen(); }, START_BOUND_SECONDS, 0.1);
    }
    if (!OnGameScreen()) return Fail(1, "liveness", "Start did not open the game");
    const auto& manager = app.game.gameManager;
    const auto& state = app.game.gameState;
    // The side to move gets to move: a human by a legal tap-move, the computer on its own.
    const int frames = static_cast<int>(std::ceil(MOVE_BOUND_SECONDS / 0.1));
    for (int frame = 0; frame < frames; ++frame) {
        if (!manager->GameMoves().empty() || state->isGameEnd) return std::nullopt;
        if (HumanToMove()) {
            const auto moves = LegalMoves();
            if (moves.empty()) break;
            const auto& move = moves.front();
            if (auto from = SquareOnScreen(move[0], move[1])) Tap(*from);
            if (auto to = SquareOnScreen(move[2], move[3])) Tap(*to);
            StepUntil([&manager] { return !manager->GameMoves().empty(); }, SLIDE_BOUND_SECONDS, 0.1);
            if (manager->GameMoves().empty()) {
                return Fail(1, "liveness",
                            "the human seat's legal move " + Square(move[0], move[1]) +
                                Square(move[2], move[3]) + " was not taken");
            }
            return std::nullopt;
        }
        Frame(0.1);
    }
    return Fail(1, "liveness",
                fmt::format("no move within {} s of game time in the new game", MOVE_BOUND_SECONDS));
}

// ---- reports --------------------------------------------------------------------------------------

std::string MonkeyApp::ScreenSummary() const {
    std::string screen = "no state";
    if (app.game.appState) {
        switch (app.game.appState->CurrentScreen) {
            case ScreenEnum::Menu:
                screen = "menu";
                break;
            case ScreenEnum::Game:
                screen = "game";
                break;
            case ScreenEnum::Settings:
                screen = "settings";
                break;
        }
    }
    const PopupCensus census = CountPopups(host->Scene());
    return fmt::format(
        "screen {}, time scale {}, {} pause/end popups, {} result images{}", screen,
        Platform::Time::TimeScale(), census.pause, census.result,
        host->Scene().FindFirstObjectOfType<Platform::Ads::FullScreenAdView>() ? ", an ad shows" : "");
}

std::string MonkeyApp::RecentLog() const {
    const auto lines = log->Lines();
    std::string text;
    const std::size_t first = lines.size() > 8 ? lines.size() - 8 : 0;
    for (std::size_t i = first; i < lines.size(); ++i)
        text += "\n    log: " + lines[i].text.substr(0, 160);
    return text;
}

}  // namespace Monkey
