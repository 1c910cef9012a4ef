#pragma once

#include <memory>

#include "App/ComponentsUI/Popups/AnimPopup.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/UI/Image.h"

namespace App::UI {

// The result image (win, lose or draw) shown at the end of a game.
class PopupGameResult : public AnimPopup {
  public:
    Platform::Handle<Platform::UI::Image> imgResult;

    void Show(std::shared_ptr<Platform::Sprite> resultSprite);
};

}  // namespace App::UI
