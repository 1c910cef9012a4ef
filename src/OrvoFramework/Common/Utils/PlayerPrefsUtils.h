#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvoFramework {

// Logged access to the stored preferences. Every save flushes the store at once, so a value is on
// disk when the call returns; DeleteSave leaves the flush to a later save.
class PlayerPrefsUtils {
  public:
    static constexpr const char* LOG_TAG = "PlayerPrefsUtils";

    static int32_t LoadInt(std::string_view key, int32_t defaultVal = 0);
    static void SaveInt(std::string_view key, int32_t saveValue);
    static bool LoadBool(std::string_view key, bool defaultVal = false);
    static void SaveBool(std::string_view key, bool saveValue);
    static std::string LoadString(std::string_view key, std::string_view defaultVal = "");
    static void SaveString(std::string_view key, std::string_view saveValue);
    // The stored array, or defaultArray when nothing (or empty text) is stored. Text that
    // SaveIntArray did not write throws as StringUtils::IntArrayFromString says.
    static std::optional<std::vector<int32_t>> LoadIntArray(
        std::string_view key, std::optional<std::vector<int32_t>> defaultArray = std::nullopt);
    static void SaveIntArray(std::string_view key, const std::vector<int32_t>& values);
    static void DeleteSave(std::string_view key);
    static void Save();
};

}  // namespace OrvoFramework
