#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/Records/GameScreenAids.h"
#include "App/Scene/AppScene.h"
#include "MonkeyTrace.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Log/LogCapture.h"

namespace Platform {
class GameObject;
}

namespace Monkey {

// A broken invariant: its number (1-4), the check's short name (for --ignore) and what was seen.
struct Failure {
    int invariant = 0;
    std::string check;
    std::string detail;

    std::string Text() const;
};

struct Counts {
    long actions = 0;
    long gamesStarted = 0;
    long gamesEnded = 0;
};

// An element a player can press now: its path in the scene and where its centre is on the screen.
struct Interactable {
    std::string path;
    Platform::Vector2 centre;
    Platform::GameObject* object = nullptr;
};

class RecordingAnalytics;

// The whole app, as cchess builds it (the scene, the game-screen aids, ads, consent, analytics), on
// a headless host with a stepped clock and a data folder of its own, played one action at a time.
// After every action the invariants are checked that need no look into the future; the liveness
// probe drives the app to the menu and into a game, so it ends what was going on.
class MonkeyApp {
  public:
    using Rng = std::mt19937_64;

    MonkeyApp(const EpisodeSetup& setup, std::filesystem::path dataFolder, std::set<std::string> ignored);
    ~MonkeyApp();
    MonkeyApp(const MonkeyApp&) = delete;
    MonkeyApp& operator=(const MonkeyApp&) = delete;

    // The next action a restless player takes, from what the screen offers.
    Action Draw(Rng& rng);
    // Plays one action, then checks invariants 2-4 (and 1 before a cold restart, which would hide a
    // stuck app). The first broken one, or none.
    std::optional<Failure> Play(const Action& action);
    // Invariant 1: a bounded recovery reaches the menu, and Start opens a game whose side to move
    // moves. It changes the app's state.
    std::optional<Failure> CheckLiveness();

    const Counts& Count() const { return counts; }
    std::vector<Interactable> Interactables() const;
    // The screen shown, the time scale, the popups and whether an ad covers the screen.
    std::string ScreenSummary() const;

  private:
    void Launch();
    void Shutdown();
    void Frame(double seconds);
    void HookPopupChoices();
    void Advance(double seconds, double frameSeconds);
    // Frames of `frameSeconds` until `done`, for at most `seconds`; whether it is done.
    bool StepUntil(const std::function<bool()>& done, double seconds, double frameSeconds);
    void Tap(Platform::Vector2 point);
    void PressBack();
    std::optional<Platform::Vector2> SquareOnScreen(int column, int row) const;
    // Legal moves of the side the engine driver says is to move, as column/row pairs.
    std::vector<std::array<int, 4>> LegalMoves() const;
    bool HumanToMove() const;
    bool OnGameScreen() const;

    std::optional<Failure> CheckAfterAction();
    std::optional<Failure> CheckPopupsAndTime();
    std::optional<Failure> CheckGameAgrees();
    std::optional<Failure> CheckMoveRecord();
    std::optional<Failure> CheckStoredFiles();
    std::optional<Failure> CheckAnalytics();
    std::optional<Failure> Fail(int invariant, const std::string& check, const std::string& detail) const;

    bool Recover(std::string& seen);
    bool AtRestOnMenu() const;
    std::string RecentLog() const;

    EpisodeSetup setup;
    std::filesystem::path dataFolder;
    std::set<std::string> ignored;
    std::unique_ptr<Platform::HeadlessHost> host;
    std::unique_ptr<Platform::LogCapture> log;
    App::Scenes::AppSceneHandles app;
    App::Records::GameScreenAids* aids = nullptr;
    std::shared_ptr<RecordingAnalytics> analytics;
    Counts counts;
    // A move the player began (the piece tapped), to be finished by the next action.
    std::optional<std::array<int, 2>> moveTarget;
    // A disagreement seen when the moves changed, reported after the action.
    std::optional<Failure> moveFailure;
    bool movesChanged = false;
    // The player chose restart or home on a popup of a game still going on.
    std::optional<std::string> midGameChoice;
    std::vector<Platform::Handle<App::UI::PopupGamePause>> hookedPopups;
    std::size_t eventsSeen = 0;
    bool launchedOnce = false;
};

}  // namespace Monkey
