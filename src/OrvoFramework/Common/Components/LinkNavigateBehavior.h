#pragma once

#include <string>

#include "OrvoFramework/Common/Data/LinkSettings.h"
#include "Platform/Core/Component.h"

namespace OrvoFramework {

// Opens its link when told (bound to a button's click).
class LinkNavigateBehavior : public Platform::Component {
  public:
    std::string Link = LinkSettings::MakerWebSite;

    void Navigate();
};

}  // namespace OrvoFramework
