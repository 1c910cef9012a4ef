#include "App/Utils/GameBoardBuilder.h"

#include <string>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Graphics/BoxCollider2D.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace App::Utils {

namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Scene;
using Platform::Vector2;

constexpr int SORTING_ORDER_BOARD = 0;
constexpr int SORTING_ORDER_MARKER = 6;
constexpr const char* PIECE_NAMES[] = {"Rook",    "Horse",  "Elephant", "Advisor",
                                       "General", "Cannon", "Soldier"};

Platform::Camera& BuildCamera(Scene& scene) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = object.AddComponent<Platform::Camera>();
    camera.orthographicSize = GameBoardBuilder::CAMERA_SIZE;
    camera.backgroundColor = Color::FromBytes(58, 36, 22);
    return camera;
}

Platform::TemplateObject PieceTemplate(const std::shared_ptr<Platform::Sprite>& sprite,
                                       CChess::Core::PieceColor color, int kind) {
    const std::string name =
        std::string(color == CChess::Core::PieceColor::Black ? "Black" : "Red") + PIECE_NAMES[kind];
    return {name, [sprite, color](GameObject& piece) {
                auto& renderer = piece.AddComponent<Platform::SpriteRenderer>();
                renderer.sprite = sprite;
                renderer.sortingOrder = Components::PieceBehavior::SORTING_ORDER_PIECE_DEFAULT;
                piece.AddComponent<Components::PieceBehavior>().color = color;
            }};
}

Components::PieceMarker& BuildMarker(Scene& scene, const char* name,
                                     const std::shared_ptr<Platform::Sprite>& sprite) {
    GameObject& object = scene.CreateObject(name);
    auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = SORTING_ORDER_MARKER;
    auto& marker = object.AddComponent<Components::PieceMarker>();
    marker.SpriteRenderer = renderer;
    return marker;
}

Platform::SpriteRenderer& MarkSprite(GameObject& parent, const char* name,
                                     const std::shared_ptr<Platform::Sprite>& sprite, int sortingOrder) {
    GameObject& object = parent.scene().CreateObject(name, parent);
    auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = sortingOrder;
    object.SetActive(false);
    return renderer;
}

Components::BoardMarks& BuildMarks(Scene& scene, const Art::GameArt& art, Components::BoardBehavior& board) {
    using Components::BoardMarks;
    GameObject& object = scene.CreateObject("BoardMarks");
    auto& marks = object.AddComponent<BoardMarks>();
    marks.Board = board;
    marks.dotSprite = art.targetDot;
    marks.ringSprite = art.captureRing;
    for (auto& target : marks.targetMarks) {
        target = MarkSprite(object, "TargetMark", art.targetDot, BoardMarks::SORTING_ORDER_DOT);
    }
    marks.lastFromMark =
        MarkSprite(object, "LastMoveFrom", art.lastMoveFrom, BoardMarks::SORTING_ORDER_UNDER_PIECE);
    marks.lastToMark =
        MarkSprite(object, "LastMoveTo", art.lastMoveTo, BoardMarks::SORTING_ORDER_UNDER_PIECE);
    marks.checkMark = MarkSprite(object, "CheckMark", art.checkGlow, BoardMarks::SORTING_ORDER_UNDER_PIECE);
    return marks;
}

Components::BoardBehavior& BuildBoard(Scene& scene, const Art::GameArt& art, GameBoardScene& built) {
    GameObject& object = scene.CreateObject("Board");
    auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
    renderer.sprite = art.board;
    renderer.sortingOrder = SORTING_ORDER_BOARD;
    auto& collider = object.AddComponent<Platform::BoxCollider2D>();
    collider.size = {art.board->WorldWidth(), art.board->WorldHeight()};
    auto& audio = object.AddComponent<Platform::AudioSource>();
    auto& board = object.AddComponent<Components::BoardBehavior>();
    // The grid's centre: the middle of the first and the last point.
    const Vector2 origin = board.BoardPos0Origin;
    object.transform().SetPosition(
        {origin.x + board.SquareSize.x * 4.0f, origin.y + board.SquareSize.y * 4.5f, 0.0f});
    board.SoundData = art.sounds;
    board.AudioSource = audio;
    board.pieceParent = scene.CreateObject("Pieces");
    for (int kind = 0; kind < 7; ++kind) {
        board.prefabRedPieces[static_cast<std::size_t>(kind)] =
            PieceTemplate(art.pieces[0][static_cast<std::size_t>(kind)], CChess::Core::PieceColor::Red, kind);
        board.prefabBlackPieces[static_cast<std::size_t>(kind)] = PieceTemplate(
            art.pieces[1][static_cast<std::size_t>(kind)], CChess::Core::PieceColor::Black, kind);
    }
    built.pieceMarker = BuildMarker(scene, "PieceMarker", art.selectionMarker);
    built.threatMarker = BuildMarker(scene, "ThreatMarker", art.threatMarker);
    board.pieceMarker = built.pieceMarker;
    board.threatMarker = built.threatMarker;
    built.marks = BuildMarks(scene, art, board);
    return board;
}

