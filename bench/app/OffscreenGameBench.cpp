#include "OffscreenGameBench.h"

#include <unistd.h>

#include <system_error>

#include "App/Records/GameScreenAids.h"
#include "App/Scene/AppScene.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/Runtime.h"

namespace AppBench {

std::unique_ptr<OffscreenGameScreen> OffscreenGameScreen::Open(benchmark::State& state,
                                                               const std::string& name) {
    Platform::Log::SetStandardErrorEnabled(false);
    auto host = OffscreenHost(state, (name + " bench").c_str());
    if (!host) return nullptr;
    return std::unique_ptr<OffscreenGameScreen>(new OffscreenGameScreen(name, std::move(host)));
}

OffscreenGameScreen::OffscreenGameScreen(const std::string& name, std::unique_ptr<Platform::SdlHost> host)
    : folder_(std::filesystem::temp_directory_path() /
              ("cchess-" + name + "-bench-" + std::to_string(getpid()))),
      host_(std::move(host)) {
    host_->Runtime().UseDataFolder(folder_.path);
    host_->Runtime().Resources().RegisterText("EventAnalyticSettings", R"({"ShowLogEventOnConsole": false})");
    app_ = std::make_unique<App::Scenes::AppSceneHandles>(
        App::Scenes::AppScene::Build(host_->Runtime(), {std::string("en")}));
    aids_ = &App::Records::GameScreenAids::AddTo(host_->Runtime(), *app_);
    aids_->offerOnStart = false;
    State().playerRedType = CChess::Core::PlayerType::Human;
    State().playerBlackType = CChess::Core::PlayerType::Human;
    State().gameTimeSeconds = 600;
}

// Here, where the scene's type is complete.
OffscreenGameScreen::~OffscreenGameScreen() = default;

void OffscreenGameScreen::StartGame() {
    for (int i = 0; i < 30; ++i)
        Frame();
    Manager().OnStartGame();
    for (int i = 0; i < 60 && !State().allowMove; ++i)
        Frame();
}

void OffscreenGameScreen::Frame() {
    host_->Frame(1.0 / 60.0);
}

void OffscreenGameScreen::Touch(const std::string& square, CChess::Core::PieceColor side) {
    const Platform::Vector3 world = Board().WorldPosition(Board().GetBoardPos(square));
    Board().HandlePlayerTouch(Platform::Vector2{world.x, world.y}, side);
}

App::Data::GameState& OffscreenGameScreen::State() {
    return *app_->game.gameState;
}
App::Managers::GameManager& OffscreenGameScreen::Manager() {
    return *app_->game.gameManager;
}
App::Components::BoardBehavior& OffscreenGameScreen::Board() {
    return *app_->game.board;
}
App::Records::GameScreenAids& OffscreenGameScreen::Aids() {
    return *aids_;
}

OffscreenGameScreen::ScratchFolder::ScratchFolder(std::filesystem::path folder) : path(std::move(folder)) {
    std::filesystem::create_directories(path);
}

OffscreenGameScreen::ScratchFolder::~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

}  // namespace AppBench
