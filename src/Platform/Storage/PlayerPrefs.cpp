#include "Platform/Storage/PlayerPrefs.h"

#include "Platform/Runtime/Runtime.h"
#include "Platform/Storage/PreferenceStore.h"

namespace Platform {

PreferenceStore& PlayerPrefs::Store() {
    return Runtime::Current().Prefs();
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Store().Save();
}

}  // namespace Platform
