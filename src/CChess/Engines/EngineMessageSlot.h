#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace CChess::Engine {

// The one place where an engine reply waits for the frame loop. Written from any thread, taken on the
// frame loop. There is deliberately a single slot: a reply not yet taken is replaced by a newer one.
class EngineMessageSlot {
  public:
    void Put(std::string message);
    // The waiting reply, if any; taking it marks the slot handled in the same step, so that a reply put
    // while the taken one is being handled is kept for the next take.
    std::optional<std::string> Take();
    // Drops a waiting reply.
    void Clear();

  private:
    std::mutex mutex;
    std::string engineMessage;
    bool updateEngineMsg = false;
};

}  // namespace CChess::Engine
