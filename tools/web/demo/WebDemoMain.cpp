// The platform demo as a page: the same scene as bin/platform-demo, plus a preference that
// outlives a reload (the click count, kept in the user's data folder, which the page stores in
// IndexedDB), and, in test builds, a JSON snapshot for the browser tests.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <string>

#include "DemoScene.h"
#include "Platform/Application/Application.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Backends/Web/WebFileSystem.h"
#include "Platform/Backends/Web/WebTestHook.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/UI/RectTransform.h"

using namespace Platform;

namespace {

constexpr const char* kClicksKey = "demo_clicks";

std::string ClickText(int clicks) {
    return "Clicks: " + std::to_string(clicks);
}

// The demo counts the clicks of one run; the page shows the total kept across reloads.
void KeepClicks(DemoScene& demo) {
    int stored = PlayerPrefs::GetInt(kClicksKey, 0);
    if (demo.clickLabel) {
        demo.clickLabel->SetText(ClickText(stored));
    }
    Handle<UI::Text> label = demo.clickLabel;
    demo.clickButton->onClick.AddListener([label] {
        const int clicks = PlayerPrefs::GetInt(kClicksKey, 0) + 1;
        PlayerPrefs::SetInt(kClicksKey, clicks);
        PlayerPrefs::Save();
        if (label) {
            label->SetText(ClickText(clicks));
        }
    });
}

#if CCHESS_WEB_TEST_HOOK
// A control's centre in CSS pixels from the canvas' top-left corner, where a test taps.
nlohmann::json CssCentre(SdlHost& host, const Rect& screenRect) {
    SdlVideo& video = host.Backend().Video();
    const float pixelHeight = static_cast<float>(video.PixelHeight());
    return {{"x", screenRect.Center().x / video.PixelScaleX()},
            {"y", (pixelHeight - screenRect.Center().y) / video.PixelScaleY()}};
}

void PublishSnapshot(SdlHost& host, DemoScene& demo) {
    WebTestHook::Publish([&host, &demo] {
        SdlVideo& video = host.Backend().Video();
        auto font = Font::Default();
        nlohmann::json state = {
            {"frames", host.Backend().Frames()},
            {"screen", {{"width", video.PixelWidth()}, {"height", video.PixelHeight()}}},
            {"pixelScale", video.PixelScaleX()},
            {"font", font ? font->Name() : ""},
            {"fontHasPieces",
             font && font->Rasterizer().HasGlyph(U'帥') && font->Rasterizer().HasGlyph(U'將')},
            {"storedClicks", PlayerPrefs::GetInt(kClicksKey, 0)},
            {"persistentStore", WebFileSystem::HasPersistentStore()},
            {"audio", host.Backend().HasAudio()},
        };
        if (demo.clickLabel) {
            state["label"] = demo.clickLabel->text();
        }
        if (demo.clickButton) {
            state["button"] =
                CssCentre(host, demo.clickButton->GetComponent<UI::RectTransform>()->ScreenRect());
        }
        return state.dump();
    });
}
#endif

void Run(int argc, char** argv) {
    SdlHost host(SdlCommandLine::Parse(argc, argv), "CChess platform demo");
    if (!host.Ok()) {
        std::fprintf(stderr, "platform-demo: %s\n", host.Error().c_str());
        return;
    }
    Application::UseUserDataFolder("CChessDemo");
    DemoScene demo = DemoScene::Build(host.Scene());
    KeepClicks(demo);
#if CCHESS_WEB_TEST_HOOK
    PublishSnapshot(host, demo);
#endif
    host.Run();  // never returns: host and demo live on for the page's frames
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "platform-demo: %s\n", error.what());
    }
    return 1;
}
