#pragma once

#include <memory>

#include "Platform/Graphics/Sprite.h"
#include "Platform/UI/Graphic.h"

namespace Platform::UI {

// A UI picture: its sprite stretched over the node's rectangle, tinted by its colour. The override
// sprite, when set, is shown instead (buttons put their pressed sprite there). Without a sprite it
// draws a plain rectangle of its colour.
class Image : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;

    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Resizes the node to the sprite's own size (pixels at 100 pixels per unit).
    void SetNativeSize();

    void AppendDraw(const Affine2& toScreen, const Rect& rect, float alpha, float screenHeight,
                    DrawList& list) override;
    Vector2 PreferredSize() const override;
};

}  // namespace Platform::UI
