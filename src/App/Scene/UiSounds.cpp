#include "App/Scene/UiSounds.h"

#include "Platform/Audio/ClipSynth.h"

namespace App::Scenes {

using Platform::ClipSynth;

UiSounds UiSounds::Build() {
    ClipSynth::Envelope snap;
    snap.attackSeconds = 0.002f;
    snap.releaseSeconds = 0.05f;
    UiSounds sounds;
    sounds.click = ClipSynth::Mix(
        "ui_click", {ClipSynth::Tone("click_body", ClipSynth::Waveform::Sine, 880.0f, 0.06f, 0.35f, snap),
                     ClipSynth::Noise("click_edge", 0.06f, 0.08f, snap)});
    sounds.dropdown =
        ClipSynth::Tone("ui_dropdown", ClipSynth::Waveform::Triangle, 1320.0f, 0.05f, 0.3f, snap);
    sounds.toggle = ClipSynth::Concatenate(
        "ui_toggle", {ClipSynth::Tone("toggle_low", ClipSynth::Waveform::Sine, 660.0f, 0.04f, 0.3f, snap),
                      ClipSynth::Tone("toggle_high", ClipSynth::Waveform::Sine, 990.0f, 0.05f, 0.3f, snap)});
    return sounds;
}

}  // namespace App::Scenes
