#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <utility>

#include "CChess/Core/Data/PieceColor.h"
#include "Platform/Backends/Sdl/SdlHost.h"

// What the game's benchmarks share: an offscreen window without sound, and the moves that keep a
// piece sliding.
namespace AppBench {

// An offscreen SDL host; none (and the benchmark skipped with the reason) when it cannot open.
inline std::unique_ptr<Platform::SdlHost> OffscreenHost(benchmark::State& state, const char* title) {
    Platform::SdlCommandLine options;
    options.offscreen = true;
    options.audio = false;
    auto host = std::make_unique<Platform::SdlHost>(options, title);
    if (!host->Ok()) {
        state.SkipWithError(host->Error().c_str());
        return nullptr;
    }
    return host;
}

// Two rooks' moves there and back, so a piece is always sliding and the position repeats.
inline constexpr std::array<std::pair<const char*, CChess::Core::PieceColor>, 4> SLIDES{
    {{"h2e2", CChess::Core::PieceColor::Red},
     {"h7e7", CChess::Core::PieceColor::Black},
     {"e2h2", CChess::Core::PieceColor::Red},
     {"e7h7", CChess::Core::PieceColor::Black}}};

}  // namespace AppBench
