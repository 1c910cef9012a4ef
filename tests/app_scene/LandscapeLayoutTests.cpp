// Every screen held sideways, on every phone profile and in a wide desktop window: each thing a
// player reads or taps lies whole inside the safe area, clear of the banner, and nothing of it lies
// over anything else of it. The game screen's cues (the plates, the status line, the result line,
// the end-of-game popup's result and Save) are held to the same upright too.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "App/Components/TimeCounter.h"
#include "App/ComponentsUI/Others/GameHudCues.h"
#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/Records/GameScreenAids.h"
#include "AppSceneFixture.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Screen.h"
#include "Platform/Core/Rect.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Services/Ads/AdPosition.h"
#include "Platform/Services/Ads/AdSize.h"
#include "Platform/Services/Ads/BannerAdView.h"
#include "Platform/Services/Consent/ConsentFormView.h"
#include "Platform/UI/Dropdown.h"

namespace AppSceneTesting {
namespace {

using Platform::Rect;

// A phone profile held sideways (or upright), or (no profile) the desktop window made wide (or left
// at its upright size).
struct Shape {
    std::string name;
    const char* profile = nullptr;
    bool sideways = true;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

// One thing on the screen, by what a player calls it.
struct Part {
    std::string name;
    Rect rect;
    // A passing notice may stand over the board's edge (upright it does, to be near the controls).
    bool mayCoverBoard = false;
};

// Red to move mates with b7-b9.
constexpr const char* RED_MATES_IN_ONE = "4k4/R8/1R7/9/9/9/9/9/9/3K5";

constexpr float TOLERANCE = 1.0f;  // pixels: rounding of the layout

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - TOLERANCE && inner.y >= outer.y - TOLERANCE &&
           inner.xMax() <= outer.xMax() + TOLERANCE && inner.yMax() <= outer.yMax() + TOLERANCE;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() - TOLERANCE && b.x < a.xMax() - TOLERANCE && a.y < b.yMax() - TOLERANCE &&
           b.y < a.yMax() - TOLERANCE;
}

Rect Union(const Rect& a, const Rect& b) {
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

std::string Describe(const Rect& r) {
    return fmt::format("({:.0f}, {:.0f}, {:.0f} x {:.0f})", r.x, r.y, r.width, r.height);
}

class LandscapeLayout : public AppSceneTest, public testing::WithParamInterface<Shape> {
  protected:
    // The app on the parameter's screen shape; `beforeBuild` runs after the shape is set.
    void LaunchSideways(bool consentStored = true, const std::function<void()>& beforeBuild = {},
                        const std::string& fen = {}) {
        RunOptions options;
        options.consentStored = consentStored;
        options.fen = fen;
        options.beforeBuild = [this, beforeBuild] {
            const Shape& shape = GetParam();
            if (shape.profile != nullptr) {
                ASSERT_TRUE(host->SimulateDevice(shape.profile, shape.sideways));
            } else if (shape.sideways) {
                host->Runtime().ScreenInfo().Resize(1280, 720);
            }
            if (beforeBuild) beforeBuild();
        };
        Launch(options);
        // The move list, hint, save and the saved games, as the program adds them.
        App::Records::GameScreenAids::AddTo(host->Runtime(), app);
        host->Step();
        ASSERT_EQ(Platform::Screen::width() > Platform::Screen::height(), GetParam().sideways);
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
                const bool boardPair = parts[i].name == "board" || parts[j].name == "board";
                if (boardPair && (parts[i].mayCoverBoard || parts[j].mayCoverBoard)) continue;
                EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect))
                    << screen << ": " << parts[i].name << " " << Describe(parts[i].rect) << " lies over "
                    << parts[j].name << " " << Describe(parts[j].rect);
            }
        }
    }

    // The strip at the top of the safe area the game screen keeps for its banner, shown or not.
    static Part BannerStrip() {
        using Platform::Ads::AdSize;
        const AdSize banner =
            AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
        return {"banner strip", Platform::Ads::BannerAdView::Layout(banner, Platform::Ads::AdPosition::Top)};
    }

    // A side's clock with its plate: the gold ring round it (its size whether lit or not).
    Part PlateOf(const std::string& name, int side) {
        const auto& plate = app.cues->Plates[static_cast<std::size_t>(side)];
        const Rect clock = Of(name, *app.game.clocks[side]).rect;
        return {name, plate.ring ? Union(clock, Of(name, *plate.ring).rect) : clock};
    }

    std::vector<Part> GameParts() {
        Part notice = Named("Notice");
        notice.mayCoverBoard = !GetParam().sideways;
        return {Board(),
                PlateOf("Black's plate", 1),
                PlateOf("Red's plate", 0),
                Of("status line", *app.cues->txtStatus),
                Of("pause", *app.btnPause),
                Of("undo", *app.btnUndo),
                Named("BtnHint"),
                Named("BtnSave"),
                Named("MoveList"),
                notice,
                BannerStrip()};
    }

    // The status line's text fits its line.
    void ExpectStatusFits(const std::string& screen) {
        const auto& status = *app.cues->txtStatus;
        const float width = status.GetComponent<Platform::UI::RectTransform>()->rect().width;
        EXPECT_LE(status.PreferredSize().x, width)
            << screen << ": \"" << status.text() << "\" is wider than its line";
    }
};

