// ads-demo: the advertising wrapper over the in-process test network, in one window.
//   ads-demo [--show banner|interstitial|rewarded|consent|manage|privacy] [--lang en|zh-Hans|zh-Hant]
//            [SDL host options, --ads MODE]
// manage: the consent form's "Manage options" page; privacy: the privacy-options form a returning
// user opens from the settings. --lang: the language the consent forms speak (the app's codes).
#include <cstdio>
#include <string>
#include <vector>

#include "AdsDemo.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Localization/LanguageTable.h"

using namespace Platform;

namespace {

constexpr const char* OwnOptions =
    "[--show banner|interstitial|rewarded|consent|manage|privacy] [--lang en|zh-Hans|zh-Hant]";

bool IsShow(const std::string& show) {
    for (const char* known : {"banner", "interstitial", "rewarded", "consent", "manage", "privacy"})
        if (show == known) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string show;
    std::string language;
    std::vector<std::string> ownErrors;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg != "--show" && arg != "--lang") {
            args.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            ownErrors.push_back(arg + " needs a value");
            continue;
        }
        const std::string value = argv[++i];
        if (arg == "--lang") {
            language = value;
            if (value != "en" && value != "zh-Hans" && value != "zh-Hant")
                ownErrors.push_back("--lang wants en, zh-Hans or zh-Hant, got " + value);
            continue;
        }
        show = value;
        if (!IsShow(show))
            ownErrors.push_back(
                "--show wants banner, interstitial, rewarded, consent, manage or privacy, got " + show);
    }
    SdlCommandLine options = SdlCommandLine::Parse(args);
    options.errors.insert(options.errors.end(), ownErrors.begin(), ownErrors.end());
    if (auto code = options.EarlyExit("ads-demo", OwnOptions)) return *code;
    SdlHost host(options, "CChess ads demo");
    if (!host.Ok()) {
        std::fprintf(stderr, "ads-demo: %s\n", host.Error().c_str());
        return 1;
    }
    if (!language.empty()) {
        // The demo has no texts of its own; the consent forms read the language's code.
        host.Runtime().Translations().AddLanguage(language, LanguageTable{});
        host.Runtime().Translations().SetLanguageOverride(language);
    }
    AdsDemo::Build(host.Scene(), show);
    host.Run();
    return 0;
}
