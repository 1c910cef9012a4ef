#pragma once

#include "Platform/Core/Component.h"

namespace OrvoFramework {

// Sets its own object active or inactive on its first frame, so an object can be authored visible
// and still start hidden.
class StartActive : public Platform::Component {
  public:
    bool Active = false;

  protected:
    void Start() override;
};

}  // namespace OrvoFramework
