#include "App/Art/GameArt.h"

#include "App/Art/BoardArt.h"
#include "App/Art/GameSounds.h"
#include "App/Art/MarkerArt.h"
#include "App/Art/PieceArt.h"

namespace App::Art {

GameArt GameArt::Build(float pixelsPerUnit) {
    GameArt art;
    art.board = BoardArt::Build(pixelsPerUnit);
    for (int color = 0; color < 2; ++color) {
        for (int kind = 0; kind < 7; ++kind) {
            art.pieces[static_cast<std::size_t>(color)][static_cast<std::size_t>(kind)] =
                PieceArt::Build(static_cast<CChess::Core::PieceColor>(color), kind, pixelsPerUnit);
        }
    }
    art.selectionMarker = MarkerArt::Selection(pixelsPerUnit);
    art.threatMarker = MarkerArt::Threat(pixelsPerUnit);
    art.hintSourceMarker = MarkerArt::HintSource(pixelsPerUnit);
    art.hintTargetMarker = MarkerArt::HintTarget(pixelsPerUnit);
    art.targetDot = MarkerArt::TargetDot(pixelsPerUnit);
    art.captureRing = MarkerArt::CaptureRing(pixelsPerUnit);
    art.lastMoveFrom = MarkerArt::LastMoveFrom(pixelsPerUnit);
    art.lastMoveTo = MarkerArt::LastMoveTo(pixelsPerUnit);
    art.checkGlow = MarkerArt::CheckGlow(pixelsPerUnit);
    art.sounds = GameSounds::BuildSoundData();
    art.clockTick = GameSounds::ClockTick();
    return art;
}

}  // namespace App::Art
