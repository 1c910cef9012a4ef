#include "OrvoFramework/Common/Utils/PlayerPrefsUtils.h"

#include <fmt/format.h>

#include "OrvoFramework/Common/Utils/StringUtils.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"

namespace OrvoFramework {

using Platform::PlayerPrefs;

int32_t PlayerPrefsUtils::LoadInt(std::string_view key, int32_t defaultVal) {
    const int32_t value = PlayerPrefs::GetInt(key, defaultVal);
    Platform::Log::Info(fmt::format("{0} - LoadInt: [{1}, {2}]", LOG_TAG, key, value));
    return value;
}

void PlayerPrefsUtils::SaveInt(std::string_view key, int32_t saveValue) {
    PlayerPrefs::SetInt(key, saveValue);
    Platform::Log::Info(fmt::format("{0} - SaveInt: [{1}, {2}]", LOG_TAG, key, saveValue));
    PlayerPrefs::Save();
}

bool PlayerPrefsUtils::LoadBool(std::string_view key, bool defaultVal) {
    return LoadInt(key, defaultVal ? 1 : 0) != 0;
}

void PlayerPrefsUtils::SaveBool(std::string_view key, bool saveValue) {
    SaveInt(key, saveValue ? 1 : 0);
}

std::string PlayerPrefsUtils::LoadString(std::string_view key, std::string_view defaultVal) {
    std::string value = PlayerPrefs::GetString(key, defaultVal);
    Platform::Log::Info(fmt::format("{0} - LoadString: [{1}, {2}]", LOG_TAG, key, value));
    return value;
}

void PlayerPrefsUtils::SaveString(std::string_view key, std::string_view saveValue) {
    Platform::Log::Info(fmt::format("{0} - SaveString: [{1}, {2}]", LOG_TAG, key, saveValue));
    PlayerPrefs::SetString(key, saveValue);
    PlayerPrefs::Save();
}

std::optional<std::vector<int32_t>> PlayerPrefsUtils::LoadIntArray(
    std::string_view key, std::optional<std::vector<int32_t>> defaultArray) {
    auto stored = StringUtils::IntArrayFromString(LoadString(key, ""));
    return stored ? stored : defaultArray;
}

void PlayerPrefsUtils::SaveIntArray(std::string_view key, const std::vector<int32_t>& values) {
    SaveString(key, StringUtils::StringFromIntArray(values));
}

void PlayerPrefsUtils::DeleteSave(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
}

void PlayerPrefsUtils::Save() {
    PlayerPrefs::Save();
}

}  // namespace OrvoFramework
