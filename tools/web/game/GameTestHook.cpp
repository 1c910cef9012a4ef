// The game page's snapshot for the browser tests (test builds only): which screen shows, the
// position, the settings and the consent kept in the preferences, and where on the screen each
// control and each board point is, so that a test plays by tapping as a player does.
//
// Linked into the game beside its own main, it finds everything through the running scene, so
// the game's program needs no line of its own for the tests. Positions are screen pixels with
// the origin at the bottom left (the platform's convention); the test turns them into the
// canvas' CSS pixels with the `screen` size given beside them.
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "App/Components/BoardBehavior.h"
#include "App/ComponentsUI/Buttons/ToggleButtonSwitch.h"
#include "App/ComponentsUI/Others/LoadingDelayCover.h"
#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/Managers/GameManager.h"
#include "App/Managers/MenuManager.h"
#include "App/Managers/MenuSettings.h"
#include "App/Records/GameScreenAids.h"
#include "CChess/Core/Models/Board.h"
#include "CChess/Engines/ChessEngineBehavior.h"
#include "Platform/Backends/Web/WebFileSystem.h"
#include "Platform/Backends/Web/WebTestHook.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Services/Ads/BannerAdView.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/Services/Consent/ConsentService.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Dropdown.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace {

using nlohmann::json;

json Point(float x, float y) {
    return {{"x", x}, {"y", y}};
}

// The centre of an active control, or null when it is hidden or gone.
json CentreOf(const Platform::GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy()) {
        return nullptr;
    }
    const auto* rect = object->GetComponent<Platform::UI::RectTransform>();
    if (rect == nullptr) {
        return nullptr;
    }
    const Platform::Rect area = rect->ScreenRect();
    return Point(area.x + area.width / 2, area.y + area.height / 2);
}

json RectJson(const Platform::Rect& area) {
    return {{"x", area.x}, {"y", area.y}, {"width", area.width}, {"height", area.height}};
}

// The screen rectangle of an active control, or null.
json RectOf(const Platform::GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy()) {
        return nullptr;
    }
    const auto* rect = object->GetComponent<Platform::UI::RectTransform>();
    return rect != nullptr ? RectJson(rect->ScreenRect()) : json(nullptr);
}

json NamedControl(const Platform::Scene& scene, const char* name) {
    return CentreOf(scene.Find(name));
}

const char* ScreenName(App::Data::ScreenEnum screen) {
    switch (screen) {
        case App::Data::ScreenEnum::Menu:
            return "menu";
        case App::Data::ScreenEnum::Game:
            return "game";
        case App::Data::ScreenEnum::Settings:
            return "settings";
    }
    return "unknown";
}

json DropdownState(const Platform::UI::Dropdown* dropdown) {
    if (dropdown == nullptr) {
        return nullptr;
    }
    json items = json::array();
    for (const Platform::GameObject* item : dropdown->ListItems()) {
        items.push_back(CentreOf(item));
    }
    return {{"value", dropdown->value()}, {"at", CentreOf(&dropdown->gameObject())}, {"items", items}};
}

// Every point of the board by its name ("a0" to "i9"), where a tap on it lands.
json BoardPoints(const App::Components::BoardBehavior& board, const Platform::Camera& camera) {
    json points = json::object();
    for (char file = 'a'; file <= 'i'; ++file) {
        for (char rank = '0'; rank <= '9'; ++rank) {
            const std::string name{file, rank};
            const Platform::Vector3 screen =
                camera.WorldToScreenPoint(board.WorldPosition(board.GetBoardPos(name)));
            points[name] = Point(screen.x, screen.y);
        }
    }
    return points;
}

// Red's legal moves ("h2e2") in the shown placement, tried on a copy so the game's own board and
// its cached verdicts stay untouched: the test picks its moves from these.
json RedLegalMoves(const std::string& placement) {
    using CChess::Core::PieceColor;
    json moves = json::array();
    const std::unique_ptr<CChess::Core::Board> board = CChess::Core::Board::NewGameBoard(placement);
    for (std::int32_t row = 0; row < 10; ++row) {
        for (std::int32_t column = 0; column < 9; ++column) {
            const auto piece = board->GetPiece(column, row);
            if (!piece || piece->Color() != PieceColor::Red) {
                continue;
            }
            for (std::int32_t toRow = 0; toRow < 10; ++toRow) {
                for (std::int32_t toColumn = 0; toColumn < 9; ++toColumn) {
                    const auto verdict = board->CheckLegalMove(column, row, toColumn, toRow, PieceColor::Red);
                    if (verdict.MoveValidate == CChess::Core::MoveValidateEnum::LegalMove) {
                        moves.push_back(
                            std::string{static_cast<char>('a' + column), static_cast<char>('0' + row),
                                        static_cast<char>('a' + toColumn), static_cast<char>('0' + toRow)});
                    }
                }
            }
        }
    }
    return moves;
}

