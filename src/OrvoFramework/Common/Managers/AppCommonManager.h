#pragma once

#include <cstdint>
#include <memory>

#include "OrvoFramework/Common/Components/AppCommonBehavior.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"

namespace Platform {
class MainThreadQueue;
}

namespace OrvoFramework {

// The app-wide services: one persistent services object per run, made from the
// "AppCommonBehavior" template and kept across scene loads. Everything is static:
//
//     AppCommonManager::Initialize();                       // menu, first frame
//     if (AppCommonManager::FirstTimeAppLaunch()) ...
//     AppCommonManager::RunCoroutine(FadeMusic(0.5f));      // survives scene changes
//
// A "run" is one runtime: a new runtime (a new test's host) starts a new run with a new services
// object. Without the template the services answer their defaults (launch count 0, fresh start
// true) and RunCoroutine starts nothing; the template's absence is logged as an error.
class AppCommonManager {
  public:
    static constexpr const char* LOG_TAG = "AppCommonManager";

    static void Initialize();
    // The cold-start count of this run: 1 on the very first run on a device.
    static int32_t AppLaunchCount();
    static bool FirstTimeAppLaunch();
    static bool FreshStart();
    static void FreshStartOff();
    // Starts the task on the persistent services object; an empty handle when there is none.
    static Platform::TaskHandle RunCoroutine(Platform::Task coroutine);

    // The AppCommonBehavior of the services object (empty when the template had none).
    Platform::Handle<AppCommonBehavior> appCommonBehavior;

  private:
    friend class AppManagerInvoker;

    static AppCommonManager& Instance();
    static void CreateInstance();
    static bool HasInstanceForThisRun();

    std::weak_ptr<Platform::MainThreadQueue> run;  // identifies the runtime this instance serves
    AppCommonData fallback;                        // answers while there is no behaviour

    static std::unique_ptr<AppCommonManager> instance;
};

}  // namespace OrvoFramework
