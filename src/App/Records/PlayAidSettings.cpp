#include "App/Records/PlayAidSettings.h"

#include "Platform/Storage/PlayerPrefs.h"

namespace App::Records {

using CChess::Core::NotationStyle;

PlayAidSettings::MoveListOption PlayAidSettings::GetMoveList(MoveListOption fallback) {
    const std::int32_t stored =
        Platform::PlayerPrefs::GetInt(SETTING_MOVE_LIST, static_cast<std::int32_t>(fallback));
    if (stored < 0 || stored > static_cast<std::int32_t>(MoveListOption::Hidden)) {
        return fallback;
    }
    return static_cast<MoveListOption>(stored);
}

PlayAidSettings::MoveListOption PlayAidSettings::DefaultMoveListFor(std::string_view languageCode) {
    return languageCode == "zh-Hant" ? MoveListOption::ChineseTraditional : DEFAULT_MOVE_LIST;
}

void PlayAidSettings::SetMoveList(MoveListOption option) {
    Platform::PlayerPrefs::SetInt(SETTING_MOVE_LIST, static_cast<std::int32_t>(option));
    Platform::PlayerPrefs::Save();
}

NotationStyle PlayAidSettings::NotationOf(MoveListOption option) {
    switch (option) {
        case MoveListOption::ChineseTraditional:
            return NotationStyle::ChineseTraditional;
        case MoveListOption::Wxf:
            return NotationStyle::Wxf;
        case MoveListOption::Coordinate:
            return NotationStyle::Coordinate;
        case MoveListOption::Chinese:
        case MoveListOption::Hidden:
            break;
    }
    return NotationStyle::Chinese;
}

NotationStyle PlayAidSettings::RecordNotationOf(MoveListOption option) {
    return option == MoveListOption::Hidden ? NotationStyle::Coordinate : NotationOf(option);
}

bool PlayAidSettings::IsHintShown() {
    return Platform::PlayerPrefs::GetInt(SETTING_HINT, 1) != 0;
}

void PlayAidSettings::SetHintShown(bool shown) {
    Platform::PlayerPrefs::SetInt(SETTING_HINT, shown ? 1 : 0);
    Platform::PlayerPrefs::Save();
}

bool PlayAidSettings::IsResumeOffered() {
    return Platform::PlayerPrefs::GetInt(SETTING_RESUME, 1) != 0;
}

void PlayAidSettings::SetResumeOffered(bool offered) {
    Platform::PlayerPrefs::SetInt(SETTING_RESUME, offered ? 1 : 0);
    Platform::PlayerPrefs::Save();
}

}  // namespace App::Records
