#pragma once

#include <functional>
#include <utility>

#include "Platform/Core/FrameClock.h"
#include "Platform/Tasks/WaitAwaiter.h"

namespace Platform {

// Resumes the task once `condition` holds. It is asked at once (a condition that already holds
// does not yield), then once per frame.
class WaitUntil {
  public:
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}

    auto operator co_await() const {
        return MakeWaitAwaiter(
            [condition = condition](const FrameClock&) { return WaitCondition::Until(condition); },
            condition());
    }

  private:
    std::function<bool()> condition;
};

}  // namespace Platform
