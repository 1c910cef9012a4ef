#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class PreferenceStore;

// The current runtime's stored preferences, for game code.
class PlayerPrefs {
  public:
    static bool HasKey(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int32_t value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();

  private:
    static PreferenceStore& Store();
};

}  // namespace Platform
