#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "Platform/Application/RuntimePlatform.h"

namespace Platform {

// The current runtime's application facts and services, for game code.
class Application {
  public:
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static bool isEditor();
    static bool isDebugBuild();

    // 0 or less: no cap.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Start-up of a real run: the user's data folder for this app ($XDG_DATA_HOME/<app> or
    // ~/.local/share/<app>) becomes the home of the stored preferences and of the log file
    // (log.txt, fresh each run), owned by this process alone for the run. False, with a warning,
    // when there is no such folder or another instance owns it; this run then writes nothing and
    // keeps its preferences in memory.
    static bool UseUserDataFolder(std::string_view appName);
    // Empty until a data folder is in use.
    static const std::filesystem::path& persistentDataPath();

    // A stable id of this install (kept in the data folder; for this run only without one).
    static std::string deviceUniqueIdentifier();
    // The device's language and region ("zh_CN"); empty when unknown.
    static std::string deviceLocale();

    // Opens a web address in the system's browser (the headless host records it instead).
    static void OpenURL(const std::string& url);
};

}  // namespace Platform