json GameState(const Platform::Scene& scene) {
    json game = json::object();
    auto* manager = scene.FindFirstObjectOfType<App::Managers::GameManager>();
    auto* board = scene.FindFirstObjectOfType<App::Components::BoardBehavior>();
    auto* camera = scene.FindFirstObjectOfType<Platform::Camera>();
    if (manager == nullptr || board == nullptr) {
        return game;
    }
    if (board->Board) {
        game["fen"] = board->BoardPositionFen();
        game["redMoves"] = RedLegalMoves(board->BoardPositionFen());
    }
    game["moves"] = manager->GameMoves();
    game["result"] = manager->GameResult();
    if (manager->GameState) {
        game["moveNumber"] = manager->GameState->moveNumber;
        game["redStrength"] = manager->GameState->playerRedStrength;
        game["blackStrength"] = manager->GameState->playerBlackStrength;
        game["blackIsComputer"] = manager->GameState->IsComputer(CChess::Core::PieceColor::Black);
        game["redIsComputer"] = manager->GameState->IsComputer(CChess::Core::PieceColor::Red);
    }
    if (manager->ChessEngine && manager->GameState) {
        // The side the engine driver has to move; while that is the computer, it is thinking.
        const CChess::Core::PieceColor toMove = manager->ChessEngine->GetActiveColor();
        game["toMove"] = toMove == CChess::Core::PieceColor::Red ? "red" : "black";
        game["computerToMove"] = manager->GameState->IsComputer(toMove);
    }
    if (camera != nullptr && board->Board) {
        game["points"] = BoardPoints(*board, *camera);
    }
    return game;
}

json PopupState(const Platform::Scene& scene) {
    const auto* popup = scene.FindFirstObjectOfType<App::UI::PopupGamePause>();
    if (popup == nullptr) {
        return nullptr;
    }
    const auto* panel = popup->transform().Find("Panel");
    const auto* title = panel != nullptr ? panel->Find("Title") : nullptr;
    const auto* text = title != nullptr ? title->gameObject().GetComponent<Platform::UI::Text>() : nullptr;
    return {{"title", text != nullptr ? text->text() : std::string()},
            {"resume", NamedControl(scene, "BtnResume")},
            {"home", NamedControl(scene, "BtnHome")},
            {"restart", NamedControl(scene, "BtnRestart")}};
}

json Settings(const Platform::Scene& scene) {
    const auto* settings = scene.FindFirstObjectOfType<App::Managers::MenuSettings>();
    if (settings == nullptr) {
        return nullptr;
    }
    json state = {{"red", DropdownState(settings->RedPlayerTypeDropdown.Get())},
                  {"black", DropdownState(settings->BlackPlayerTypeDropdown.Get())},
                  {"time", DropdownState(settings->TimeLimitDropdown.Get())}};
    if (const auto* sound = settings->SoundToggle.Get()) {
        state["sound"] = {{"on", sound->isOn}, {"at", CentreOf(&sound->gameObject())}};
    }
    return state;
}

json StoredPreferences() {
    using Platform::Consent::ConsentService;
    return {{"consentChoice", Platform::PlayerPrefs::GetInt(ConsentService::ChoiceKey, -1)},
            {"consentStatus", Platform::PlayerPrefs::GetInt(ConsentService::StatusKey, -1)},
            {"red", Platform::PlayerPrefs::GetInt("PlayerRedType", -1)},
            {"black", Platform::PlayerPrefs::GetInt("PlayerBlackType", -1)},
            {"sound", Platform::PlayerPrefs::GetInt("Sound", -1)}};
}

// The files of the data folder (preferences, the analytics log, crash reports) and their sizes,
// by path inside it: what a reload must find again.
json DataFiles(const std::filesystem::path& folder) {
    json files = json::object();
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error)) {
            files[std::filesystem::relative(it->path(), folder, error).generic_string()] =
                static_cast<std::uintmax_t>(it->file_size(error));
        }
    }
    return files;
}

