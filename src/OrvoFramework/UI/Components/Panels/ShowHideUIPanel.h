#pragma once

#include <vector>

#include "OrvoFramework/UI/Components/Panels/UIPanel.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"

namespace OrvoFramework::UI {

// Holds the panels a screen switcher shows and hides.
class ShowHideUIPanel : public Platform::Component {
  public:
    std::vector<Platform::Handle<UIPanel>> Panels;
};

}  // namespace OrvoFramework::UI
