#include "Platform/Storage/PreferenceStore.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "Platform/Log/Log.h"

namespace Platform {
namespace {

constexpr std::string_view logPrefix = "Stored preferences: ";

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return contents.str();
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, std::shared_ptr<const SystemServices> system)
    : file(std::move(file)), system(std::move(system)) {
    Load();
}

void PreferenceStore::Load() {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return;  // first run
    if (!std::filesystem::is_regular_file(status)) {
        // Opening a pipe or a device could block the start for good (a pipe waits for a writer).
        Log::Warning(std::string(logPrefix) + file.string() +
                     " is not a regular file; it is left alone and the preferences are kept in memory");
        inMemoryOnly = true;
        return;
    }
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        KeepDamagedFile("cannot be read");
        return;
    }
    std::optional<PreferenceData> parsed = PreferenceData::Parse(*text);
    if (!parsed) {
        KeepDamagedFile("is damaged");
        return;
    }
    data = std::move(*parsed);
}

void PreferenceStore::KeepDamagedFile(const std::string& reason) {
    // The newest damaged file is FILE.damaged, the ones before it FILE.damaged.1, .2, ... (oldest
    // dropped): each may still hold values worth recovering by hand.
    const auto aside = [this](int age) {
        std::filesystem::path path = file;
        path += age == 0 ? std::string(".damaged") : ".damaged." + std::to_string(age);
        return path;
    };
    std::error_code error;
    for (int age = DAMAGED_COPIES - 1; age > 0; --age) {
        std::filesystem::rename(aside(age - 1), aside(age), error);
    }
    std::filesystem::rename(file, aside(0), error);
    std::string line = std::string(logPrefix) + file.string() + " " + reason + "; ";
    line += error ? "it could not be moved aside (" + error.message() + ")"
                  : "kept aside as " + aside(0).string();
    Log::Error(line + "; starting with empty preferences");
}

bool PreferenceStore::HasKey(std::string_view key) const {
    const std::string name(key);
    return data.ints.count(name) != 0 || data.strings.count(name) != 0;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto found = data.ints.find(std::string(key));
    return found != data.ints.end() ? found->second : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = data.strings.find(std::string(key));
    return found != data.strings.end() ? found->second : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    const std::string name(key);
    data.strings.erase(name);
    data.ints[name] = value;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    const std::string name(key);
    data.ints.erase(name);
    data.strings[name] = std::string(value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const std::string name(key);
    data.ints.erase(name);
    data.strings.erase(name);
}

void PreferenceStore::DeleteAll() {
    data = {};
}

bool PreferenceStore::Save() {
    if (file.empty()) return true;
    if (inMemoryOnly) return false;  // said once, when the file was refused
    if (!system) {
        Log::Error(std::string(logPrefix) + "cannot save: no system to write " + file.string() + " with");
        return false;
    }
    std::error_code folderError;
    std::filesystem::create_directories(file.parent_path(), folderError);
    std::string error;
    if (system->WriteFileAtomically(file, data.Serialize(), error)) return true;
    Log::Error(std::string(logPrefix) + "cannot save: " + error);
    return false;
}

}  // namespace Platform
