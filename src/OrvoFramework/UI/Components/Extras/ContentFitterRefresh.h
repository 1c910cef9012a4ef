#pragma once

#include "Platform/Core/Component.h"

namespace Platform {
class Transform;
}

namespace OrvoFramework::UI {

// Lays out its node and everything below it now, deepest nodes first, for code that changed a
// layout's content and reads sizes in the same frame.
class ContentFitterRefresh : public Platform::Component {
  public:
    void Refresh();

  private:
    static void RefreshNode(Platform::Transform* node);
};

}  // namespace OrvoFramework::UI
