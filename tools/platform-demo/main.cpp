// platform-demo: the presentation layer in one window.
//   platform-demo [--offscreen] [--size WxH | --device NAME [--landscape]] [--screenshot PATH [--frames N]]
//                 [--screenshot-key PATH] [--no-audio] [--list-devices] [--help]
#include <cstdio>

#include "DemoScene.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/UI/RectTransform.h"

using namespace Platform;

namespace {

// Where the button and the label are, for whoever drives the demo from outside (the window test):
// the button's centre in window points and the label's rectangle in screenshot pixels.
void PrintLayout(SdlHost& host, const DemoScene& demo) {
    SdlVideo& video = host.Backend().Video();
    float pixelHeight = static_cast<float>(video.PixelHeight());
    Rect button = demo.clickButton->GetComponent<UI::RectTransform>()->ScreenRect();
    Rect label = demo.clickLabel->GetComponent<UI::RectTransform>()->ScreenRect();
    std::printf("platform-demo: button %.0f %.0f\n", button.Center().x / video.PixelScaleX(),
                (pixelHeight - button.Center().y) / video.PixelScaleY());
    std::printf("platform-demo: label %.0f %.0f %.0f %.0f\n", label.x, pixelHeight - label.yMax(),
                label.width, label.height);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const SdlCommandLine options = SdlCommandLine::Parse(argc, argv);
    if (auto code = options.EarlyExit("platform-demo")) return *code;
    SdlHost host(options, "CChess platform demo");
    if (!host.Ok()) {
        std::fprintf(stderr, "platform-demo: %s\n", host.Error().c_str());
        return 1;
    }
    DemoScene demo = DemoScene::Build(host.Scene());
    host.Frame(0.0);
    PrintLayout(host, demo);
    host.Run();
    return 0;
}
