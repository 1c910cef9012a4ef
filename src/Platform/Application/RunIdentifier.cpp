#include "Platform/Application/RunIdentifier.h"

#include "Platform/Application/DeviceIdentifier.h"

namespace Platform {

std::string RunIdentifier::Get() {
    std::lock_guard lock(mutex);
    if (id.empty()) id = DeviceIdentifier::Generate();
    return id;
}

std::string RunIdentifier::IfAny() {
    std::lock_guard lock(mutex);
    return id;
}

std::string RunIdentifier::Keep(std::string madeId) {
    std::lock_guard lock(mutex);
    if (id.empty()) id = std::move(madeId);
    return id;
}

}  // namespace Platform
