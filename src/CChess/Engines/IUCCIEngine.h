#pragma once

#include <cstdint>
#include <string>

namespace CChess::Engine {

// The engine's own operations as a game driver offers them, in slot order.
class IUCCIEngine {
  public:
    virtual ~IUCCIEngine() = default;

    virtual void EngineInfo() = 0;
    virtual void StartEngine() = 0;
    virtual void IsReady() = 0;
    // startPosFen is the placement field; the side to move comes from the driver.
    virtual void NewGame(const std::string& startPosFen, bool useRandomMask, bool useBook) = 0;
    virtual void GoDepth(std::int32_t depth) = 0;
    virtual void GoTimeLimit(std::int32_t seconds) = 0;
    virtual void MakeMove(const std::string& move) = 0;
    virtual void StopEngine() = 0;
};

}  // namespace CChess::Engine
