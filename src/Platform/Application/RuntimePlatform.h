#pragma once

namespace Platform {

// Where the app runs: a player build on a device or desktop, or inside the authoring tool.
enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    LinuxPlayer,
    OSXPlayer,
    WindowsPlayer,
    LinuxEditor,
    OSXEditor,
    WindowsEditor,
};

}  // namespace Platform
