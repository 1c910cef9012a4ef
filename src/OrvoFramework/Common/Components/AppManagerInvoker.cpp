#include "OrvoFramework/Common/Components/AppManagerInvoker.h"

#include "OrvoFramework/Common/Managers/AppCommonManager.h"

namespace OrvoFramework {

void AppManagerInvoker::Awake() {
    AppCommonManager::CreateInstance();
}

void AppManagerInvoker::TurnOffFreshStart() {
    AppCommonManager::FreshStartOff();
}

}  // namespace OrvoFramework
