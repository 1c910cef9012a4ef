#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "App/ComponentsUI/Buttons/ToggleButtonSwitch.h"
#include "App/Data/GameSettings.h"
#include "App/Data/GameState.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/Dropdown.h"
#include "Platform/UI/Text.h"

namespace App::Managers {

// The settings screen: who plays Red and Black, the time limit and the sound, kept in the stored
// preferences and copied into the game state. Changes are stored at once and apply to the next game.
class MenuSettings : public Platform::Component {
  public:
    static constexpr const char* LOG_TAG = "MenuSettings";
    static constexpr const char* SETTING_PLAYER_RED_TYPE = Data::GameSettings::SETTING_PLAYER_RED_TYPE;
    static constexpr const char* SETTING_PLAYER_BLACK_TYPE = Data::GameSettings::SETTING_PLAYER_BLACK_TYPE;
    static constexpr const char* SETTING_TIME_LIMIT = Data::GameSettings::SETTING_TIME_LIMIT;
    static constexpr const char* SETTING_SOUND = Data::GameSettings::SETTING_SOUND;
    static constexpr std::int32_t DEFAULT_PLAYER_RED_TYPE_VALUE =
        Data::GameSettings::DEFAULT_PLAYER_RED_TYPE_VALUE;
    static constexpr std::int32_t DEFAULT_PLAYER_BLACK_TYPE_VALUE =
        Data::GameSettings::DEFAULT_PLAYER_BLACK_TYPE_VALUE;
    static constexpr std::int32_t DEFAULT_TIME_LIMIT_VALUE = Data::GameSettings::DEFAULT_TIME_LIMIT_VALUE;
    static constexpr std::int32_t DEFAULT_SOUND_VALUE = Data::GameSettings::DEFAULT_SOUND_VALUE;

    std::shared_ptr<Data::GameState> GameState;
    Platform::Handle<Platform::UI::Dropdown> RedPlayerTypeDropdown;
    Platform::Handle<Platform::UI::Dropdown> BlackPlayerTypeDropdown;
    Platform::Handle<Platform::UI::Dropdown> TimeLimitDropdown;
    Platform::Handle<UI::ToggleButtonSwitch> SoundToggle;
    // Says whether the chosen players make a game against the computer or between two humans.
    Platform::Handle<Platform::UI::Text> txtGameMode;

    // Bound to the controls' change events.
    void OnPlayerRedTypeChanged(int value);
    void OnPlayerBlackTypeChanged(int value);
    void OnTimeLimitChanged(int value);
    void OnSoundChanged(bool value);

    static CChess::Core::PlayerType PlayerTypeFromOption(std::int32_t option) {
        return Data::GameSettings::PlayerTypeFromOption(option);
    }
    static std::int32_t LimitSecondsFromTimeOption(std::int32_t option) {
        return Data::GameSettings::LimitSecondsFromTimeOption(option);
    }
    // The player dropdown's text for option `level`: the level's name and, for a computer level,
    // its approximate strength (ComputerLevelStrength) on a second, smaller line.
    static std::string LevelOptionText(std::int32_t level);
    // The strength line's font size, in the units of the dropdown's own text.
    static constexpr int STRENGTH_TEXT_SIZE = 32;

  protected:
    void Awake() override;

  private:
    void ApplyRed(std::int32_t red);
    void ApplyBlack(std::int32_t black);
    void ApplyTime(std::int32_t time);
    void UpdateGameModeText();
    static void PlaySound(const Platform::Handle<Platform::UI::Dropdown>& dropdown);
};

}  // namespace App::Managers
