#pragma once

#include <cstdint>
#include <memory>

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "OrvoFramework/Common/ScriptableObjs/AppCommonData.h"
#include "Platform/Core/Component.h"
#include "Platform/Resources/TemplateObject.h"

namespace OrvoFramework {

// The component of the persistent services object (the "AppCommonBehavior" template). When it is
// created it counts this cold start in "appOpenCount" and raises the fresh-start flag; on its first
// frame it applies the configured frame rate. Stepped tasks of AppCommonManager::RunCoroutine run
// on it, so they survive scene changes.
class AppCommonBehavior : public Platform::Component {
  public:
    static constexpr const char* LOG_TAG = "AppCommonBehavior";

    VoidEvent OnAwake;
    VoidEvent OnStart;
    std::shared_ptr<AppCommonData> appCommonData;

    bool FirstTimeAppLaunch() const { return AppLaunchCount() == 1; }
    int32_t AppLaunchCount() const { return appCommonData->appLaunchCount; }
    bool FreshStart() const { return appCommonData->freshStart; }
    void SetFreshStart(bool freshStart) { appCommonData->freshStart = freshStart; }

    // The template an app registers at "AppCommonBehavior" when it authors nothing more: one
    // object carrying this component.
    static Platform::TemplateObject Template();

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace OrvoFramework
