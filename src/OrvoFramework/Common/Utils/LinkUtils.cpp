#include "OrvoFramework/Common/Utils/LinkUtils.h"

#include <cctype>

#include <fmt/format.h>

#include "OrvoFramework/Common/Data/LinkSettings.h"
#include "OrvoFramework/Common/ScriptableObjs/AppCommonData.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Application/Application.h"

namespace OrvoFramework {
namespace {

enum class Store { None, Android, Apple };

Store StoreOfThisPlatform() {
    switch (Platform::Application::platform()) {
        case Platform::RuntimePlatform::Android:
            return Store::Android;
        case Platform::RuntimePlatform::IPhonePlayer:
        case Platform::RuntimePlatform::OSXPlayer:
        case Platform::RuntimePlatform::OSXEditor:
            return Store::Apple;
        default:
            return Store::None;
    }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Ids come from settings; escaping keeps a stray "&" or space from changing the address.
std::string Escaped(std::string_view value) {
    std::string out;
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~' || c == '+')
            out.push_back(c);
        else
            out += fmt::format("%{:02X}", u);
    }
    return out;
}

}  // namespace

bool LinkUtils::OpenURL(std::string_view url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        LogUtils::Warning(LOG_TAG,
                          fmt::format("refused to open '{}': only http and https addresses are opened", url));
        return false;
    }
    Platform::Application::OpenURL(std::string(url));
    return true;
}

std::string LinkUtils::AppURL(std::string_view androidAppId, std::string_view iOSAppId) {
    switch (StoreOfThisPlatform()) {
        case Store::Android:
            return fmt::format("{}/store/apps/details?id={}", LinkSettings::AndroidStoreHost,
                               Escaped(androidAppId));
        case Store::Apple:
            return fmt::format("{}/us/app/id{}", LinkSettings::IOSStoreHost, Escaped(iOSAppId));
        default:
            return {};
    }
}

std::string LinkUtils::DeveloperURL(std::string_view androidDeveloperId, std::string_view iOSDeveloperId) {
    switch (StoreOfThisPlatform()) {
        case Store::Android:
            return fmt::format("{}/store/apps/developer?id={}", LinkSettings::AndroidStoreHost,
                               Escaped(androidDeveloperId));
        case Store::Apple:
            return fmt::format("{}/us/developer/{}/id{}", LinkSettings::IOSStoreHost,
                               LinkSettings::IOSDeveloperName, Escaped(iOSDeveloperId));
        default:
            return {};
    }
}

void LinkUtils::OpenAppURL(std::string_view androidAppId, std::string_view iOSAppId) {
    const std::string url = AppURL(androidAppId, iOSAppId);
    if (!url.empty()) OpenURL(url);
}

void LinkUtils::OpenAppURL(const AppCommonData& data) {
    OpenAppURL(data.AppIdAndroid, data.AppIdIOS);
}

void LinkUtils::OpenDeveloperURL(std::string_view androidDeveloperId, std::string_view iOSDeveloperId) {
    const std::string url = DeveloperURL(androidDeveloperId, iOSDeveloperId);
    if (!url.empty()) OpenURL(url);
}

void LinkUtils::OpenDeveloperURL(const AppCommonData& data) {
    OpenDeveloperURL(data.DeveloperIdAndroid, data.DeveloperIdIOS);
}

}  // namespace OrvoFramework
