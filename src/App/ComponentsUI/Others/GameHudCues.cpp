#include "App/ComponentsUI/Others/GameHudCues.h"

#include <cctype>
#include <string_view>

#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/Data/LocalizedTerms.h"
#include "App/Data/ScreenEnum.h"
#include "App/Scene/UiArt.h"
#include "App/Scene/UiBuild.h"
#include "App/Scene/UiPalette.h"
#include "App/Utils/Tools.h"
#include "CChess/Core/Data/MoveValidateEnum.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Graphics/BoxCollider2D.h"
#include "Platform/Graphics/Physics2D.h"
#include "Platform/Input/Input.h"
#include "Platform/Runtime/Time.h"
#include "Platform/UI/Button.h"

namespace App::UI {

using CChess::Core::BoardPos;
using CChess::Core::EnumUtils;
using CChess::Core::PieceColor;
using CChess::Core::PlayerType;
using Data::LocalizedTerms;
using EndReason = Managers::GameManager::EndReason;
using Platform::Color;
using Platform::Vector2;
using Scenes::UiBuild;
using Scenes::UiPalette;

namespace {

constexpr Vector2 CLOCK_SIZE{330, 120};
constexpr Vector2 RING_SIZE{342, 134};
constexpr float LABEL_BAND = 40.0f;
constexpr int LABEL_SIZE_OVER_CLOCK = 32;
constexpr int LABEL_SIZE_ALONE = 40;
constexpr int TIME_SIZE_UNDER_LABEL = 58;
constexpr int STATUS_SIZE = 42;
constexpr float STATUS_HEIGHT = 64.0f;
constexpr Color FACE{0.10f, 0.06f, 0.03f, 0.78f};
constexpr Color LABEL_WAITING{0.96f, 0.91f, 0.80f, 0.85f};

std::size_t Index(PieceColor color) {
    return color == PieceColor::Black ? 1 : 0;
}

std::string Tr(const char* term) {
    return LocalizedTerms::Text(term);
}

// The term for a piece's name by its letter (upper case for Red, as the rules write it).
const char* PieceNameTerm(char letter) {
    constexpr std::string_view LETTERS = "rnbakcp";
    const bool red = std::isupper(static_cast<unsigned char>(letter)) != 0;
    const std::size_t kind =
        LETTERS.find(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
    if (kind == std::string_view::npos) {
        return nullptr;
    }
    return (red ? LocalizedTerms::hud_piece_red : LocalizedTerms::hud_piece_black)[kind];
}

// Whether either side still has a piece that can give mate (a rook, horse, cannon or soldier).
bool AnyAttacker(const CChess::Core::Board& board) {
    for (std::int32_t row = 0; row < CChess::Core::Board::BOARD_ROW_COUNT; ++row) {
        for (std::int32_t column = 0; column < CChess::Core::Board::BOARD_COLUMN_COUNT; ++column) {
            const auto piece = board.GetPiece(column, row);
            if (!piece) {
                continue;
            }
            const char letter =
                static_cast<char>(std::tolower(static_cast<unsigned char>(piece->Letter().front())));
            if (letter == 'r' || letter == 'n' || letter == 'c' || letter == 'p') {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void GameHudCues::BuildViews(const Scenes::UiArt& art) {
    for (const PieceColor color : {PieceColor::Red, PieceColor::Black}) {
        Components::TimeCounter* clock = Clocks[Index(color)].Get();
        Platform::Transform* rowTransform = clock != nullptr ? clock->transform().parent() : nullptr;
        if (rowTransform == nullptr) {
            continue;
        }
        Platform::GameObject& row = rowTransform->gameObject();
        Plate& plate = Plates[Index(color)];
        auto& ring = UiBuild::Node(row, "TurnRing");
        ring.SetSizeDelta(RING_SIZE);
        plate.ring = UiBuild::Image(ring.gameObject(), art.Pill(RING_SIZE, RING_SIZE.y / 2), UiPalette::Gold);
        auto& face = UiBuild::Node(row, "TurnPlate");
        face.SetSizeDelta(CLOCK_SIZE);
        plate.face = UiBuild::Image(face.gameObject(), art.Pill(CLOCK_SIZE, 36), FACE);
        // Behind the clock: the ring shows round it, the face only where the clock is hidden.
        face.transform().SetAsFirstSibling();
        ring.transform().SetAsFirstSibling();
        auto& labelRoot = UiBuild::Node(row, "TurnLabel");
        labelRoot.SetSizeDelta(CLOCK_SIZE);
        plate.labelRoot = labelRoot;
        auto& labelRect = UiBuild::Node(labelRoot.gameObject(), "Label");
        plate.label = UiBuild::Text(labelRect.gameObject(), "", LABEL_SIZE_OVER_CLOCK, UiPalette::Cream);
        plate.label->raycastTarget = false;
        // The time moves down under the label.
        if (clock->txtTime) {
            if (auto* timeRect = clock->txtTime->GetComponent<Platform::UI::RectTransform>()) {
                timeRect->Stretch({0, 0}, {0, LABEL_BAND - 6});
            }
            clock->txtTime->fontSize = TIME_SIZE_UNDER_LABEL;
        }
    }
    Components::TimeCounter* black = Clocks[1].Get();
    Platform::Transform* topRow = black != nullptr ? black->transform().parent() : nullptr;
    if (topRow != nullptr) {
        auto& status = UiBuild::Node(topRow->gameObject(), "StatusLine");
        // Pivoted at its middle: turned half a turn for Black's player, it stays where it is.
        status.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 14 + STATUS_HEIGHT / 2}, {0, STATUS_HEIGHT});
        txtStatus = UiBuild::Text(status.gameObject(), "", STATUS_SIZE, UiPalette::Cream);
        txtStatus->raycastTarget = false;
    }
}

void GameHudCues::Start() {
    if (Board) {
        Board->OnMoveRefused.AddListener(
            *this, [this](const CChess::Core::MoveValidation& verdict, BoardPos from, BoardPos /*to*/) {
                OnMoveRefused(verdict, from);
            });
        Board->OnWaitingSideTouched.AddListener(*this, [this](PieceColor toMove) { TellWhoseTurn(toMove); });
    }
    if (GameUI) {
        GameUI->OnPausePopupCreated.AddListener(*this, [this](PopupGamePause& popup, bool gameEnd) {
            if (gameEnd) FillEndPopup(popup);
        });
    }
    if (Game) {
        // A new game or a take-back leaves nothing to explain about the moves before it.
        Game->OnGameMovesChanged.AddListener(*this, [this] {
            if (Game && Game->GameMoves().empty()) messageSeconds = 0.0f;
        });
    }
    Refresh();
}

void GameHudCues::Update() {
    if (messageSeconds > 0.0f) {
        messageSeconds -= Platform::Time::UnscaledDeltaTime();
    }
    WatchTapsDuringComputerTurn();
    Refresh();
}

bool GameHudCues::IsGameRunning() const {
    return GameState && Game && Engine && !GameState->isGameEnd && Game->IsTurnLoopRunning();
}

bool GameHudCues::IsComputerThinking() const {
    return IsGameRunning() && GameState->GetPlayerType(Engine->ActiveColor) == PlayerType::Computer &&
           !(Board && Board->IsMoving());
}

bool GameHudCues::IsOnlyHuman(PieceColor color) const {
    return GameState && GameState->GetPlayerType(color) == PlayerType::Human &&
           GameState->GetPlayerType(EnumUtils::Opponent(color)) == PlayerType::Computer;
}

std::string GameHudCues::SideName(PieceColor color) const {
    return color == PieceColor::Black ? LocalizedTerms::SettingTeamTypeBlack()
                                      : LocalizedTerms::SettingTeamTypeRed();
}

std::string GameHudCues::ComputerName(PieceColor color) const {
    const std::int32_t level = GameState ? GameState->ColorStrength(color) : 0;
    // Two computer seats would read alike (the same level, too): each says its colour.
    const bool twoComputers =
        GameState && GameState->GetPlayerType(EnumUtils::Opponent(color)) == PlayerType::Computer;
    return twoComputers ? ComputerNameWithSide(color)
                        : LocalizedTerms::Filled(LocalizedTerms::hud_computer, {std::to_string(level)});
}

std::string GameHudCues::ComputerNameWithSide(PieceColor color) const {
    const std::int32_t level = GameState ? GameState->ColorStrength(color) : 0;
    return LocalizedTerms::Filled(LocalizedTerms::hud_computer_side,
                                  {std::to_string(level), SideName(color)});
}

std::string GameHudCues::SideLabel(PieceColor color) const {
    if (!GameState) {
        return SideName(color);
    }
    if (GameState->GetPlayerType(color) == PlayerType::Computer) {
        return ComputerName(color);
    }
    return IsOnlyHuman(color) ? Tr(LocalizedTerms::hud_you) : SideName(color);
}

bool GameHudCues::IsMarkedToMove(PieceColor color) const {
    return IsGameRunning() && Engine->ActiveColor == color;
}

std::string GameHudCues::ResultLine() const {
    if (!Game || !GameState || !GameState->isGameEnd) {
        return {};
    }
    const std::string& result = Game->GameResult();
    const EndReason reason = Game->GameEndReason();
    if (result == "1/2-1/2" || reason == EndReason::DrawByRepetition || reason == EndReason::DrawByRule) {
        if (reason == EndReason::DrawByRepetition) return Tr(LocalizedTerms::result_line_draw_repetition);
        if (reason == EndReason::DrawByRule) {
            const bool material = Board && Board->Board && !AnyAttacker(*Board->Board);
            return Tr(material ? LocalizedTerms::result_line_draw_material
                               : LocalizedTerms::result_line_draw_moves);
        }
        return Tr(LocalizedTerms::result_draw);
    }
    if (result != "1-0" && result != "0-1") {
        return {};
    }
    const PieceColor winner = result == "1-0" ? PieceColor::Red : PieceColor::Black;
    const PieceColor loser = EnumUtils::Opponent(winner);
    const bool youWon = IsOnlyHuman(winner);
    const bool youLost = IsOnlyHuman(loser);
    const auto line = [&](const char* sideTerm, const char* wonTerm, const char* lostTerm, PieceColor named) {
        if (youWon && wonTerm != nullptr) return Tr(wonTerm);
        if (youLost && lostTerm != nullptr) return Tr(lostTerm);
        // Against the computer the other side is the computer by its name; else the colour's.
        const bool computerNamed = IsOnlyHuman(EnumUtils::Opponent(named));
        return LocalizedTerms::Filled(sideTerm, {computerNamed ? ComputerName(named) : SideName(named)});
    };
    switch (reason) {
        case EndReason::Checkmate:
            return line(LocalizedTerms::result_line_checkmate, LocalizedTerms::result_line_you_won_checkmate,
                        LocalizedTerms::result_line_you_lost_checkmate, winner);
        case EndReason::Stalemate:
            return line(LocalizedTerms::result_line_stalemate, LocalizedTerms::result_line_you_won_stalemate,
                        LocalizedTerms::result_line_you_lost_stalemate, winner);
        case EndReason::TimeOut:
            return line(LocalizedTerms::result_line_time, LocalizedTerms::result_line_you_won_time,
                        LocalizedTerms::result_line_you_lost_time, winner);
        case EndReason::PerpetualLoss: {
            // The loser's repeating move is the one on the board: it checks or it chases.
            const bool check = Board && Board->Board && Board->Board->IsKingChecked(winner);
            return check ? line(LocalizedTerms::result_line_perpetual_check, nullptr,
                                LocalizedTerms::result_line_you_lost_perpetual_check, loser)
                         : line(LocalizedTerms::result_line_perpetual_chase, nullptr,
                                LocalizedTerms::result_line_you_lost_perpetual_chase, loser);
        }
        case EndReason::PerpetualWin:
            return line(LocalizedTerms::result_line_perpetual, nullptr,
                        LocalizedTerms::result_line_you_lost_perpetual, loser);
        case EndReason::None:
        case EndReason::DrawByRepetition:
        case EndReason::DrawByRule:
        case EndReason::Disagreement:
            break;
    }
    return Tr(winner == PieceColor::Red ? LocalizedTerms::result_red_wins
                                        : LocalizedTerms::result_black_wins);
}

std::string GameHudCues::StatusText() const {
    if (messageSeconds > 0.0f && !message.empty()) {
        return message;
    }
    if (GameState && GameState->isGameEnd) {
        return ResultLine();
    }
    if (!IsGameRunning()) {
        return {};
    }
    const PieceColor toMove = Engine->ActiveColor;
    // The line sits above the board, over Black's row (Red's on a turned board): a computer thinking
    // for the other side says which, or the line would read as the row's side thinking.
    const PieceColor rowSide = Board && Board->IsTurned() ? PieceColor::Red : PieceColor::Black;
    const std::string thinker = toMove != rowSide ? ComputerNameWithSide(toMove) : ComputerName(toMove);
    std::string thinking = IsComputerThinking()
                               ? LocalizedTerms::Filled(LocalizedTerms::hud_thinking, {thinker})
                               : std::string();
    // A restarted game is opened by Black: a player whose Red pieces do not answer learns why.
    const bool blackOpens = Game->GameMoves().empty() && toMove == PieceColor::Black &&
                            GameState->startColor == PieceColor::Black;
    if (blackOpens) {
        const std::string first = Tr(LocalizedTerms::hud_black_first);
        return thinking.empty() ? first : first + "  ·  " + thinking;
    }
    return thinking;
}

GameHudCues::State GameHudCues::CurrentState() const {
    State state;
    state.message = messageSeconds > 0.0f ? messageCount : 0;
    state.gameEnd = GameState && GameState->isGameEnd;
    state.running = IsGameRunning();
    state.toMove = Engine ? Engine->ActiveColor : PieceColor::Red;
    state.thinking = IsComputerThinking();
    state.opening = state.running && Game->GameMoves().empty() && state.toMove == PieceColor::Black &&
                    GameState->startColor == PieceColor::Black;
    for (const PieceColor color : {PieceColor::Red, PieceColor::Black}) {
        const std::size_t index = Index(color);
        if (GameState) {
            state.seats[index] = GameState->GetPlayerType(color);
            state.levels[index] = GameState->ColorStrength(color);
        }
        state.clockShown[index] = Clocks[index] && Clocks[index]->gameObject().activeSelf();
    }
    return state;
}

void GameHudCues::Refresh() {
    // Black's clock is turned half a turn for the far player in two-human games; its plate follows.
    for (std::size_t index = 0; index < Plates.size(); ++index) {
        const Plate& plate = Plates[index];
        if (!Clocks[index]) continue;
        const Platform::Vector3 scale = Clocks[index]->transform().localScale();
        for (Platform::Transform* part : {plate.ring ? &plate.ring->transform() : nullptr,
                                          plate.face ? &plate.face->transform() : nullptr,
                                          plate.labelRoot ? &plate.labelRoot->transform() : nullptr}) {
            if (part != nullptr && part->localScale() != scale) part->SetLocalScale(scale);
        }
    }
    const State now = CurrentState();
    if (shownOnce && now == shown) {
        return;
    }
    shownOnce = true;
    shown = now;
    Show(now);
}

void GameHudCues::Show(const State& state) {
    if (txtStatus) {
        txtStatus->SetText(StatusText());
        // The result stands out from the passing cues.
        txtStatus->color = state.gameEnd && state.message == 0 ? UiPalette::Gold : UiPalette::Cream;
        // Between two players across the board, what is said to Black's player faces Black, as
        // Black's pieces and clock do; the result is for both and stays upright.
        const bool forBlack = state.running && !state.gameEnd && state.toMove == PieceColor::Black &&
                              GameState && GameState->IsTwoHuman();
        const float sign = forBlack ? -1.0f : 1.0f;
        Platform::Transform& line = txtStatus->transform();
        const Platform::Vector3 scale = line.localScale();
        if (scale.x != sign) line.SetLocalScale({sign, sign, scale.z});
    }
    for (const PieceColor color : {PieceColor::Red, PieceColor::Black}) {
        const std::size_t index = Index(color);
        const Plate& plate = Plates[index];
        const bool marked = state.running && state.toMove == color;
        if (plate.ring) plate.ring->gameObject().SetActive(marked);
        if (plate.face) plate.face->gameObject().SetActive(!state.clockShown[index]);
        if (!plate.label) continue;
        plate.label->SetText(SideLabel(color));
        plate.label->color = marked ? UiPalette::Gold : LABEL_WAITING;
        auto* rect = plate.label->GetComponent<Platform::UI::RectTransform>();
        if (state.clockShown[index]) {
            // A band along the top of the clock, over its time.
            plate.label->fontSize = LABEL_SIZE_OVER_CLOCK;
            if (rect) rect->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0, -2}, {-40, LABEL_BAND});
        } else {
            plate.label->fontSize = LABEL_SIZE_ALONE;
            if (rect) rect->Stretch({20, 0}, {20, 0});
        }
    }
}

void GameHudCues::ShowMessage(std::string text) {
    message = std::move(text);
    messageSeconds = MESSAGE_SECONDS;
    ++messageCount;
    Refresh();
}

void GameHudCues::OnMoveRefused(const CChess::Core::MoveValidation& verdict, BoardPos from) {
    if (!Board || !Board->Board || !GameState || !from.HasMean()) {
        return;
    }
    const auto piece = Board->Board->GetPiece(from.column, from.row);
    // The computer's moves are not refused in play; a refusal there ends the game with its own line.
    if (!piece || GameState->GetPlayerType(piece->Color()) != PlayerType::Human) {
        return;
    }
    if (verdict.MoveValidate == CChess::Core::MoveValidateEnum::SuicideMove) {
        // The only attack a General makes is facing the other: then the threat is that General.
        const auto otherGeneral = Board->Board->GetKingSquare(EnumUtils::Opponent(piece->Color()));
        const BoardPos threat{verdict.threatPosition.first, verdict.threatPosition.second};
        const bool facing = otherGeneral && Board->GetBoardPos(*otherGeneral) == threat;
        ShowMessage(Tr(facing ? LocalizedTerms::hud_refused_face : LocalizedTerms::hud_refused_check));
        return;
    }
    const char* name = PieceNameTerm(piece->Letter().front());
    ShowMessage(LocalizedTerms::Filled(LocalizedTerms::hud_refused_piece, {name != nullptr ? Tr(name) : ""}));
}

void GameHudCues::TellWhoseTurn(PieceColor toMove) {
    ShowMessage(LocalizedTerms::Filled(LocalizedTerms::hud_to_move, {SideName(toMove)}));
}

void GameHudCues::WatchTapsDuringComputerTurn() {
    if (!Platform::Input::PointerWentDown() || !IsGameRunning() || !Camera || !Board || !Board->Board ||
        GameState->GetPlayerType(Engine->ActiveColor) != PlayerType::Computer) {
        return;
    }
    if ((AppState && AppState->CurrentScreen != Data::ScreenEnum::Game) ||
        Utils::Tools::IsPointerOverUIObject()) {
        return;
    }
    const Platform::Vector2 screen = Platform::Input::PointerPosition();
    const Platform::Vector3 world = Camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    Platform::BoxCollider2D* hit = Platform::Physics2D::OverlapPoint(scene(), {world.x, world.y});
    if (hit == nullptr || &hit->gameObject() != &Board->gameObject()) {
        return;
    }
    const BoardPos point = Board->GetBoardPos(Platform::Vector2{world.x, world.y});
    Components::PieceBehavior* piece = point.HasMean() ? Board->GetPiece(point) : nullptr;
    if (piece != nullptr && piece->Color() != Engine->ActiveColor) {
        TellWhoseTurn(Engine->ActiveColor);
    }
}

void GameHudCues::FillEndPopup(PopupGamePause& popup) {
    if (popup.txtResult) {
        popup.txtResult->SetText(ResultLine());
    }
    if (!popup.btnSave) {
        return;
    }
    if (!saveGame) {
        popup.btnSave->SetActive(false);
        return;
    }
    if (isGameSaved && isGameSaved()) {
        MarkSaved(popup);
        return;
    }
    // A game that ended before its first move (a clock run out) has nothing to save.
    if (!Game || Game->GameMoves().empty()) {
        if (auto* button = popup.btnSave->GetComponent<Platform::UI::Button>()) button->interactable = false;
        return;
    }
    Platform::Handle<PopupGamePause> handle = popup;
    Platform::Handle<GameHudCues> self = *this;
    popup.OnSave.AddListener(popup, [self, handle] {
        if (self && handle && self->saveGame && self->saveGame()) MarkSaved(*handle);
    });
}

void GameHudCues::MarkSaved(PopupGamePause& popup) {
    if (!popup.btnSave) {
        return;
    }
    if (auto* button = popup.btnSave->GetComponent<Platform::UI::Button>()) {
        button->interactable = false;
    }
    if (Platform::Transform* caption = popup.btnSave->transform().Find("Label")) {
        if (auto* text = caption->gameObject().GetComponent<Platform::UI::Text>()) {
            text->SetText(Tr(LocalizedTerms::label_saved));
        }
    }
}

}  // namespace App::UI
