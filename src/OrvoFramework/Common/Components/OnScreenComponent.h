#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Scene.h"
#include "Platform/Runtime/Runtime.h"

namespace OrvoFramework {

// A base for components of which a scene holds at most one in use (a loading screen, a HUD):
// T::component() finds the first active one, searching at each call, so it never dangles.
//
//     class LoadingScreen : public OnScreenComponent<LoadingScreen> { ... };
//     if (LoadingScreen* screen = LoadingScreen::component()) ...
template <class T>
class OnScreenComponent : public Platform::Component {
  public:
    static T* component() {
        Platform::Runtime* runtime = Platform::Runtime::TryCurrent();
        return runtime == nullptr ? nullptr : runtime->Scene().FindFirstObjectOfType<T>();
    }
};

}  // namespace OrvoFramework