// The game screen's cues on every shape, upright and sideways.
class GameCuesLayout : public LandscapeLayout {};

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
    EXPECT_TRUE(Inside(Find<Platform::Ads::BannerAdView>()->ScreenRect(), BannerStrip().rect));
    ExpectApart("game", GameParts());
    // Black's clock above the controls, the board as tall as the band under the banner leaves.
    const std::vector<Part> parts = GameParts();
    EXPECT_GT(parts[1].rect.y, parts[4].rect.yMax());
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

// Through a game to its end: while it runs (the computer thinking, then a refused move's line), on
// the end-of-game popup (the result line, Save) and on the board after "View board" (the result line
// kept).
TEST_P(GameCuesLayout, ThePlatesTheStatusLineAndTheResultStandApart) {
    LaunchSideways(
        true,
        [] {
            auto& prefs = Platform::Runtime::Current().Prefs();
            prefs.SetInt("PlayerRedType", 0);
            prefs.SetInt("PlayerBlackType", 1);
        },
        RED_MATES_IN_ONE);
    ReachMenu();
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return app.game.gameManager->IsTurnLoopRunning(); }));
    host->AdvanceSeconds(1.0, 0.05);
    ExpectApart("game", GameParts());

    // A Black piece tapped on Red's turn: the line says whose turn it is.
    Tap(ScreenOf("e9"));
    EXPECT_FALSE(app.cues->txtStatus->text().empty());
    ExpectStatusFits("whose turn");

    PlayMove("b7b9");
    ASSERT_TRUE(StepUntil([this] { return OpenPausePopup() != nullptr; }));
    host->AdvanceSeconds(0.5, 0.05);
    auto* popup = OpenPausePopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->txtResult, nullptr);
    EXPECT_FALSE(popup->txtResult->text().empty());
    const Platform::Transform* panel = popup->transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    const auto inPanel = [panel](const std::string& name, const std::string& node) -> Part {
        const Platform::Transform* child = panel->Find(node);
        EXPECT_NE(child, nullptr) << node;
        auto* rect =
            child != nullptr ? child->gameObject().GetComponent<Platform::UI::RectTransform>() : nullptr;
        return {name, rect != nullptr ? rect->ScreenRect() : Rect{}};
    };
    const Rect panelRect = panel->gameObject().GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    ExpectApart("end-of-game popup", {{"panel", panelRect}, BannerStrip()});
    const std::vector<Part> popupParts{inPanel("title", "Title"),          inPanel("result line", "Result"),
                                       inPanel("View board", "BtnResume"), inPanel("Save", "BtnSaveRecord"),
                                       inPanel("Restart", "BtnRestart"),   inPanel("Home", "BtnHome")};
    ExpectApart("end-of-game popup", popupParts);
    for (const Part& part : popupParts) {
        EXPECT_TRUE(Inside(part.rect, panelRect))
            << part.name << " " << Describe(part.rect) << " leaves the panel " << Describe(panelRect);
    }
    EXPECT_LE(popup->txtResult->PreferredSize().x,
              popup->txtResult->GetComponent<Platform::UI::RectTransform>()->rect().width);

    TapNamed("BtnResume");
    host->AdvanceSeconds(0.5, 0.05);
    ASSERT_EQ(OpenPausePopup(), nullptr);
    EXPECT_EQ(app.cues->txtStatus->text(), app.cues->ResultLine()) << "the board view keeps the line";
    ExpectApart("board view", GameParts());
    ExpectStatusFits("board view");
}

std::vector<Shape> Shapes(bool sideways) {
    std::vector<Shape> shapes;
    for (const Platform::DeviceProfile& profile : Platform::DeviceProfile::All())
        shapes.push_back({std::string(profile.name), profile.name.data(), sideways});
    shapes.push_back({sideways ? "WideWindow" : "Window", nullptr, sideways});
    return shapes;
}

std::vector<Shape> EveryShape() {
    std::vector<Shape> shapes;
    for (const bool sideways : {true, false}) {
        for (Shape shape : Shapes(sideways)) {
            shape.name += sideways ? "Sideways" : "Upright";
            shapes.push_back(shape);
        }
    }
    return shapes;
}

const auto SHAPE_NAME = [](const testing::TestParamInfo<Shape>& info) { return info.param.name; };

INSTANTIATE_TEST_SUITE_P(Sideways, LandscapeLayout, testing::ValuesIn(Shapes(true)), SHAPE_NAME);
INSTANTIATE_TEST_SUITE_P(EveryShape, GameCuesLayout, testing::ValuesIn(EveryShape()), SHAPE_NAME);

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
