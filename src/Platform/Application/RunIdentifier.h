#pragma once

#include <mutex>
#include <string>

namespace Platform {

// The install id of a device that has nowhere to keep one (or could not keep it): made on first
// use, then the same for the rest of the run. Calls may come from any thread.
class RunIdentifier {
  public:
    // This run's id, made now if there is none yet.
    std::string Get();
    // This run's id, or empty while none was made or kept.
    std::string IfAny();
    // Makes `id` this run's id unless there is one already; returns this run's id.
    std::string Keep(std::string id);

  private:
    std::mutex mutex;
    std::string id;
};

}  // namespace Platform
