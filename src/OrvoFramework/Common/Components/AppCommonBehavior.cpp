#include "OrvoFramework/Common/Components/AppCommonBehavior.h"

#include <fmt/format.h>

#include "OrvoFramework/Common/Data/CommonPrefKeys.h"
#include "OrvoFramework/Common/Data/DirectoryConstants.h"
#include "OrvoFramework/Common/Utils/AppUtils.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "OrvoFramework/Common/Utils/PlayerPrefsUtils.h"
#include "Platform/Application/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SaturatingCount.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Storage/PlayerPrefs.h"

namespace OrvoFramework {

Platform::TemplateObject AppCommonBehavior::Template() {
    return {DirectoryConstants::PrefabAppCommonBehaviorResDir,
            [](Platform::GameObject& object) { object.AddComponent<AppCommonBehavior>(); }};
}

void AppCommonBehavior::Awake() {
    appCommonData = Platform::Resources::LoadSettings<AppCommonData>(DirectoryConstants::AppCommonDataResDir);
    // Without the asset (the loader has logged it) the app runs on the defaults.
    if (!appCommonData) appCommonData = std::make_shared<AppCommonData>();
    // Read straight from the store: the count is logged once, by the save below.
    const int32_t count =
        Platform::SaturatingIncrement(Platform::PlayerPrefs::GetInt(CommonPrefKeys::AppOpenCount, 0));
    appCommonData->appLaunchCount = count;
    PlayerPrefsUtils::SaveInt(CommonPrefKeys::AppOpenCount, count);
    appCommonData->freshStart = true;
    OnAwake.Invoke();
}

void AppCommonBehavior::Start() {
    AppUtils::SetAppFramerate(appCommonData->targetFramerate);
    LogUtils::Log(LOG_TAG, fmt::format("Target frame rate: {}", Platform::Application::targetFrameRate()));
    OnStart.Invoke();
}

}  // namespace OrvoFramework
