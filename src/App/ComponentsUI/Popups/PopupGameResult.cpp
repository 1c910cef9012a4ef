#include "App/ComponentsUI/Popups/PopupGameResult.h"

namespace App::UI {

void PopupGameResult::Show(std::shared_ptr<Platform::Sprite> resultSprite) {
    if (imgResult) {
        imgResult->sprite = std::move(resultSprite);
        imgResult->SetNativeSize();
    }
    AnimPopup::Show();
}

}  // namespace App::UI
