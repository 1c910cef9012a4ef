// The engine in a page: the platform demo's animated scene while the game's engine driver
// (ChessEngineBehavior over the native Chuhe engine) searches on a worker thread, as the game
// asks it to at its strongest level ("go time 2000": 2 s on the clock, of which the engine takes
// what it judges right). The frames go on while it thinks; the
// browser test measures their intervals. Each best move is played and the next search starts,
// up to `searches` searches (URL query `?searches=N&seconds=S`, defaults 2 and 2). With
// `network=1` the engine plays at the console's full settings instead of the game's levels (book,
// hash, pruning and knowledge on, so it evaluates with its network) from a middle game out of
// the book, so that every move is searched.
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <string>

#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Engines/ChessEngineBehavior.h"
#include "DemoScene.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Backends/Web/WebTestHook.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Scene.h"
#include "Platform/UI/Text.h"

using namespace Platform;
using CChess::Core::PieceColor;
using CChess::Engine::ChessEngineBehavior;

namespace {

// clang-format off
EM_JS(int, cchess_query_int, (const char* name, int fallback), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    var number = value === null ? NaN : parseInt(value, 10);
    return isNaN(number) ? fallback : number;
});
// clang-format on

// Plays the engine against itself: a new game, then search, play the best move, search again.
class EngineProbe : public Component, public CChess::Engine::IChessEngineListener {
  public:
    Handle<ChessEngineBehavior> engine;
    Handle<UI::Text> status;
    int searchSeconds = 2;
    int searchesWanted = 2;
    bool withNetwork = false;

    int searches = 0;
    bool searching = false;
    double searchStartMs = 0;
    double lastSearchMs = 0;
    double searchMsTotal = 0;
    std::string bestmove;
    std::vector<std::string> moves;

    void OnEngineMsgReceived(const std::string&) override {}
    void OnNewGame(PieceColor) override { StartSearch(); }
    void OnBestMoveFound(const std::string& move, PieceColor) override {
        searching = false;
        lastSearchMs = emscripten_get_now() - searchStartMs;
        searchMsTotal += lastSearchMs;
        bestmove = move;
        moves.push_back(move);
        ++searches;
        Show("bestmove " + move + " after " + std::to_string(static_cast<int>(lastSearchMs)) + " ms");
        if (searches < searchesWanted && engine) {
            engine->MakeMove(move);
        }
    }
    void OnMoveMade(PieceColor) override { StartSearch(); }
    void OnPerpetualMove(PieceColor, bool) override {}
    void OnMoveDraw(bool) override {}
    void OnMoveInCheck() override { StartSearch(); }
    void OnMoveIllegal() override {}

  protected:
    void Start() override {
        engine->RegisterListener(this);
        engine->StartEngine();
        if (withNetwork) {
            engine->NewGame(PieceColor::Black,
                            "r1bakab1r/9/1cn4c1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R", false, true);
        } else {
            engine->NewGame(PieceColor::Red, std::string(CChess::Core::FENUtils::DEFAULT_START_POS_FEN),
                            false, false);
        }
        Show("starting the engine");
    }

  private:
    void StartSearch() {
        if (searches >= searchesWanted || searching || !engine) {
            return;
        }
        searching = true;
        searchStartMs = emscripten_get_now();
        Show("thinking...");
        engine->GoTimeLimit(searchSeconds);
    }

    void Show(const std::string& text) {
        if (status) {
            status->SetText(text);
        }
    }
};

void Run(int argc, char** argv) {
    SdlHost host(SdlCommandLine::Parse(argc, argv), "CChess engine in a page");
    if (!host.Ok()) {
        std::fprintf(stderr, "engine-probe: %s\n", host.Error().c_str());
        return;
    }
    DemoScene demo = DemoScene::Build(host.Scene());
    EngineProbe* probe = nullptr;
    {
        auto build = host.Scene().BeginBuild();
        auto& object = host.Scene().CreateObject("Engine");
        auto& engine = object.AddComponent<ChessEngineBehavior>();
        probe = &object.AddComponent<EngineProbe>();
        probe->engine = engine;
        probe->status = demo.clickLabel;
        probe->searchSeconds = cchess_query_int("seconds", 2);
        probe->searchesWanted = cchess_query_int("searches", 2);
        probe->withNetwork = cchess_query_int("network", 0) == 1;
    }
    Handle<EngineProbe> probeHandle = *probe;
    WebTestHook::Publish([&host, probeHandle] {
        nlohmann::json state = {{"frames", host.Backend().Frames()}};
        if (probeHandle) {
            state["searches"] = probeHandle->searches;
            state["searching"] = probeHandle->searching;
            state["bestmove"] = probeHandle->bestmove;
            state["moves"] = probeHandle->moves;
            state["lastSearchMs"] = probeHandle->lastSearchMs;
            state["searchMsTotal"] = probeHandle->searchMsTotal;
        }
        return state.dump();
    });
    host.Run();  // never returns: host, demo and probe live on for the page's frames
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "engine-probe: %s\n", error.what());
    }
    return 1;
}
