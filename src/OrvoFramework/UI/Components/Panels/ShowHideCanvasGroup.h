#pragma once

#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/CanvasGroup.h"

namespace OrvoFramework::UI {

// Holds the alpha groups a screen switcher shows and hides (with CommonUIUtils::SetVisibility).
class ShowHideCanvasGroup : public Platform::Component {
  public:
    std::vector<Platform::Handle<Platform::UI::CanvasGroup>> CanvasGroups;
};

}  // namespace OrvoFramework::UI
