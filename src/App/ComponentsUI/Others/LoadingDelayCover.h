#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Text.h"

namespace App::UI {

// The cover over the first seconds of the app: a pulsing loading text, removed `delaySecs` of game
// time after AnimShow.
class LoadingDelayCover : public Platform::Component {
  public:
    Platform::Handle<Platform::UI::Text> txtLoading;

    void AnimShow(float delaySecs);
    Platform::Task AnimCoroutine(float delaySecs);

  protected:
    void Awake() override;
};

}  // namespace App::UI
