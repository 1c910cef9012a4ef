#pragma once

#include <memory>
#include <string>

#include "App/Scene/UiPalette.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Sprite.h"

namespace App::Scenes {

// The screens' art, drawn at start-up at the screen's density (pixels per canvas unit), so that a
// sprite's native size is its size in canvas units and it is sharp on a high-density phone.
class UiArt {
  public:
    enum class ButtonStyle { Primary, Secondary, Dark };
    enum class Icon { Pause, Undo };
    enum class Result { Win, Lose, Draw };

    explicit UiArt(float pixelsPerUnit);

    float PixelsPerUnit() const { return density; }

    // A raised button of `size` (shadow included) with an optional label; pressed: sunk, darker.
    std::shared_ptr<Platform::Sprite> Button(Platform::Vector2 size, ButtonStyle style, bool pressed,
                                             const std::string& label = {}, int labelSize = 0) const;
    std::shared_ptr<Platform::Sprite> IconButton(float size, Icon icon, bool pressed) const;
    // The popup and settings card: cream paper in a gold frame.
    std::shared_ptr<Platform::Sprite> Panel(Platform::Vector2 size) const;
    // A field that opens a list: a light well with a down arrow at the right.
    std::shared_ptr<Platform::Sprite> DropdownField(Platform::Vector2 size) const;
    // A rounded bar in white, tinted by the image's colour (the switch's track, the clocks).
    std::shared_ptr<Platform::Sprite> Pill(Platform::Vector2 size, float radius) const;
    std::shared_ptr<Platform::Sprite> Knob(float diameter) const;
    std::shared_ptr<Platform::Sprite> Title(const std::string& title, const std::string& subtitle) const;
    // The title picture's height and the lowest line its subtitle reaches, from its top (canvas units).
    static constexpr float TITLE_HEIGHT = 440.0f;
    static constexpr float TITLE_SUBTITLE_Y = 282.0f;
    static constexpr float TITLE_SUBTITLE_BOTTOM = TITLE_SUBTITLE_Y + UiPalette::BodySize * 0.6f;
    std::shared_ptr<Platform::Sprite> ResultImage(Result result, const std::string& text) const;

  private:
    struct Canvas;
    Canvas Begin(Platform::Vector2 size) const;
    std::shared_ptr<Platform::Sprite> Finish(Canvas& canvas, const std::string& name) const;
    int FitTextSize(const std::string& text, int wantedSize, float maxWidth) const;

    float density;
};

}  // namespace App::Scenes
