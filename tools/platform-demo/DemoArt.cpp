#include "DemoArt.h"

#include "Platform/Audio/ClipSynth.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TexturePainter.h"

using namespace Platform;

std::shared_ptr<Sprite> DemoArt::PieceDisc(const std::string& character, Color ink, int size) {
    auto texture = Texture::Create(size, size);
    TexturePainter p(*texture);
    float c = size / 2.0f;
    p.FillCircle(c, c + 2, c - 2, Color{0.2f, 0.12f, 0.05f, 0.5f});  // shadow
    p.FillCircle(c, c, c - 3, Color::FromBytes(236, 200, 140));
    p.StrokeCircle(c, c, c * 0.78f, 3, ink);
    p.DrawTextCentered(character, *Font::Default(), static_cast<int>(size * 0.5f), c, c, ink);
    return Sprite::Create(texture, static_cast<float>(size), "piece " + character);
}

std::shared_ptr<Sprite> DemoArt::RoundedButton(Color fill, int width, int height) {
    auto texture = Texture::Create(width, height);
    TexturePainter p(*texture);
    p.FillRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), height * 0.3f, fill);
    p.StrokeRoundedRect(2, 2, width - 4.0f, height - 4.0f, height * 0.28f, 3, Color{1, 1, 1, 0.6f});
    return Sprite::Create(texture, 100, "button");
}

std::shared_ptr<Sprite> DemoArt::Panel(int width, int height) {
    auto texture = Texture::Create(width, height);
    TexturePainter p(*texture);
    p.FillRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), 40,
                      Color::FromBytes(250, 244, 230));
    p.StrokeRoundedRect(8, 8, width - 16.0f, height - 16.0f, 34, 4, Color::FromBytes(160, 40, 30));
    return Sprite::Create(texture, 100, "panel");
}

std::shared_ptr<AudioClip> DemoArt::ClickSound() {
    auto tick = ClipSynth::Noise("tick", 0.03f, 0.4f, {0.001f, 0.025f});
    auto knock = ClipSynth::Tone("knock", ClipSynth::Waveform::Sine, 880, 0.03f, 0.3f, {0.001f, 0.025f});
    return ClipSynth::Mix("click", {tick, knock});
}

std::shared_ptr<AudioClip> DemoArt::ChimeSound() {
    auto low = ClipSynth::Tone("c5", ClipSynth::Waveform::Triangle, 523.25f, 0.15f, 0.3f);
    auto high = ClipSynth::Tone("g5", ClipSynth::Waveform::Triangle, 783.99f, 0.25f, 0.3f);
    return ClipSynth::Concatenate("chime", {low, high});
}
