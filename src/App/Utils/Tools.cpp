#include "App/Utils/Tools.h"

#include <fmt/format.h>

#include "Platform/Input/Input.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/UI/EventSystem.h"

namespace App::Utils {

std::string Tools::FormatMinutesSecond(std::int32_t seconds) {
    if (seconds == -1) {
        return "--:--";
    }
    // A duration's components: the minutes without the hours, the seconds without the minutes.
    const std::int32_t minutes = (seconds / 60) % 60;
    const std::int32_t rest = seconds % 60;
    return fmt::format("{:02}:{:02}", minutes, rest);
}

bool Tools::IsPointerOverUIObject() {
    Platform::Runtime* runtime = Platform::Runtime::TryCurrent();
    if (runtime == nullptr) {
        return false;
    }
    return Platform::UI::EventSystem::IsPointerOverUI(runtime->Scene(), Platform::Input::PointerPosition());
}

}  // namespace App::Utils
