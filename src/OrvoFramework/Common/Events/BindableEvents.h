#pragma once

#include <string>

#include "Platform/Core/Event.h"
#include "Platform/Core/Vector3.h"

namespace Platform {
class GameObject;
}

namespace OrvoFramework {

// The bindable event types the framework raises: one per argument type it passes. They are the
// platform's Event, so scenes bind handlers the same way everywhere.
using VoidEvent = Platform::Event<>;
using BoolEvent = Platform::Event<bool>;
using IntEvent = Platform::Event<int>;
using FloatEvent = Platform::Event<float>;
using StringEvent = Platform::Event<const std::string&>;
using Vector3Event = Platform::Event<Platform::Vector3>;
using GameObjectEvent = Platform::Event<Platform::GameObject*>;

}  // namespace OrvoFramework