// Where the controls a player must reach are (rectangles in screen pixels), the banner among
// them, and the safe area they must keep inside.
json Layout(const Platform::Scene& scene, const Platform::ScreenState& screen) {
    json controls = json::object();
    for (const char* name : {"BtnStart", "BtnSettings", "BtnDone", "BtnPause", "BtnResume", "Consent",
                             "BtnResumeYes", "BtnResumeNo"}) {
        if (json rect = RectOf(scene.Find(name)); !rect.is_null()) controls[name] = rect;
    }
    if (const auto* banner = scene.FindFirstObjectOfType<Platform::Ads::BannerAdView>();
        banner != nullptr && banner->gameObject().activeInHierarchy()) {
        controls["banner"] = RectJson(banner->ScreenRect());
    }
    if (const auto* ad = scene.FindFirstObjectOfType<Platform::Ads::FullScreenAdView>()) {
        if (const Platform::UI::Button* close = ad->CloseButton())
            controls["adClose"] = RectOf(&close->gameObject());
    }
    return {{"safeArea", RectJson(screen.safeArea)},
            {"insets",
             {{"top", screen.insets.top},
              {"bottom", screen.insets.bottom},
              {"left", screen.insets.left},
              {"right", screen.insets.right}}},
            {"controls", controls}};
}

// The offer to go on with the game kept from the last visit.
json ResumeOffer(const Platform::Scene& scene) {
    const auto* aids = scene.FindFirstObjectOfType<App::Records::GameScreenAids>();
    if (aids == nullptr || !aids->IsResumePromptShown()) {
        return nullptr;
    }
    const auto* details = aids->ResumeDetails.Get();
    return {{"yes", NamedControl(scene, "BtnResumeYes")},
            {"no", NamedControl(scene, "BtnResumeNo")},
            {"details", details != nullptr ? details->text() : std::string()}};
}

std::string Snapshot() {
    Platform::Runtime* runtime = Platform::Runtime::TryCurrent();
    if (runtime == nullptr) {
        return "{}";
    }
    const Platform::Scene& scene = runtime->Scene();
    const Platform::ScreenState& screen = runtime->ScreenInfo();
    auto font = Platform::Font::Default();
    json state = {
        {"screen", {{"width", screen.width}, {"height", screen.height}}},
        {"fontHasPieces", font && font->Rasterizer().HasGlyph(U'帥') && font->Rasterizer().HasGlyph(U'將')},
        {"persistentStore", Platform::WebFileSystem::HasPersistentStore()},
        {"timeScale", Platform::Time::TimeScale()},
        {"loadingCover", scene.FindFirstObjectOfType<App::UI::LoadingDelayCover>() != nullptr},
        {"consentForm", scene.Find("ConsentForm") != nullptr},
        {"consentButton", NamedControl(scene, "Consent")},
        {"stored", StoredPreferences()},
        {"dataFiles", DataFiles(runtime->DataFolder())},
        {"settings", Settings(scene)},
        {"popup", PopupState(scene)},
        {"game", GameState(scene)},
        {"layout", Layout(scene, screen)},
        {"resumeOffer", ResumeOffer(scene)},
    };
    if (const auto* menu = scene.FindFirstObjectOfType<App::Managers::MenuManager>()) {
        if (menu->AppState) {
            state["currentScreen"] = ScreenName(menu->AppState->CurrentScreen);
        }
        state["start"] = menu->btnStart ? CentreOf(&menu->btnStart->gameObject()) : json(nullptr);
    }
    if (const auto* ad = scene.FindFirstObjectOfType<Platform::Ads::FullScreenAdView>()) {
        const Platform::UI::Button* close = ad->CloseButton();
        state["interstitial"] = {
            {"close", close != nullptr ? CentreOf(&close->gameObject()) : json(nullptr)}};
    } else {
        state["interstitial"] = nullptr;
    }
    state["settingsButton"] = NamedControl(scene, "BtnSettings");
    state["settingsDone"] = NamedControl(scene, "BtnDone");
    state["pause"] = NamedControl(scene, "BtnPause");
    return state.dump();
}

}  // namespace

// The crash tests' ways to end the page: a WebAssembly trap, and an abort.
extern "C" EMSCRIPTEN_KEEPALIVE void cchess_test_trap() {
    __builtin_trap();
}

extern "C" EMSCRIPTEN_KEEPALIVE void cchess_test_abort() {
    std::abort();
}

namespace {

// Published before main runs; the snapshot is taken only when a test asks for it.
const bool PUBLISHED = [] {
    Platform::WebTestHook::Publish(Snapshot);
    return true;
}();

}  // namespace
