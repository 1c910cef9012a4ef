#include "App/Managers/MenuSettings.h"

#include <string>
#include <vector>

#include "App/Data/ComputerLevelStrength.h"
#include "App/Data/LocalizedTerms.h"
#include "OrvoFramework/Common/Utils/PlayerPrefsUtils.h"
#include "Platform/Audio/AudioListener.h"
#include "Platform/Audio/AudioSource.h"

namespace App::Managers {

using OrvoFramework::PlayerPrefsUtils;

void MenuSettings::Awake() {
    std::vector<std::string> levels;
    for (std::size_t level = 0; level < Data::LocalizedTerms::setting_computer_level.size(); ++level) {
        levels.push_back(LevelOptionText(static_cast<std::int32_t>(level)));
    }
    for (auto* dropdown : {&RedPlayerTypeDropdown, &BlackPlayerTypeDropdown}) {
        if (*dropdown) (*dropdown)->AddOptions(levels);
    }

    // A damaged stored value is read as the nearest option, so the dropdown and the game agree
    // and every seat can play.
    using Data::GameSettings;
    const std::int32_t red = GameSettings::PlayerOptionFromStored(
        PlayerPrefsUtils::LoadInt(SETTING_PLAYER_RED_TYPE, DEFAULT_PLAYER_RED_TYPE_VALUE));
    const std::int32_t black = GameSettings::PlayerOptionFromStored(
        PlayerPrefsUtils::LoadInt(SETTING_PLAYER_BLACK_TYPE, DEFAULT_PLAYER_BLACK_TYPE_VALUE));
    const std::int32_t time = GameSettings::TimeOptionFromStored(
        PlayerPrefsUtils::LoadInt(SETTING_TIME_LIMIT, DEFAULT_TIME_LIMIT_VALUE));
    if (RedPlayerTypeDropdown) RedPlayerTypeDropdown->SetValueWithoutNotify(red);
    if (BlackPlayerTypeDropdown) BlackPlayerTypeDropdown->SetValueWithoutNotify(black);
    if (TimeLimitDropdown) TimeLimitDropdown->SetValueWithoutNotify(time);

    const bool sound = PlayerPrefsUtils::LoadInt(SETTING_SOUND, DEFAULT_SOUND_VALUE) != 0;
    Platform::AudioListener::SetPause(!sound);
    if (SoundToggle) {
        SoundToggle->isOn = sound;
        SoundToggle->UpdateButtonState();
    }

    ApplyRed(red);
    ApplyBlack(black);
    ApplyTime(time);
}

// A computer level's name keeps its own line and size; its measured strength goes on a smaller
// second line, so that both fit the dropdown's width in every language.
std::string MenuSettings::LevelOptionText(std::int32_t level) {
    std::string text = Data::LocalizedTerms::SettingComputerLevel(static_cast<std::size_t>(level));
    if (const auto rating = Data::ComputerLevelStrength::RatingOf(level)) {
        text += "\n<size=" + std::to_string(STRENGTH_TEXT_SIZE) + ">" +
                Data::LocalizedTerms::SettingComputerLevelStrength(*rating) + "</size>";
    }
    return text;
}

void MenuSettings::ApplyRed(std::int32_t red) {
    if (GameState) {
        GameState->playerRedType = PlayerTypeFromOption(red);
        GameState->playerRedStrength = red;
    }
    UpdateGameModeText();
}

void MenuSettings::ApplyBlack(std::int32_t black) {
    if (GameState) {
        GameState->playerBlackType = PlayerTypeFromOption(black);
        GameState->playerBlackStrength = black;
    }
    UpdateGameModeText();
}

void MenuSettings::ApplyTime(std::int32_t time) {
    if (GameState) {
        GameState->gameTimeSeconds = LimitSecondsFromTimeOption(time);
    }
}

void MenuSettings::UpdateGameModeText() {
    if (!txtGameMode || !GameState) {
        return;
    }
    txtGameMode->SetText(GameState->IsTwoHuman() ? Data::LocalizedTerms::SettingGameModeVsHuman()
                                                 : Data::LocalizedTerms::SettingGameModeVsComputer());
}

void MenuSettings::PlaySound(const Platform::Handle<Platform::UI::Dropdown>& dropdown) {
    if (!dropdown) {
        return;
    }
    if (auto* audio = dropdown->GetComponent<Platform::AudioSource>()) {
        audio->Play();
    }
}

void MenuSettings::OnPlayerRedTypeChanged(int value) {
    ApplyRed(value);
    PlayerPrefsUtils::SaveInt(SETTING_PLAYER_RED_TYPE, value);
    PlaySound(RedPlayerTypeDropdown);
}

void MenuSettings::OnPlayerBlackTypeChanged(int value) {
    ApplyBlack(value);
    PlayerPrefsUtils::SaveInt(SETTING_PLAYER_BLACK_TYPE, value);
    PlaySound(BlackPlayerTypeDropdown);
}

void MenuSettings::OnTimeLimitChanged(int value) {
    ApplyTime(value);
    PlayerPrefsUtils::SaveInt(SETTING_TIME_LIMIT, value);
    PlaySound(TimeLimitDropdown);
}

void MenuSettings::OnSoundChanged(bool value) {
    Platform::AudioListener::SetPause(!value);
    PlayerPrefsUtils::SaveInt(SETTING_SOUND, value ? 1 : 0);
}

}  // namespace App::Managers
