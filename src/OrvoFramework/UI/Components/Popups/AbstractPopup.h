#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Core/Component.h"

namespace OrvoFramework::UI {

// The base of the framework's popups: it opens itself on its first frame (autoShow) and, once
// hidden, destroys its own scene object (autoDestroy). Subclasses decide how it looks while it
// opens and closes.
class AbstractPopup : public Platform::Component {
  public:
    VoidEvent OnPopupShown;
    VoidEvent OnPopupHide;
    bool autoShow = true;
    bool autoDestroy = true;

    // Raises OnPopupShown.
    virtual void Show();
    // Raises OnPopupHide, then destroys the popup when autoDestroy.
    virtual void Hide();

  protected:
    void Awake() override {}
    void Start() override;

  private:
    void finalize();
};

}  // namespace OrvoFramework::UI
