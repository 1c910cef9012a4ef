// ads-demo: the advertising wrapper over the in-process test network, in one window.
//   ads-demo [--show banner|interstitial|rewarded|consent] [SDL host options, --ads MODE]
#include <cstdio>
#include <string>
#include <vector>

#include "AdsDemo.h"
#include "Platform/Backends/Sdl/SdlHost.h"

using namespace Platform;

namespace {

constexpr const char* OwnOptions = "[--show banner|interstitial|rewarded|consent]";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string show;
    std::vector<std::string> ownErrors;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg != "--show") {
            args.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            ownErrors.emplace_back("--show needs a value");
            continue;
        }
        show = argv[++i];
        if (show != "banner" && show != "interstitial" && show != "rewarded" && show != "consent")
            ownErrors.push_back("--show wants banner, interstitial, rewarded or consent, got " + show);
    }
    SdlCommandLine options = SdlCommandLine::Parse(args);
    options.errors.insert(options.errors.end(), ownErrors.begin(), ownErrors.end());
    if (auto code = options.EarlyExit("ads-demo", OwnOptions)) return *code;
    SdlHost host(options, "CChess ads demo");
    if (!host.Ok()) {
        std::fprintf(stderr, "ads-demo: %s\n", host.Error().c_str());
        return 1;
    }
    AdsDemo::Build(host.Scene(), show);
    host.Run();
    return 0;
}
