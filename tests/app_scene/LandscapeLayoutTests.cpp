// Every screen held sideways, on every phone profile and in a wide desktop window: each thing a
// player reads or taps lies whole inside the safe area, clear of the banner, and nothing of it lies
// over anything else of it.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "App/Components/TimeCounter.h"
#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/Records/GameScreenAids.h"
#include "AppSceneFixture.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Screen.h"
#include "Platform/Core/Rect.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Services/Ads/BannerAdView.h"
#include "Platform/Services/Consent/ConsentFormView.h"
#include "Platform/UI/Dropdown.h"

namespace AppSceneTesting {
namespace {

using Platform::Rect;

// A phone profile held sideways, or (no profile) the desktop window made wide.
struct Shape {
    std::string name;
    const char* profile = nullptr;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

// One thing on the screen, by what a player calls it.
struct Part {
    std::string name;
    Rect rect;
};

constexpr float TOLERANCE = 1.0f;  // pixels: rounding of the layout

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - TOLERANCE && inner.y >= outer.y - TOLERANCE &&
           inner.xMax() <= outer.xMax() + TOLERANCE && inner.yMax() <= outer.yMax() + TOLERANCE;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() - TOLERANCE && b.x < a.xMax() - TOLERANCE && a.y < b.yMax() - TOLERANCE &&
           b.y < a.yMax() - TOLERANCE;
}

std::string Describe(const Rect& r) {
    return fmt::format("({:.0f}, {:.0f}, {:.0f} x {:.0f})", r.x, r.y, r.width, r.height);
}

class LandscapeLayout : public AppSceneTest, public testing::WithParamInterface<Shape> {
  protected:
    void LaunchSideways(bool consentStored = true) {
        RunOptions options;
        options.consentStored = consentStored;
        options.beforeBuild = [this] {
            const Shape& shape = GetParam();
            if (shape.profile != nullptr) {
                ASSERT_TRUE(host->SimulateDevice(shape.profile, true));
            } else {
                host->Runtime().ScreenInfo().Resize(1280, 720);
            }
        };
        Launch(options);
        // The move list, hint, save and the saved games, as the program adds them.
        App::Records::GameScreenAids::AddTo(host->Runtime(), app);
        host->Step();
        ASSERT_GT(Platform::Screen::width(), Platform::Screen::height());
    }

    Part Named(const std::string& name) {
        const Platform::GameObject* object = Scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        auto* rect = object != nullptr ? object->GetComponent<Platform::UI::RectTransform>() : nullptr;
        return {name, rect != nullptr ? rect->ScreenRect() : Rect{}};
    }

    Part Of(const std::string& name, const Platform::Component& component) {
        auto* rect = component.GetComponent<Platform::UI::RectTransform>();
        return {name, rect != nullptr ? rect->ScreenRect() : Rect{}};
    }

    Part Board() {
        const auto& board = *app.game.board->GetComponent<Platform::SpriteRenderer>();
        const auto centre = board.transform().position();
        const float halfWidth = board.sprite->WorldWidth() / 2;
        const float halfHeight = board.sprite->WorldHeight() / 2;
        const auto low =
            app.game.camera->WorldToScreenPoint({centre.x - halfWidth, centre.y - halfHeight, 0});
        const auto high =
            app.game.camera->WorldToScreenPoint({centre.x + halfWidth, centre.y + halfHeight, 0});
        return {"board", {low.x, low.y, high.x - low.x, high.y - low.y}};
    }

    // Every part inside the safe area, and no two of them over each other.
    void ExpectApart(const std::string& screen, const std::vector<Part>& parts) {
        const Rect safe = Platform::Screen::safeArea();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_GT(parts[i].rect.width, 0.0f) << screen << ": " << parts[i].name << " has no size";
            EXPECT_TRUE(Inside(parts[i].rect, safe))
                << screen << ": " << parts[i].name << " " << Describe(parts[i].rect)
                << " leaves the safe area " << Describe(safe);
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect))
                    << screen << ": " << parts[i].name << " " << Describe(parts[i].rect) << " lies over "
                    << parts[j].name << " " << Describe(parts[j].rect);
            }
        }
    }

    std::vector<Part> GameParts() {
        std::vector<Part> parts{Board(),
                                Of("Black's clock", *app.game.clocks[1]),
                                Of("Red's clock", *app.game.clocks[0]),
                                Of("pause", *app.btnPause),
                                Of("undo", *app.btnUndo),
                                Named("BtnHint"),
                                Named("BtnSave"),
                                Named("MoveList")};
        if (auto* banner = Find<Platform::Ads::BannerAdView>())
            parts.push_back({"banner", banner->ScreenRect()});
        return parts;
    }
};

TEST_P(LandscapeLayout, TheMenuAndTheSettingsStandApart) {
    LaunchSideways();
    ReachMenu();
    ExpectApart("menu", {Named("Title"), Of("Start", *app.btnStart), Of("Settings", *app.btnSettings),
                         Named("BtnRecords"), Named("AppName")});

    Tap(*app.btnSettings);
    host->AdvanceSeconds(0.5);
    ExpectApart("settings", {Named("Header"), Named("Card"), Of("Done", *app.btnSettingsDone)});
    std::vector<Part> rows{Named("RowRed"), Named("RowBlack"), Named("GameMode"), Named("RowTime"),
                           Named("RowSound")};
    // The privacy options' entry shows where the region asks for it.
    if (Scene().Find("BtnPrivacyOptions") != nullptr) rows.push_back(Named("BtnPrivacyOptions"));
    const Rect card = Named("Card").rect;
    for (const Part& row : rows) {
        EXPECT_TRUE(Inside(row.rect, card))
            << "settings: " << row.name << " " << Describe(row.rect) << " leaves the card " << Describe(card);
    }
    ExpectApart("settings card", rows);
    // The six levels' list stays whole on the screen, however low it is.
    app.blackDropdown->Show();
    host->Step();
    ExpectApart("levels", {Named("Dropdown List")});
}

