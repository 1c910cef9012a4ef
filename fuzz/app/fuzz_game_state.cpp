// The GameState settings asset read from any text: no crash, and a record that is read always starts
// with no game running after the loader's after-load reset.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include <nlohmann/json.hpp>

#include "App/Data/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    App::Data::GameState state;
    try {
        state = document.get<App::Data::GameState>();
    } catch (const std::exception&) {
        return 0;  // the loader reports such an asset as invalid
    }
    state.OnAfterDeserialize();
    if (state.gameCount != 0 || state.allowMove || state.isGameEnd) std::abort();
    // The queries answer for any colour value.
    for (const int color : {0, 1, 2, -1}) {
        const auto c = static_cast<CChess::Core::PieceColor>(color);
        if (state.IsHuman(c) == state.IsComputer(c)) std::abort();
        (void)state.ColorStrength(c);
    }
    return 0;
}
