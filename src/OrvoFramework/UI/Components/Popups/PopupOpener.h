#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Transform.h"
#include "Platform/Resources/TemplateRef.h"

namespace Platform {
class GameObject;
}

namespace OrvoFramework::UI {

// Opens a popup from its template: under popupParent when set, else under the scene's first root
// canvas. With neither it warns and creates nothing.
class PopupOpener : public Platform::Component {
  public:
    static constexpr const char* LOG_TAG = "PopupOpener";

    // The popup's template, or its resource path.
    Platform::TemplateRef PrefabPopup;
    Platform::Handle<Platform::Transform> popupParent;

    // The new popup's object, or null.
    Platform::GameObject* Open();
};

}  // namespace OrvoFramework::UI
