#include "App/Art/GameSounds.h"

#include "Platform/Audio/ClipSynth.h"

namespace App::Art {

namespace {

using Platform::ClipSynth;

// A knock of wood on wood: a short noise burst over a low, fast-decaying tone.
std::shared_ptr<Platform::AudioClip> Knock(const char* name, float pitchHz, float volume) {
    const Platform::SynthEnvelope sharp{0.001f, 0.05f};
    return ClipSynth::Mix(
        name, {ClipSynth::Noise(std::string(name) + "-noise", 0.05f, volume * 0.5f, {0.001f, 0.045f}),
               ClipSynth::Tone(std::string(name) + "-body", ClipSynth::Waveform::Sine, pitchHz, 0.09f, volume,
                               sharp)});
}

}  // namespace

std::shared_ptr<Data::SoundData> GameSounds::BuildSoundData() {
    auto sounds = std::make_shared<Data::SoundData>();
    sounds->PieceMove = Knock("PieceMove", 320.0f, 0.55f);
    sounds->PieceEat = ClipSynth::Concatenate(
        "PieceEat", {Knock("PieceEat-1", 260.0f, 0.6f), Knock("PieceEat-2", 200.0f, 0.75f)});
    sounds->PieceMoveFail = ClipSynth::Sweep("PieceMoveFail", ClipSynth::Waveform::Square, 180.0f, 110.0f,
                                             0.22f, 0.22f, {0.005f, 0.08f});
    // Two rising bell tones: bright and short, nothing like the wooden knocks or the low buzz.
    sounds->PieceCheck = ClipSynth::Concatenate(
        "PieceCheck",
        {ClipSynth::Tone("PieceCheck-1", ClipSynth::Waveform::Sine, 880.0f, 0.09f, 0.45f, {0.002f, 0.07f}),
         ClipSynth::Tone("PieceCheck-2", ClipSynth::Waveform::Sine, 1320.0f, 0.16f, 0.5f, {0.002f, 0.13f})});
    return sounds;
}

std::shared_ptr<Platform::AudioClip> GameSounds::ClockTick() {
    return ClipSynth::Tone("ClockTick", ClipSynth::Waveform::Sine, 1500.0f, 0.035f, 0.35f, {0.001f, 0.025f});
}

}  // namespace App::Art