Components::TimeCounter& BuildClock(Scene& scene, GameObject& canvas, const char* name, float anchorY,
                                    float y, const Art::GameArt& art) {
    GameObject& object = scene.CreateObject(name, canvas);
    auto& rect = object.AddComponent<Platform::UI::RectTransform>();
    rect.SetAnchorMin({0.5f, anchorY});
    rect.SetAnchorMax({0.5f, anchorY});
    rect.SetAnchoredPosition({0.0f, y});
    rect.SetSizeDelta({330.0f, 120.0f});
    auto& panel = object.AddComponent<Platform::UI::Image>();
    panel.color = Color{0.10f, 0.06f, 0.03f, 0.72f};
    panel.raycastTarget = false;
    auto& tick = object.AddComponent<Platform::AudioSource>();
    tick.clip = art.clockTick;
    auto& clock = object.AddComponent<Components::TimeCounter>();
    GameObject& textObject = scene.CreateObject("Time", object);
    textObject.AddComponent<Platform::UI::RectTransform>().Stretch();
    auto& text = textObject.AddComponent<Platform::UI::Text>();
    text.fontSize = 72;
    text.color = Color::FromBytes(250, 232, 196);
    text.alignment = Platform::UI::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    clock.txtTime = text;
    clock.AudioSource = tick;
    return clock;
}

}  // namespace

GameBoardScene GameBoardBuilder::Build(Scene& scene, const Options& options) {
    GameBoardScene built;
    auto scope = scene.BeginBuild();
    Platform::Camera& camera = BuildCamera(scene);
    built.camera = camera;
    built.art = options.art ? options.art
                            : std::make_shared<Art::GameArt>(Art::GameArt::Build(camera.PixelsPerUnit()));
    built.gameState = options.gameState ? options.gameState : std::make_shared<Data::GameState>();
    built.appState = options.appState ? options.appState : std::make_shared<Data::AppState>();
    if (options.addEventSystem) {
        scene.CreateObject("EventSystem").AddComponent<Platform::UI::EventSystem>();
    }
    Components::BoardBehavior& board = BuildBoard(scene, *built.art, built);
    built.board = board;
    board.isComputerSide = [state = built.gameState](CChess::Core::PieceColor color) {
        return state->GetPlayerType(color) == CChess::Core::PlayerType::Computer;
    };
    // A child of the board: hidden with it on the settings screen.
    auto& labels =
        scene.CreateObject("EdgeLabels", &board.transform()).AddComponent<Components::BoardEdgeLabels>();
    labels.Board = board;
    labels.pixelsPerUnit = built.art->board->PixelsPerUnit();
    labels.sortingOrder = SORTING_ORDER_BOARD + 1;
    built.edgeLabels = labels;

    GameObject& canvasObject = scene.CreateObject("GameCanvas");
    auto& canvas = canvasObject.AddComponent<Platform::UI::Canvas>();
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.matchWidthOrHeight = 0.5f;
    canvasObject.AddComponent<Platform::UI::RectTransform>();
    built.canvas = canvas;
    built.clocks[0] = BuildClock(scene, canvasObject, "RedClock", 0.0f, 150.0f, *built.art);
    built.clocks[1] = BuildClock(scene, canvasObject, "BlackClock", 1.0f, -150.0f, *built.art);

    GameObject& engineObject = scene.CreateObject("ChessEngine");
    CChess::Engine::IChessEngineBehavior& engine =
        options.addEngine ? options.addEngine(engineObject)
                          : engineObject.AddComponent<CChess::Engine::ChessEngineBehavior>();
    built.chessEngine = engine;
    built.engine = built.chessEngine.As<CChess::Engine::ChessEngineBehavior>();

    GameObject& managerObject = scene.CreateObject("GameManager");
    auto& audio = managerObject.AddComponent<Platform::AudioSource>();
    auto& manager = managerObject.AddComponent<Managers::GameManager>();
    manager.AppState = built.appState;
    manager.GameState = built.gameState;
    manager.SoundData = built.art->sounds;
    manager.ChessEngine = engine;
    manager.BoardBehavior = board;
    manager.TimeCounters = {built.clocks[0], built.clocks[1]};
    manager.AudioSource = audio;
    built.gameManager = manager;
    // The game knows every move; the board only the last of each side, none after a take-back.
    Platform::Handle<Managers::GameManager> game = manager;
    manager.OnGameMovesChanged.AddListener(board, [game, &board] {
        if (game) board.ShowLastMove(game->GameMoves().empty() ? std::string() : game->GameMoves().back());
    });
    return built;
}

}  // namespace App::Utils
