// Feeds arbitrary reply texts through the engine driver's message slot and one pass of its polling task,
// with a listener attached, as the bridge would deliver them from the engine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CChess/Engines/ChessEngineBehavior.h"
#include "CChess/Engines/IChessEngineListener.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Log/Log.h"

namespace {

class CountingListener : public CChess::Engine::IChessEngineListener {
  public:
    std::size_t calls = 0;
    std::size_t textBytes = 0;

    void OnEngineMsgReceived(const std::string& msg) override { Count(msg.size()); }
    void OnNewGame(CChess::Core::PieceColor) override { Count(0); }
    void OnBestMoveFound(const std::string& bestmove, CChess::Core::PieceColor) override {
        Count(bestmove.size());
    }
    void OnMoveMade(CChess::Core::PieceColor) override { Count(0); }
    void OnPerpetualMove(CChess::Core::PieceColor, bool) override { Count(0); }
    void OnMoveDraw(bool) override { Count(0); }
    void OnMoveInCheck() override { Count(0); }
    void OnMoveIllegal() override { Count(0); }

  private:
    void Count(std::size_t bytes) {
        ++calls;
        textBytes += bytes;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Platform::Log::SetStandardErrorEnabled(false);
        return true;
    }();
    (void)quiet;

    CountingListener listener;
    Platform::HeadlessHost host;
    auto& engine =
        host.Scene().CreateObject("ChessEngine").AddComponent<CChess::Engine::ChessEngineBehavior>();
    engine.EngineListener = &listener;
    engine.StartEngine();
    // Up to two replies per input, split at the first NUL byte, as two replies between passes would come.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    engine.OnEngineMessage(input.substr(0, split));
    if (split != std::string::npos) {
        engine.OnEngineMessage(input.substr(split + 1));
    }
    host.AdvanceSeconds(0.5, 0.25);
    return 0;
}
