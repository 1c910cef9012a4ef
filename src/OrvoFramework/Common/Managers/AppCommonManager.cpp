#include "OrvoFramework/Common/Managers/AppCommonManager.h"

#include "OrvoFramework/Common/Data/DirectoryConstants.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "OrvoFramework/Common/Utils/ResourceUtils.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Runtime/Runtime.h"

namespace OrvoFramework {

std::unique_ptr<AppCommonManager> AppCommonManager::instance;

bool AppCommonManager::HasInstanceForThisRun() {
    return instance && Platform::Runtime::IsCurrentRun(instance->run);
}

void AppCommonManager::CreateInstance() {
    if (HasInstanceForThisRun()) return;
    // Stored first, so that anything the template's creation reaches finds this instance.
    instance = std::make_unique<AppCommonManager>();
    instance->run = Platform::Runtime::Current().MainThread();
    LogUtils::Log(LOG_TAG, "CreateInstance");

    Platform::GameObject* created =
        ResourceUtils::CreateObjectFromPrefab(DirectoryConstants::PrefabAppCommonBehaviorResDir);
    if (created == nullptr) return;
    instance->appCommonBehavior = created->GetComponent<AppCommonBehavior>();
    if (!instance->appCommonBehavior)
        LogUtils::Error(LOG_TAG, "the AppCommonBehavior template carries no AppCommonBehavior");
    created->scene().KeepAcrossLoads(*created);
}

AppCommonManager& AppCommonManager::Instance() {
    CreateInstance();
    return *instance;
}

void AppCommonManager::Initialize() {
    CreateInstance();
}

int32_t AppCommonManager::AppLaunchCount() {
    AppCommonManager& self = Instance();
    return self.appCommonBehavior ? self.appCommonBehavior->AppLaunchCount() : self.fallback.appLaunchCount;
}

bool AppCommonManager::FirstTimeAppLaunch() {
    return AppLaunchCount() == 1;
}

bool AppCommonManager::FreshStart() {
    AppCommonManager& self = Instance();
    return self.appCommonBehavior ? self.appCommonBehavior->FreshStart() : self.fallback.freshStart;
}

void AppCommonManager::FreshStartOff() {
    AppCommonManager& self = Instance();
    if (self.appCommonBehavior)
        self.appCommonBehavior->SetFreshStart(false);
    else
        self.fallback.freshStart = false;
}

Platform::TaskHandle AppCommonManager::RunCoroutine(Platform::Task coroutine) {
    AppCommonManager& self = Instance();
    if (!self.appCommonBehavior) {
        LogUtils::Error(LOG_TAG, "RunCoroutine: no services object, the task does not run");
        return {};
    }
    return self.appCommonBehavior->StartCoroutine(std::move(coroutine));
}

}  // namespace OrvoFramework
