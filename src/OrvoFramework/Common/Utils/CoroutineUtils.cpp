#include "OrvoFramework/Common/Utils/CoroutineUtils.h"

#include "Platform/Input/Input.h"

namespace OrvoFramework {

Platform::WaitUntil CoroutineUtils::WaitForTouch() {
    return Platform::WaitUntil([] { return Platform::Input::PointerWentDown(); });
}

}  // namespace OrvoFramework
