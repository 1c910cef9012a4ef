#include "App/Scene/ScreenshotDirector.h"

#include "App/Scene/BackButtonHandler.h"

#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/ComponentsUI/Popups/PopupGameResult.h"
#include "Platform/Core/Scene.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Services/Ads/BannerAdView.h"
#include "Platform/Tasks/WaitForFrames.h"
#include "Platform/Tasks/WaitForSecondsRealtime.h"
#include "Platform/Tasks/WaitUntil.h"

namespace App::Scenes {

namespace {
// Red to move mates at once (b7-b9): the rooks hold Black's General on its back rank.
constexpr const char* MATE_IN_ONE = "4k4/R8/1R7/9/9/9/9/9/9/3K5";
// Red's rook gives check along Black's back rank with a0-a9.
constexpr const char* CHECK_IN_ONE = "4k4/4a4/1c5n1/2p1p1p2/9/9/2P1P1P2/1C7/9/R2K5";
}  // namespace

Platform::Task ScreenshotDirector::PlayGame(bool finished) {
    auto state = scene.game.gameState;
    state->playerRedType = CChess::Core::PlayerType::Computer;
    state->playerRedStrength = 1;
    state->playerBlackType = finished ? CChess::Core::PlayerType::Human : CChess::Core::PlayerType::Computer;
    state->playerBlackStrength = finished ? 0 : 1;
    state->gameTimeSeconds = 600;
    if (finished) state->InitFen = MATE_IN_ONE;
    co_await StartTheGame(*scene.menu);
}

Platform::Task ScreenshotDirector::StartAgainstTheComputerFrom(CChess::Core::PieceColor human,
                                                               std::int32_t level, const char* fen) {
    auto state = scene.game.gameState;
    state->gameTimeSeconds = 600;
    state->InitFen = fen;
    co_await StartAgainstTheComputer(scene, human, level);
}

Platform::Task ScreenshotDirector::PlayAsRed(std::int32_t blackLevel, const char* fen) {
    co_await StartAgainstTheComputerFrom(CChess::Core::PieceColor::Red, blackLevel, fen);
    auto state = scene.game.gameState;
    // Named first: a capturing lambda must not be a temporary inside co_await (GCC 12).
    const Platform::WaitUntil started{[state] { return state->allowMove; }};
    co_await started;
    // Pictured with the banner, as the other game pictures are.
    co_await BannerShown(gameObject().scene());
}

void ScreenshotDirector::Touch(const std::string& square) {
    auto& board = *scene.game.board;
    const Platform::Vector3 at = board.WorldPosition(board.GetBoardPos(square));
    board.HandlePlayerTouch({at.x, at.y}, CChess::Core::PieceColor::Red);
}

Platform::Task ScreenshotDirector::BannerShown(Platform::Scene& scene) {
    // The game screen's banner loads after the game starts; a network that fills nothing would
    // leave the picture waiting for ever, so the wait has an end.
    const double until = Platform::Time::RealTime() + BANNER_WAIT_SECONDS;
    Platform::WaitUntil shown([&scene, until] {
        return scene.FindFirstObjectOfType<Platform::Ads::BannerAdView>() != nullptr ||
               Platform::Time::RealTime() > until;
    });
    co_await shown;
}

Platform::Task ScreenshotDirector::Lead() {
    Platform::Scene& own = gameObject().scene();
    switch (shot) {
        case Shot::Menu:
            break;
        case Shot::Settings:
        case Shot::Levels:
            scene.menu->OnBtnSettingsClicked();
            co_await Platform::WaitForSecondsRealtime{0.3f};
            if (shot == Shot::Levels && scene.blackDropdown) {
                scene.blackDropdown->Show();
                co_await Platform::WaitForFrames(2);
            }
            break;
        case Shot::Game:
        case Shot::Pause:
            co_await PlayGame(false);
            co_await Platform::WaitForSecondsRealtime{9.0f};
            if (shot == Shot::Pause) {
                scene.gameUI->OnBtnPauseClicked();
                co_await Platform::WaitForSecondsRealtime{0.6f};
            }
            break;
        case Shot::Result: {
            co_await PlayGame(true);
            Platform::WaitUntil resultShown(
                [&own] { return own.FindFirstObjectOfType<UI::PopupGameResult>() != nullptr; });
            co_await resultShown;
            co_await Platform::WaitForSecondsRealtime{0.6f};
            break;
        }
        case Shot::End:
        case Shot::ResultLine: {
            co_await PlayGame(true);
            Platform::WaitUntil endPopupShown(
                [&own] { return own.FindFirstObjectOfType<UI::PopupGamePause>() != nullptr; });
            co_await endPopupShown;
            co_await Platform::WaitForSecondsRealtime{0.6f};
            if (shot == Shot::ResultLine) {
                if (auto* popup = own.FindFirstObjectOfType<UI::PopupGamePause>())
                    popup->OnBtnResumeClicked();
                co_await Platform::WaitForSecondsRealtime{0.6f};
            }
            break;
        }
        case Shot::Thinking: {
            // Red is the computer at level 5 (two-second searches): its first search is under way.
            co_await StartAgainstTheComputerFrom(CChess::Core::PieceColor::Black, 5, "");
            co_await Platform::WaitForSecondsRealtime{1.2f};
            break;
        }
        case Shot::Selection:
            co_await PlayAsRed(1, "");
            Touch("h2");
            co_await Platform::WaitForSecondsRealtime{0.3f};
            break;
        case Shot::LastMove: {
            co_await PlayAsRed(1, "");
            Touch("h2");
            Touch("e2");
            auto state = scene.game.gameState;
            auto engine = scene.game.engine;
            // Black's answer, then Red selects another piece: both moves' marks stay.
            const Platform::WaitUntil answered{[state, engine] {
                return !engine || (state->allowMove && engine->ActiveColor == CChess::Core::PieceColor::Red);
            }};
            co_await answered;
            co_await Platform::WaitForSecondsRealtime{0.2f};
            // A Red piece that Black's random answer did not take.
            for (const char* square : {"h0", "g3", "i3", "c3"}) {
                auto* piece = scene.game.board->GetPiece(scene.game.board->GetBoardPos(square));
                if (piece != nullptr && piece->Color() == CChess::Core::PieceColor::Red) {
                    Touch(square);
                    break;
                }
            }
            co_await Platform::WaitForSecondsRealtime{0.3f};
            break;
        }
        case Shot::Check:
            // Black answers with two-second searches: the check and the thinking cue are both in view.
            co_await PlayAsRed(5, CHECK_IN_ONE);
            Touch("a0");
            Touch("a9");
            co_await Platform::WaitForSecondsRealtime{1.0f};
            break;
        case Shot::Black: {
            // Red is the computer at level 1; Black, the player, has moved and selects a cannon.
            co_await StartAgainstTheComputerFrom(CChess::Core::PieceColor::Black, 1, "");
            auto state = scene.game.gameState;
            auto engine = scene.game.engine;
            const Platform::WaitUntil blackToMove{[state, engine] {
                return !engine ||
                       (state->allowMove && engine->ActiveColor == CChess::Core::PieceColor::Black);
            }};
            co_await blackToMove;
            TouchAs("h7", CChess::Core::PieceColor::Black);
            TouchAs("e7", CChess::Core::PieceColor::Black);
            co_await blackToMove;
            co_await Platform::WaitForSecondsRealtime{0.3f};
            TouchAs("b7", CChess::Core::PieceColor::Black);
            co_await Platform::WaitForSecondsRealtime{0.3f};
            break;
        }
        case Shot::Leave:
            co_await PlayGame(false);
            co_await Platform::WaitForSecondsRealtime{3.0f};
            scene.gameUI->OnBtnPauseClicked();
            co_await Platform::WaitForSecondsRealtime{0.6f};
            if (auto* popup = own.FindFirstObjectOfType<UI::PopupGamePause>()) popup->OnBtnHomeClicked();
            co_await Platform::WaitForSecondsRealtime{0.6f};
            break;
        case Shot::Quit:
            if (auto* back = own.FindFirstObjectOfType<BackButtonHandler>()) back->AskQuit();
            co_await Platform::WaitForSecondsRealtime{0.6f};
            break;
    }
}

void ScreenshotDirector::TouchAs(const std::string& square, CChess::Core::PieceColor side) {
    auto& board = *scene.game.board;
    const Platform::Vector3 at = board.WorldPosition(board.GetBoardPos(square));
    board.HandlePlayerTouch({at.x, at.y}, side);
}

}  // namespace App::Scenes
