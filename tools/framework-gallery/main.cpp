// framework-gallery: one screen per piece of the app framework.
//   framework-gallery [--screen NAME] [--offscreen] [--size WxH | --device NAME [--landscape]]
//                     [--screenshot PATH [--frames N]] [--screenshot-key PATH] [--no-audio] [--help]
#include <cstdio>
#include <string>
#include <vector>

#include "GalleryScene.h"
#include "Platform/Backends/Sdl/SdlHost.h"

namespace {

constexpr const char* OwnOptions =
    "[--screen panel|popup|confirm|notice|toggle|progress|safearea]\n"
    "  --screen NAME            start on that screen (popup and confirm open their popup)";

}  // namespace

int main(int argc, char** argv) {
    // --screen is the gallery's own option; everything else is the SDL host's.
    std::vector<std::string> rest;
    std::string screenName = "panel";
    bool screenMissing = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg != "--screen") {
            rest.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            screenMissing = true;
            break;
        }
        screenName = argv[++i];
    }
    Platform::SdlCommandLine options = Platform::SdlCommandLine::Parse(rest);
    const auto screen = GalleryScene::FromName(screenName);
    if (screenMissing) options.errors.push_back("--screen needs a screen name");
    if (!screen) options.errors.push_back("unknown screen '" + screenName + "'");
    if (auto code = options.EarlyExit("framework-gallery", OwnOptions)) return *code;

    Platform::SdlHost host(options, "Framework gallery");
    if (!host.Ok()) {
        std::fprintf(stderr, "framework-gallery: %s\n", host.Error().c_str());
        return 1;
    }
    GalleryScene& gallery = GalleryScene::Build(host.Runtime());
    gallery.Show(*screen);
    if (*screen == GalleryScene::Screen::Popup) gallery.OpenPopup();
    if (*screen == GalleryScene::Screen::Confirm) gallery.AskConfirm();
    if (*screen == GalleryScene::Screen::Notice) gallery.Notify();
    host.Run();
    return 0;
}
