#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "App/Data/IGameEventTrigger.h"
#include "App/Data/IUIEventTrigger.h"
#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Core/Data/PlayerType.h"
#include "Platform/Core/Handle.h"

namespace App::Data {

// What the menu chose and what the running game counts, shared by the game manager, the in-game UI
// and the settings panel. It also holds the two links between the game manager and the in-game UI.
// The queries take a colour: Black selects the black fields, any other value the red ones.
class GameState {
  public:
    // The in-game UI; set on its first frame.
    Platform::Handle<IGameEventTrigger> GameEventTrigger;
    // The game manager; set when it is created.
    Platform::Handle<IUIEventTrigger> UIEventTrigger;
    CChess::Core::PieceColor startColor = CChess::Core::PieceColor::Red;
    std::int32_t moveNumber = 1;
    bool allowMove = false;
    bool isGameEnd = false;
    std::int32_t gameCount = 0;
    CChess::Core::PlayerType playerRedType = CChess::Core::PlayerType::Human;
    std::int32_t playerRedStrength = 0;
    CChess::Core::PlayerType playerBlackType = CChess::Core::PlayerType::Computer;
    std::int32_t playerBlackStrength = 2;
    std::int32_t gameTimeSeconds = 1200;
    // Start position used instead of the standard one, in development builds only.
    std::string InitFen;

    bool IsTwoHuman() const;
    bool IsSamePlayerTypes() const;
    bool IsHuman(CChess::Core::PieceColor color) const;
    bool IsComputer(CChess::Core::PieceColor color) const;
    CChess::Core::PlayerType GetPlayerType(CChess::Core::PieceColor color) const;
    std::int32_t ColorStrength(CChess::Core::PieceColor color) const;

    // A freshly loaded record starts with no game running, whatever it was saved with; the
    // platform's settings loader calls it after reading the asset.
    void OnAfterDeserialize();
    void OnBeforeSerialize() {}
};

// Reads the asset's fields; a field of the wrong type or out of range throws, which the settings
// loader reports as an invalid asset.
void from_json(const nlohmann::json& json, GameState& state);

}  // namespace App::Data
