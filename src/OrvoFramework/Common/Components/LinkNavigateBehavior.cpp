#include "OrvoFramework/Common/Components/LinkNavigateBehavior.h"

#include "OrvoFramework/Common/Utils/LinkUtils.h"

namespace OrvoFramework {

void LinkNavigateBehavior::Navigate() {
    LinkUtils::OpenURL(Link);
}

}  // namespace OrvoFramework
