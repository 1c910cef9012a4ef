#include "Platform/Application/Application.h"

#include "Platform/Application/Screen.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/HostBackend.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform {

RuntimePlatform Application::platform() {
    return Runtime::Current().AppInfo().platform;
}
bool Application::isMobilePlatform() {
    return Runtime::Current().AppInfo().isMobilePlatform;
}
bool Application::isEditor() {
    return Runtime::Current().AppInfo().isEditor;
}
bool Application::isDebugBuild() {
    return Runtime::Current().AppInfo().isDebugBuild;
}

int Application::targetFrameRate() {
    return Runtime::Current().TargetFrameRate();
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    Runtime::Current().SetTargetFrameRate(framesPerSecond);
}

bool Application::UseUserDataFolder(std::string_view appName) {
    const std::filesystem::path folder = Runtime::Current().System().UserDataFolder(appName);
    std::error_code error;
    if (folder.empty() || (std::filesystem::create_directories(folder, error), error)) {
        Log::Warning("Application: no user data folder" +
                     (folder.empty() ? std::string() : " at " + folder.string()) +
                     "; preferences are kept in memory only");
        return false;
    }
    std::string ownerError;
    if (!Runtime::Current().System().OwnDataFolder(folder, ownerError)) {
        // Every layer already runs without a data folder (a device without storage does), so this
        // instance stays fully usable and cannot damage what the owner writes.
        Log::Warning("Application: " + ownerError +
                     "; this instance runs without writing (preferences, games and logs stay in memory)");
        return false;
    }
    Runtime::Current().UseDataFolder(folder);
    if (!Log::OpenFile(folder / "log.txt"))
        Log::Warning("Application: cannot open the log file in " + folder.string());
    return true;
}

const std::filesystem::path& Application::persistentDataPath() {
    return Runtime::Current().DataFolder();
}

std::string Application::deviceUniqueIdentifier() {
    const Runtime& runtime = Runtime::Current();
    return runtime.System().DeviceUniqueIdentifier(runtime.DataFolder());
}

std::string Application::deviceLocale() {
    return Runtime::Current().System().DeviceLocale();
}

void Application::OpenURL(const std::string& url) {
    HostBackend* backend = Runtime::Current().Backend();
    if (backend == nullptr || !backend->OpenUrl(url)) Log::Warning("Application: cannot open " + url);
}

int Screen::width() {
    return Runtime::Current().ScreenInfo().width;
}
int Screen::height() {
    return Runtime::Current().ScreenInfo().height;
}
Rect Screen::safeArea() {
    return Runtime::Current().ScreenInfo().safeArea;
}
ScreenOrientation Screen::orientation() {
    return Runtime::Current().ScreenInfo().orientation;
}
float Screen::dpi() {
    return Runtime::Current().ScreenInfo().dpi;
}

}  // namespace Platform
