#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"

namespace App::UI {

// The settings screen's way to change the consent given to ads, as the consent form promises: shown
// only where the region asks for consent (the consent SDK requires privacy options), it opens the
// privacy-options form. The choice made there is stored at once and governs ads from the next start
// of the app, when the ads manager gathers consent again.
class PrivacyOptionsEntry : public Platform::Component {
  public:
    // The entry's control, shown or hidden as a whole.
    Platform::Handle<Platform::GameObject> entry;

    // Shows the entry when privacy options are required; called as the settings screen opens (the
    // region is known only once the consent information has been updated at start-up).
    void Refresh();
    void OnPressed();

  protected:
    void Start() override;
};

}  // namespace App::UI