TEST_P(LandscapeLayout, TheGameItsPopupsAndItsAdsStandApart) {
    LaunchSideways();
    ReachMenu();
    Tap(*app.btnStart);
    host->AdvanceSeconds(0.2, 0.05);
    auto* ad = Find<Platform::Ads::FullScreenAdView>();
    ASSERT_NE(ad, nullptr) << "the first start shows an interstitial";
    ExpectApart("interstitial", {Of("close", *ad->CloseButton()), Of("creative", *ad->CreativeButton())});
    ASSERT_TRUE(CloseInterstitial());
    host->AdvanceSeconds(1.0);
    ASSERT_NE(Find<Platform::Ads::BannerAdView>(), nullptr) << "the game's banner";
    ExpectApart("game", GameParts());
    // Black's clock above the controls, the board as tall as the band under the banner leaves.
    const std::vector<Part> parts = GameParts();
    EXPECT_GT(parts[1].rect.y, parts[3].rect.yMax());
    const Rect safe = Platform::Screen::safeArea();
    const float band = safe.height - Find<Platform::Ads::BannerAdView>()->ScreenRect().height;
    EXPECT_GT(parts[0].rect.height, 0.9f * band);

    Tap(*app.btnPause);
    host->AdvanceSeconds(1.0);
    ASSERT_NE(OpenPausePopup(), nullptr);
    ExpectApart("pause", {Named("Panel"), {"banner", Find<Platform::Ads::BannerAdView>()->ScreenRect()}});
    ExpectApart("pause buttons", {Named("BtnResume"), Named("BtnRestart"), Named("BtnHome")});
}

TEST_P(LandscapeLayout, TheConsentFormStandsInTheSafeArea) {
    LaunchSideways(false);
    host->AdvanceSeconds(0.5);
    auto* form = Find<Platform::Consent::ConsentFormView>();
    ASSERT_NE(form, nullptr);
    ExpectApart("consent",
                {Of("consent", *form->ConsentButton()), Of("do not consent", *form->DoNotConsentButton()),
                 Of("manage options", *form->ManageOptionsButton())});
}

TEST_P(LandscapeLayout, TheSavedGamesListStandsInTheSafeArea) {
    LaunchSideways();
    ReachMenu();
    Tap(*Scene().Find("BtnRecords")->GetComponent<Platform::UI::Button>());
    host->AdvanceSeconds(0.5);
    const Platform::GameObject* list = Scene().Find("RecordList");
    ASSERT_NE(list, nullptr);
    ExpectApart("saved games", {Named("Card")});
}

std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    for (const Platform::DeviceProfile& profile : Platform::DeviceProfile::All())
        shapes.push_back({std::string(profile.name), profile.name.data()});
    shapes.push_back({"WideWindow", nullptr});
    return shapes;
}

INSTANTIATE_TEST_SUITE_P(Sideways, LandscapeLayout, testing::ValuesIn(Shapes()),
                         [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

}  // namespace
}  // namespace AppSceneTesting

namespace AppSceneTesting {
namespace {

// A phone turned during a game: the layout follows at once, both ways.
TEST_F(AppSceneTest, TurningThePhoneTurnsTheGameScreensLayout) {
    RunOptions options;
    options.beforeBuild = [this] { ASSERT_TRUE(host->SimulateDevice("iPhoneX", false)); };
    Launch(options);
    ReachMenu();
    StartGame();
    host->AdvanceSeconds(0.5);
    const auto clockRect = [this](int side) {
        return app.game.clocks[side]->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    };
    // Upright: Black's clock above Red's, both in the middle of the screen.
    EXPECT_NEAR(clockRect(1).Center().x, clockRect(0).Center().x, 1.0f);
    EXPECT_GT(clockRect(1).y, clockRect(0).yMax());
    const float uprightWidth = static_cast<float>(Platform::Screen::width());

    ASSERT_TRUE(host->SimulateDevice("iPhoneX", true));
    host->Step();
    // Sideways: both clocks in the column right of the board.
    const auto& board = *app.game.board;
    const float boardRight =
        app.game.camera->WorldToScreenPoint(board.WorldPosition(board.GetBoardPos("i0"))).x;
    EXPECT_GT(clockRect(1).x, boardRight);
    EXPECT_GT(clockRect(0).x, boardRight);
    EXPECT_GT(clockRect(1).y, clockRect(0).yMax());

    ASSERT_TRUE(host->SimulateDevice("iPhoneX", false));
    host->Step();
    EXPECT_NEAR(clockRect(1).Center().x, uprightWidth / 2, 1.0f);
    EXPECT_GT(clockRect(1).y, clockRect(0).yMax());
}

}  // namespace
}  // namespace AppSceneTesting
