#include "App/Records/GameScreenAids.h"

#include <cmath>

#include <fmt/format.h>

#include "App/ComponentsUI/Buttons/ButtonSpriteSwap.h"
#include "App/ComponentsUI/Others/LoadingDelayCover.h"
#include "App/Data/LocalizedTerms.h"
#include "App/Data/ScreenEnum.h"
#include "App/Records/GameRecordMaker.h"
#include "App/Records/SavedRecordIndex.h"
#include "App/Scene/BackButtonHandler.h"
#include "App/Scene/OrientationLayout.h"
#include "App/Scene/PopupTemplates.h"
#include "App/Scene/ScaleToFit.h"
#include "App/Scene/UiArt.h"
#include "App/Scene/UiBuild.h"
#include "App/Scene/UiPalette.h"
#include "App/Utils/Tools.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Runtime/LocalClock.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Runtime/Time.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace App::Records {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;
using Scenes::UiArt;
using Scenes::UiBuild;

namespace {

constexpr float ROW_BUTTON = 150.0f;
// Narrower than the row's icons, so that the row's 980 units hold pause, Hint, the clock, Save, undo.
constexpr float AID_BUTTON_WIDTH = 140.0f;
// Long enough to read a game's title.
constexpr float NOTICE_SECONDS = 3.0f;
constexpr Vector2 NOTICE_SIZE{980, 110};
constexpr Vector2 RECORDS_BUTTON{480, 130};
constexpr Vector2 PROMPT_CARD{960, 400};
constexpr int LIST_ROWS = 3;
constexpr int MAX_LIST_ROWS = 10;
// The list's text is as large as the row's button labels (a 150-unit button's label is 51).
constexpr int LIST_TEXT_SIZE = 52;
constexpr float LIST_ROW_HEIGHT = 64.0f;
constexpr float LIST_PADDING = 8.0f;
constexpr Vector2 NOTATION_BUTTON{190, 76};

float ListHeight(int rows) {
    return static_cast<float>(rows) * LIST_ROW_HEIGHT + 2 * LIST_PADDING;
}
constexpr Color IVORY{0.96f, 0.91f, 0.80f, 1.0f};

std::string Tr(const char* term) {
    return Data::LocalizedTerms::Text(term);
}

// The switch's own caption: the notation the list shows now.
std::string NotationName(CChess::Core::NotationStyle style) {
    using CChess::Core::NotationStyle;
    using Data::LocalizedTerms;
    switch (style) {
        case NotationStyle::Chinese:
            return Tr(LocalizedTerms::label_notation_chinese);
        case NotationStyle::ChineseTraditional:
            return Tr(LocalizedTerms::label_notation_traditional);
        case NotationStyle::Wxf:
            return "WXF";
        case NotationStyle::Coordinate:
            break;
    }
    return Tr(LocalizedTerms::label_notation_coordinates);
}

std::string ClockText(std::int32_t seconds) {
    return Utils::Tools::FormatMinutesSecond(seconds);
}

}  // namespace

GameScreenAids& GameScreenAids::AddTo(Platform::Runtime& runtime, const Scenes::AppSceneHandles& app) {
    Platform::Scene& scene = runtime.Scene();
    auto& aids = scene.CreateObject("GameScreenAids").AddComponent<GameScreenAids>();
    aids.App = app;
    const UiArt& art = *app.art;
    const auto& game = app.game;

    if (!runtime.DataFolder().empty()) {
        // The kept game (after every move) and the saved records are written off the frame loop, by
        // one writer: a pause of the app or a quit waits for both.
        const auto writer = std::make_shared<FileWriteQueue>();
        aids.Store = std::make_shared<ResumeStore>(ResumeStore::InDataFolder(runtime.DataFolder()),
                                                   runtime.SharedSystem(), writer);
        aids.Records = std::make_shared<GameRecordFolder>(
            GameRecordFolder::InDataFolder(runtime.DataFolder()), runtime.SharedSystem(), writer);
        aids.mainThread = runtime.MainThread();
    }
    auto& recorder = scene.CreateObject("ResumeRecorder").AddComponent<ResumeRecorder>();
    recorder.Game = game.gameManager;
    recorder.GameState = game.gameState;
    recorder.TimeCounters = game.clocks;
    recorder.Store = aids.Store;
    aids.Recorder = recorder;
    aids.Hint = Components::HintController::AddTo(scene, game.gameManager, game.gameState, game.chessEngine,
                                                  game.board, game.art ? game.art->hintSourceMarker : nullptr,
                                                  game.art ? game.art->hintTargetMarker : nullptr);

    // The control row (pause, Red's clock, undo) is placed under the board by the game screen's
    // layout; everything here hangs from it and follows it on every screen shape.
    GameObject& controlRow = app.btnUndo->transform().parent()->gameObject();
    auto& controls = UiBuild::Fill(controlRow, "AidControls");
    aids.GameControls = controls.gameObject();
    // Each button's pivot is its outer edge: Hint starts just right of pause, Save ends just left of
    // undo, and both leave a gap to Red's clock in the middle of the row.
    const float inner = 10.0f + ROW_BUTTON + 10.0f;
    const Vector2 aidSize{AID_BUTTON_WIDTH, ROW_BUTTON};
    aids.btnHint = UiBuild::LabelButton(controls.gameObject(), "BtnHint", art, {0.0f, 0.5f}, {inner, 0},
                                        aidSize, Tr(Data::LocalizedTerms::btn_hint));
    aids.btnSave = UiBuild::LabelButton(controls.gameObject(), "BtnSave", art, {1.0f, 0.5f}, {-inner, 0},
                                        aidSize, Tr(Data::LocalizedTerms::btn_save));

    auto& review = UiBuild::Fill(controlRow, "ReviewControls");
    aids.ReviewControls = review.gameObject();
    const std::array<const char*, 5> labels{"|<", "<", ">", ">|", "X"};
    const std::array<const char*, 5> names{"BtnFirst", "BtnBack", "BtnForward", "BtnLast", "BtnCloseReview"};
    std::array<Platform::UI::Button*, 5> reviewButtons{};
    for (std::size_t index = 0; index < labels.size(); ++index) {
        const float x = (static_cast<float>(index) - 2.0f) * 190.0f;
        reviewButtons[index] = &UiBuild::LabelButton(
            review.gameObject(), names[index], art, {0.5f, 0.5f}, {x, 0}, {ROW_BUTTON, ROW_BUTTON},
            labels[index], index == 4 ? UiArt::ButtonStyle::Secondary : UiArt::ButtonStyle::Dark);
    }
    aids.btnFirst = *reviewButtons[0];
    aids.btnBack = *reviewButtons[1];
    aids.btnForward = *reviewButtons[2];
    aids.btnLast = *reviewButtons[3];
    aids.btnCloseReview = *reviewButtons[4];
    review.gameObject().SetActive(false);

    // The move list: under the control row, never over the board; as many rows as the screen has
    // room for below it (at least three), scrolled by a drag, with its notation switch at its corner.
    auto& list = UiBuild::Node(controlRow, "MoveList");
    list.Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0, -16}, {980, ListHeight(LIST_ROWS)});
    aids.MoveListBackground =
        UiBuild::Image(list.gameObject(), art.Pill({980, ListHeight(MAX_LIST_ROWS)}, 28),
                       Color{0.10f, 0.06f, 0.03f, 0.72f}, true);
    auto& listText = UiBuild::Fill(list.gameObject(), "Moves", 14.0f);
    listText.SetOffsetMin({28, LIST_PADDING});
    listText.SetOffsetMax({-(28 + NOTATION_BUTTON.x + 16), -LIST_PADDING});
    auto& label =
        UiBuild::Text(listText.gameObject(), "", LIST_TEXT_SIZE, IVORY, Platform::UI::TextAnchor::UpperLeft);
    auto& scroller = list.gameObject().AddComponent<UI::MoveListScroller>();
    auto& notationButton = UiBuild::LabelButton(list.gameObject(), "BtnNotation", art, {1.0f, 1.0f},
                                                {-14, -14}, NOTATION_BUTTON, "", UiArt::ButtonStyle::Dark);
    auto& notationLabel = UiBuild::Fill(notationButton.gameObject(), "Label", 0.0f);
    aids.txtNotation = UiBuild::Text(notationLabel.gameObject(), "", Scenes::UiPalette::CaptionSize, IVORY);
    aids.btnNotation = notationButton;
    auto& panel = list.gameObject().AddComponent<UI::MoveListPanel>();
    panel.txtMoves = label;
    panel.VisibleRows = LIST_ROWS;
    scroller.Panel = panel;
    aids.MoveList = panel;
    aids.MoveListScroll = scroller;

    // Cream on dark wood at the size of the buttons' labels, over the row's top edge: readable over
    // the board's light wood.
    auto& notice = UiBuild::Node(controlRow, "Notice");
    notice.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {0, 12}, NOTICE_SIZE);
    auto& noticeBackdrop = UiBuild::Fill(notice.gameObject(), "NoticeBackdrop", 0.0f);
    UiBuild::Image(noticeBackdrop.gameObject(), art.Pill(NOTICE_SIZE, NOTICE_SIZE.y / 2),
                   Color{0.18f, 0.11f, 0.07f, 0.94f});
    auto& noticeText = UiBuild::Fill(notice.gameObject(), "NoticeText", 0.0f);
    noticeText.SetOffsetMin({30, 0});
    noticeText.SetOffsetMax({-30, 0});
    aids.Notice = UiBuild::Text(noticeText.gameObject(), "", Scenes::UiPalette::CaptionSize, IVORY);
    aids.Notice->supportRichText = false;
    aids.NoticeBackground = noticeBackdrop.gameObject();
    noticeBackdrop.gameObject().SetActive(false);

    auto& reviewer = scene.CreateObject("ReviewController").AddComponent<Components::ReviewController>();
    reviewer.Board = game.board;
    reviewer.MoveList = panel;
    aids.Review = reviewer;

    // The prompt lies over every screen, in the safe area.
    GameObject& safeArea = app.popupsParent->transform().parent()->parent()->gameObject();
    auto& prompt = UiBuild::Fill(safeArea, "ResumePrompt");
    UiBuild::Image(UiBuild::Fill(prompt.gameObject(), "Backdrop", -400.0f).gameObject(), nullptr,
                   Color{0.05f, 0.03f, 0.02f, 0.25f}, true);
    // Under the board, not over the kept position it describes (the menu's own controls give way
    // while it is asked).
    auto& card = UiBuild::Node(prompt.gameObject(), "Card");
    card.Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 8}, PROMPT_CARD);
    UiBuild::Image(card.gameObject(), art.Panel(PROMPT_CARD));
    auto& title = UiBuild::Node(card.gameObject(), "Title");
    title.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -18}, {880, 60});
    UiBuild::Text(title.gameObject(), Tr(Data::LocalizedTerms::msg_resume_question), 46,
                  Color{0.30f, 0.16f, 0.07f, 1.0f});
    auto& details = UiBuild::Node(card.gameObject(), "Details");
    details.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -80}, {880, 124});
    aids.ResumeDetails = UiBuild::Text(details.gameObject(), "", 28, Color{0.36f, 0.22f, 0.12f, 1.0f});
    aids.btnResumeYes =
        UiBuild::LabelButton(card.gameObject(), "BtnResumeYes", art, {0.5f, 0.0f}, {-220, 64}, {400, 100},
                             Tr(Data::LocalizedTerms::btn_continue), UiArt::ButtonStyle::Primary);
    aids.btnResumeNo =
        UiBuild::LabelButton(card.gameObject(), "BtnResumeNo", art, {0.5f, 0.0f}, {220, 64}, {400, 100},
                             Tr(Data::LocalizedTerms::btn_new_game), UiArt::ButtonStyle::Secondary);
    aids.ResumePrompt = prompt.gameObject();
    prompt.gameObject().SetActive(false);

    // The saved games: a button under Settings on the menu, the list over every screen.
    if (app.btnSettings) {
        GameObject& menuScreen = app.btnSettings->transform().parent()->gameObject();
        auto& records = UiBuild::Node(menuScreen, "BtnRecords");
        records.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -610}, RECORDS_BUTTON);
        // Held sideways, under Settings in the menu's right column.
        if (auto* sideways = menuScreen.GetComponent<Scenes::OrientationLayout>()) {
            sideways->Add(records, {{0.75f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, -250}, RECORDS_BUTTON});
        }
        const std::string label = Tr(Data::LocalizedTerms::label_saved_games);
        UiBuild::Image(records.gameObject(),
                       art.Button(RECORDS_BUTTON, UiArt::ButtonStyle::Dark, false, label, 50), Color::White(),
                       true);
        auto& button = records.gameObject().AddComponent<Platform::UI::Button>();
        button.transition = Platform::UI::Selectable::Transition::SpriteSwap;
        button.spriteState.pressedSprite =
            art.Button(RECORDS_BUTTON, UiArt::ButtonStyle::Dark, true, label, 50);
        // The menu's click, and its 0.1 s between the press and the action.
        if (const auto* click = app.btnSettings->GetComponent<Platform::AudioSource>()) {
            records.gameObject().AddComponent<Platform::AudioSource>().clip = click->clip;
        }
        auto& swap = records.gameObject().AddComponent<UI::ButtonSpriteSwap>();
        swap.OnPressed.AddListener(aids, [&aids] { aids.OpenRecordList(); });
        aids.btnRecords = button;
    }
    auto& recordList = UI::RecordListPanel::Build(safeArea, art);
    recordList.OnRecordChosen.AddListener(aids,
                                          [&aids](const std::string& name) { aids.OpenListedRecord(name); });
    recordList.OnCloseClicked.AddListener(aids, [&aids] { aids.CloseRecordList(); });
    recordList.OnPlayOnChosen.AddListener(
        aids, [&aids](const std::string& name) { aids.PlayOnListedRecord(name); });
    recordList.OnDeleteChosen.AddListener(
        aids, [&aids](const std::string& name) { aids.AskDeleteListedRecord(name); });
    aids.RecordList = recordList;
    aids.defaultMoveList = PlayAidSettings::DefaultMoveListFor(runtime.Translations().CurrentLanguage());
    if (auto* back = scene.FindFirstObjectOfType<Scenes::BackButtonHandler>()) {
        Platform::Handle<GameScreenAids> handle = aids;
        back->takeBack = [handle] { return handle && handle->TakeBack(); };
    }

    // The end-of-game popup offers Save while the game is not saved.
    if (app.cues) {
        Platform::Handle<GameScreenAids> handle = aids;
        app.cues->saveGame = [handle] { return handle && handle->SaveGame().has_value(); };
        app.cues->isGameSaved = [handle] { return handle && handle->IsGameSaved(); };
    }
    aids.btnHint->onClick.AddListener(aids, [&aids] {
        if (aids.Hint) aids.Hint->RequestHint();
    });
    aids.btnSave->onClick.AddListener(aids, [&aids] { aids.SaveGame(); });
    aids.btnNotation->onClick.AddListener(aids, [&aids] { aids.NextNotation(); });
    aids.btnFirst->onClick.AddListener(aids, [&aids] { aids.Review->First(); });
    aids.btnBack->onClick.AddListener(aids, [&aids] { aids.Review->Back(); });
    aids.btnForward->onClick.AddListener(aids, [&aids] { aids.Review->Forward(); });
    aids.btnLast->onClick.AddListener(aids, [&aids] { aids.Review->Last(); });
    aids.btnCloseReview->onClick.AddListener(aids, [&aids] { aids.CloseReview(); });
    aids.btnResumeYes->onClick.AddListener(aids, [&aids] { aids.AcceptResume(); });
    aids.btnResumeNo->onClick.AddListener(aids, [&aids] { aids.DeclineResume(); });
    return aids;
}

GameScreenAids& GameScreenAids::AddTo(Platform::Runtime& runtime, const Scenes::AppSceneHandles& app,
                                      const RecordsCommandLine& commandLine, std::string& error) {
    GameScreenAids& aids = AddTo(runtime, app);
    if (commandLine.notation) {
        PlayAidSettings::SetMoveList(*commandLine.notation);
    }
    if (!commandLine.open) {
        return aids;
    }
    const std::string& file = *commandLine.open;
    std::error_code typeError;
    const bool inFolder = aids.Records && GameRecordFolder::IsPlainRecordName(file) &&
                          std::filesystem::is_regular_file(aids.Records->Folder() / file, typeError);
    const CChess::Core::GameRecordReadResult read =
        inFolder ? aids.Records->Open(file) : GameRecordFolder::ReadFile(file);
    if (!read.Ok()) {
        // The reader's reason names its line already.
        error = read.Error;
        return aids;
    }
    aids.ReviewOnStart(*read.Record, commandLine.reviewAt);
    return aids;
}

void GameScreenAids::Start() {
    if (App.game.gameManager) {
        App.game.gameManager->OnGameMovesChanged.AddListener(*this, [this] {
            savedSinceChange = false;
            RefreshMoveList();
        });
    }
    if (Hint) {
        Hint->OnNoHint.AddListener(*this, [this] { ShowNotice(Tr(Data::LocalizedTerms::msg_no_hint)); });
    }
    ApplySettings();
}

void GameScreenAids::ApplySettings() {
    const auto option = MoveListChoice();
    if (App.game.edgeLabels) {
        // The board's edges speak the list's notation; a hidden list hides them too.
        const bool hidden = option == PlayAidSettings::MoveListOption::Hidden && !reviewing;
        App.game.edgeLabels->Show(
            hidden ? std::nullopt
                   : std::optional<CChess::Core::NotationStyle>(PlayAidSettings::NotationOf(option)));
    }
    if (MoveList) {
        MoveList->gameObject().SetActive(option != PlayAidSettings::MoveListOption::Hidden || reviewing);
        MoveList->SetNotation(PlayAidSettings::NotationOf(option));
    }
    if (txtNotation) {
        txtNotation->SetText(NotationName(PlayAidSettings::NotationOf(option)));
    }
    if (btnHint) {
        btnHint->gameObject().SetActive(PlayAidSettings::IsHintShown());
    }
}

void GameScreenAids::NextNotation() {
    using Option = PlayAidSettings::MoveListOption;
    const auto next = [](Option option) {
        switch (option) {
            case Option::Chinese:
                return Option::ChineseTraditional;
            case Option::ChineseTraditional:
                return Option::Wxf;
            case Option::Wxf:
                return Option::Coordinate;
            case Option::Coordinate:
            case Option::Hidden:
                break;
        }
        return Option::Chinese;
    };
    PlayAidSettings::SetMoveList(next(MoveListChoice()));
    ApplySettings();
}

bool GameScreenAids::TakeBack() {
    if (deleteQuestion && !deleteQuestion->IsAnswered()) {
        deleteQuestion->OnBtnCancelClicked();
        return true;
    }
    if (IsRecordListShown()) {
        CloseRecordList();
        return true;
    }
    if (reviewing) {
        CloseReview();
        return true;
    }
    return false;
}

PlayAidSettings::MoveListOption GameScreenAids::MoveListChoice() const {
    return PlayAidSettings::GetMoveList(defaultMoveList);
}

void GameScreenAids::OpenRecordList() {
    if (!RecordList) {
        return;
    }
    // Files keep their time in UTC; the list shows local times, as the saved names have them.
    const auto utcOffsetMinutes = static_cast<std::int64_t>(
        std::lround(Platform::LocalClock::Now().MinutesSince(Platform::LocalClock::UtcNow())));
    RecordList->Show(Records
                         ? SavedRecordIndex::Read(*Records, SavedRecordIndex::MAX_LISTED, utcOffsetMinutes)
                         : std::vector<SavedRecordIndex::Entry>{});
    RecordList->transform().SetAsLastSibling();
    RecordList->gameObject().SetActive(true);
}

void GameScreenAids::CloseRecordList() {
    if (RecordList) {
        RecordList->gameObject().SetActive(false);
    }
}

bool GameScreenAids::IsRecordListShown() const {
    return RecordList && RecordList->gameObject().activeSelf();
}

bool GameScreenAids::OpenListedRecord(const std::string& fileName) {
    if (!Records || !RecordList) {
        return false;
    }
    // The name came from the list, which only the folder's own listing fills; Open checks it again.
    const CChess::Core::GameRecordReadResult read = Records->Open(fileName);
    if (!read.Ok() || !OpenForReview(*read.Record)) {
        RecordList->SetStatus(Tr(Data::LocalizedTerms::msg_record_unreadable) + ": " +
                              (read.Ok() ? fileName : read.Error));
        return false;
    }
    CloseRecordList();
    reviewFromList = true;
    return true;
}

void GameScreenAids::LayoutMoveList() {
    if (!MoveList || !GameControls) {
        return;
    }
    auto* rect = MoveList->GetComponent<Platform::UI::RectTransform>();
    auto* canvas = MoveList->gameObject().GetComponentInParent<Platform::UI::Canvas>();
    const Platform::GameObject& safeArea = App.popupsParent->transform().parent()->parent()->gameObject();
    auto* area = safeArea.GetComponent<Platform::UI::RectTransform>();
    auto* row = rect != nullptr ? rect->ParentRect() : nullptr;
    if (rect == nullptr || canvas == nullptr || area == nullptr || row == nullptr ||
        canvas->scaleFactor() <= 0) {
        return;
    }
    const float scale = canvas->scaleFactor();
    // From under the control row to the safe area's bottom, in canvas units.
    const float room = (row->ScreenRect().y - area->ScreenRect().y) / scale - 16.0f - 12.0f;
    // Never beyond the safe area: fewer rows on a screen without room for three.
    const int rows = std::clamp(static_cast<int>((room - ListHeight(0)) / LIST_ROW_HEIGHT), 1, MAX_LIST_ROWS);
    const Vector2 size{980, ListHeight(rows)};
    if (MoveList->VisibleRows != rows || rect->sizeDelta().y != size.y) {
        rect->SetSizeDelta(size);
        if (MoveListBackground) {
            MoveListBackground->sprite = App.art->Pill(size, 28);
        }
        MoveList->SetVisibleRows(rows);
    }
    if (MoveListScroll) {
        MoveListScroll->rowPixels = LIST_ROW_HEIGHT * scale;
    }
}

void GameScreenAids::Update() {
    LayoutMoveList();
    if (noticeSeconds > 0.0f) {
        noticeSeconds -= Platform::Time::UnscaledDeltaTime();
        if (noticeSeconds <= 0.0f && Notice) {
            Notice->SetText("");
            if (NoticeBackground) NoticeBackground->SetActive(false);
        }
        // The frame loop wakes to take the notice away.
        if (noticeSeconds > 0.0f) Platform::Runtime::Current().RequestFrameAfter(noticeSeconds);
    }
    if (btnHint && Hint) {
        btnHint->interactable = Hint->CanRequestHint();
    }
    if (btnSave && btnSave->interactable != HasMoves()) {
        btnSave->interactable = HasMoves();
        // Faded while there is nothing to save.
        if (auto* image = btnSave->GetComponent<Platform::UI::Image>()) {
            image->color = btnSave->interactable ? Color::White() : Color{1.0f, 1.0f, 1.0f, 0.45f};
        }
    }
    const bool onMenu = Platform::Time::FrameCount() > 2 &&
                        scene().FindFirstObjectOfType<UI::LoadingDelayCover>() == nullptr && App.menu &&
                        App.menu->AppState && App.menu->AppState->CurrentScreen == Data::ScreenEnum::Menu;
    if (onMenu && reviewOnStart) {
        // A record opened from outside comes first; the kept game waits until the menu is reached
        // again, before any game could be started and kept over it.
        const CChess::Core::GameRecord record = std::move(*reviewOnStart);
        reviewOnStart.reset();
        if (OpenForReview(record)) {
            for (std::int32_t step = 0; step < reviewOnStartAt; ++step) {
                Review->Forward();
            }
            return;
        }
    }
    if (!offered && offerOnStart && onMenu) {
        offered = true;
        OfferResume();
    }
}

void GameScreenAids::RefreshMoveList() {
    if (MoveList && App.game.gameManager && !reviewing) {
        MoveList->ShowGame(App.game.gameManager->GameStartFen(), App.game.gameManager->GameMoves());
    }
}

void GameScreenAids::ShowNotice(const std::string& text) {
    if (Notice) {
        Notice->SetText(text);
    }
    if (NoticeBackground) {
        NoticeBackground->SetActive(true);
    }
    noticeSeconds = NOTICE_SECONDS;
}

bool GameScreenAids::HasMoves() const {
    return App.game.gameManager && !App.game.gameManager->GameMoves().empty();
}

std::optional<std::string> GameScreenAids::SaveGame() {
    const auto& manager = App.game.gameManager;
    // A record without a move says nothing a new game does not.
    if (!HasMoves()) {
        return std::nullopt;
    }
    if (!Records || !manager || !App.game.gameState) {
        ShowNotice(Tr(Data::LocalizedTerms::msg_save_failed));
        return std::nullopt;
    }
    const auto record =
        GameRecordMaker::Make(*App.game.gameState, manager->GameStartFen(), manager->GameMoves(),
                              manager->GameResult(), Platform::LocalClock::Now());
    const auto sameGame = [&record](const CChess::Core::GameRecord& saved) {
        return saved.Red == record.Red && saved.Black == record.Black && saved.StartFen == record.StartFen &&
               saved.Moves == record.Moves && saved.Result == record.Result;
    };
    const auto notation = PlayAidSettings::RecordNotationOf(MoveListChoice());
    // (Holds, not a read: a read would wait for the writer.)
    if (lastSaved && sameGame(*lastSaved) && lastSavedNotation == notation && Records->Holds(lastSavedName)) {
        savedSinceChange = true;
        ShowNotice(
            Data::LocalizedTerms::Filled(Data::LocalizedTerms::msg_already_saved, {TitleOfGameOnBoard()}));
        return lastSavedName;
    }
    std::string error;
    auto name = Records->Save(record, Platform::LocalClock::Now(), notation, error, WhenWritten());
    if (!name) {
        OrvoFramework::LogUtils::Error(LOG_TAG, "the game could not be saved: " + error);
        ShowNotice(Tr(Data::LocalizedTerms::msg_save_failed));
        return std::nullopt;
    }
    lastSaved = record;
    lastSavedName = *name;
    lastSavedNotation = notation;
    savedSinceChange = true;
    ShowNotice(Data::LocalizedTerms::Filled(Data::LocalizedTerms::msg_saved, {TitleOfGameOnBoard()}));
    return name;
}

// Runs on the writer's thread: the log takes lines from any thread, and what the player sees changes
// on the frame loop, while the screen is still there.
GameRecordFolder::Written GameScreenAids::WhenWritten() {
    return [folder = Records->Folder(), queue = mainThread, aids = Platform::Handle<GameScreenAids>(this)](
               const std::string& name, const std::string& error) {
        if (error.empty()) {
            OrvoFramework::LogUtils::Log(LOG_TAG, "saved " + (folder / name).string());
            return;
        }
        OrvoFramework::LogUtils::Error(LOG_TAG, "the game could not be saved: " + error);
        if (queue) {
            queue->Post([aids, name] {
                if (aids) aids->OnSaveFailed(name);
            });
        }
    };
}

void GameScreenAids::OnSaveFailed(const std::string& name) {
    // Save again writes it anew, not "Already saved".
    if (lastSavedName == name) {
        lastSaved.reset();
        lastSavedName.clear();
        savedSinceChange = false;
    }
    ShowNotice(Tr(Data::LocalizedTerms::msg_save_failed));
}

std::string GameScreenAids::GameTitle(const std::string& red, const std::string& black,
                                      std::size_t numberedMoves) {
    using Data::LocalizedTerms;
    return LocalizedTerms::Filled(LocalizedTerms::label_players, {red, black}) + "  ·  " +
           LocalizedTerms::MoveCount(numberedMoves);
}

std::string GameScreenAids::TitleOfGameOnBoard() const {
    const auto& state = *App.game.gameState;
    using CChess::Core::PieceColor;
    const SavedRecordIndex::Seat red{state.playerRedType, state.playerRedStrength};
    const SavedRecordIndex::Seat black{state.playerBlackType, state.playerBlackStrength};
    const std::string& start = App.game.gameManager->GameStartFen();
    const bool blackOpens =
        !start.empty() && CChess::Core::FENUtils::ActivePieceColor(start) == PieceColor::Black;
    return GameTitle(SavedRecordIndex::ShownName(red, state.IsHuman(PieceColor::Black)),
                     SavedRecordIndex::ShownName(black, state.IsHuman(PieceColor::Red)),
                     SavedRecordIndex::NumberedMoves(App.game.gameManager->GameMoves().size(), blackOpens));
}

bool GameScreenAids::OpenForReview(const CChess::Core::GameRecord& record) {
    if (!Review || !Review->Load(record)) {
        return false;
    }
    TurnBoardFor(SavedRecordIndex::SeatOf(record.Red), SavedRecordIndex::SeatOf(record.Black));
    reviewing = true;
    if (App.menu) {
        App.menu->ShowScreen(Data::ScreenEnum::Game);
        if (App.menu->TimeCountersParent) {
            App.menu->TimeCountersParent->SetActive(false);
        }
    }
    if (App.btnPause) App.btnPause->gameObject().SetActive(false);
    if (App.btnUndo) App.btnUndo->gameObject().SetActive(false);
    if (GameControls) GameControls->SetActive(false);
    if (ReviewControls) ReviewControls->SetActive(true);
    ApplySettings();
    // A review starts from the start position with the whole list in view.
    Review->Last();
    Review->First();
    return true;
}

void GameScreenAids::TurnBoardFor(const std::optional<SavedRecordIndex::Seat>& red,
                                  const std::optional<SavedRecordIndex::Seat>& black) {
    using CChess::Core::PlayerType;
    const bool redHuman = !red || red->type == PlayerType::Human;
    const bool blackHuman = !black || black->type == PlayerType::Human;
    if (App.game.board) {
        App.game.board->SetTurned(blackHuman && !redHuman);
    }
}

void GameScreenAids::ReviewOnStart(CChess::Core::GameRecord record, std::int32_t atMove) {
    reviewOnStart = std::move(record);
    reviewOnStartAt = atMove;
}

void GameScreenAids::CloseReview() {
    if (!reviewing) {
        return;
    }
    reviewing = false;
    if (App.btnPause) App.btnPause->gameObject().SetActive(true);
    if (App.btnUndo) App.btnUndo->gameObject().SetActive(true);
    if (GameControls) GameControls->SetActive(true);
    if (ReviewControls) ReviewControls->SetActive(false);
    if (App.game.board) {
        App.game.board->HideAllMarkers();
        App.game.board->ClearPieces();
    }
    if (MoveList) MoveList->ShowGame("", {});
    ApplySettings();
    if (App.menu) App.menu->ShowScreen(Data::ScreenEnum::Menu);
    if (reviewFromList) {
        reviewFromList = false;
        OpenRecordList();
    }
}

bool GameScreenAids::OfferResume() {
    if (!Store || !PlayAidSettings::IsResumeOffered()) {
        return false;
    }
    kept = Store->Load();
    if (!kept) {
        return false;
    }
    const auto& record = kept->Record;
    if (ResumeDetails) {
        using Data::LocalizedTerms;
        // Who played comes from the kept seats, in the app's language; the names as stored stay in
        // the file.
        using CChess::Core::PlayerType;
        const SavedRecordIndex::Seat red{kept->PlayerRedType, kept->PlayerRedStrength};
        const SavedRecordIndex::Seat black{kept->PlayerBlackType, kept->PlayerBlackStrength};
        const bool blackOpens = CChess::Core::FENUtils::ActivePieceColor(record.StartPosition()) ==
                                CChess::Core::PieceColor::Black;
        std::string details =
            LocalizedTerms::Filled(LocalizedTerms::label_players,
                                   {SavedRecordIndex::ShownName(red, black.type == PlayerType::Human),
                                    SavedRecordIndex::ShownName(black, red.type == PlayerType::Human)}) +
            "\n" +
            LocalizedTerms::MoveCount(SavedRecordIndex::NumberedMoves(record.Moves.size(), blackOpens));
        if (kept->GameTimeSeconds >= 0) {
            details.append("\n").append(LocalizedTerms::Filled(
                LocalizedTerms::label_clocks, {ClockText(kept->RedSeconds), ClockText(kept->BlackSeconds)}));
        }
        ResumeDetails->SetText(details);
    }
    // The position as it was, on the board behind the prompt, seen from the human's side.
    TurnBoardFor(SavedRecordIndex::Seat{kept->PlayerRedType, kept->PlayerRedStrength},
                 SavedRecordIndex::Seat{kept->PlayerBlackType, kept->PlayerBlackStrength});
    if (Review && Review->Load(record)) {
        Review->Last();
    }
    if (ResumePrompt) {
        ResumePrompt->transform().SetAsLastSibling();
        ResumePrompt->SetActive(true);
    }
    ShowMenuControls(false);
    return true;
}

bool GameScreenAids::IsResumePromptShown() const {
    return ResumePrompt && ResumePrompt->activeSelf();
}

void GameScreenAids::ShowMenuControls(bool shown) {
    if (!App.btnSettings) {
        return;
    }
    if (auto* group =
            App.btnSettings->transform().parent()->gameObject().GetComponent<Platform::UI::CanvasGroup>()) {
        // Only the menu's own look: which screen shows is the menu manager's.
        if (App.menu && App.menu->AppState && App.menu->AppState->CurrentScreen == Data::ScreenEnum::Menu) {
            group->alpha = shown ? 1.0f : 0.0f;
        }
    }
}

void GameScreenAids::AcceptResume() {
    ShowMenuControls(true);
    if (ResumePrompt) ResumePrompt->SetActive(false);
    if (!kept || !Recorder) {
        return;
    }
    if (App.menu) App.menu->ShowScreen(Data::ScreenEnum::Game);
    if (!Recorder->Resume(*kept)) {
        ShowNotice(Tr(Data::LocalizedTerms::msg_resume_failed));
        if (App.menu) App.menu->ShowScreen(Data::ScreenEnum::Menu);
    }
    kept.reset();
}

void GameScreenAids::DeclineResume() {
    ShowMenuControls(true);
    if (ResumePrompt) ResumePrompt->SetActive(false);
    if (Store) Store->Clear();
    kept.reset();
    if (App.game.board) {
        App.game.board->HideAllMarkers();
        App.game.board->ClearPieces();
    }
    // "New game" means one: as Start on the menu does it, with the settings' players.
    if (App.menu) {
        App.menu->OnBtnStartGameClicked();
    }
}

bool GameScreenAids::PlayOnListedRecord(const std::string& fileName) {
    if (!Records || !RecordList || !Recorder) {
        return false;
    }
    const CChess::Core::GameRecordReadResult read = Records->Open(fileName);
    const auto red = read.Ok() ? SavedRecordIndex::SeatOf(read.Record->Red) : std::nullopt;
    const auto black = read.Ok() ? SavedRecordIndex::SeatOf(read.Record->Black) : std::nullopt;
    if (!read.Ok() || read.Record->Result != CChess::Core::GameRecord::UNKNOWN_RESULT) {
        RecordList->SetStatus(Tr(Data::LocalizedTerms::msg_resume_failed));
        return false;
    }
    // A record keeps no clocks: the game goes on without a limit. A seat the app did not write is
    // played by a person.
    SavedGame game;
    game.Record = *read.Record;
    const SavedRecordIndex::Seat human{};
    game.PlayerRedType = red.value_or(human).type;
    game.PlayerRedStrength = red.value_or(human).strength;
    game.PlayerBlackType = black.value_or(human).type;
    game.PlayerBlackStrength = black.value_or(human).strength;
    game.GameTimeSeconds = -1;
    game.GameCount = 1;
    CloseRecordList();
    if (App.menu) App.menu->ShowScreen(Data::ScreenEnum::Game);
    if (!Recorder->Resume(game)) {
        if (App.menu) App.menu->ShowScreen(Data::ScreenEnum::Menu);
        OpenRecordList();
        RecordList->SetStatus(Tr(Data::LocalizedTerms::msg_resume_failed));
        return false;
    }
    return true;
}

void GameScreenAids::AskDeleteListedRecord(const std::string& fileName) {
    if (!RecordList || (deleteQuestion && !deleteQuestion->IsAnswered())) {
        return;
    }
    auto* question = Platform::Resources::Instantiate<UI::PopupConfirm>(Scenes::PopupTemplates::CONFIRM,
                                                                        RecordList->transform().parent());
    if (question == nullptr) {
        return;
    }
    question->transform().SetAsLastSibling();
    std::string shown = fileName;
    for (const auto& entry : RecordList->Entries()) {
        if (entry.fileName == fileName) {
            shown = entry.when + "  ·  " + Data::LocalizedTerms::MoveCount(entry.numberedMoves) + "\n" +
                    UI::RecordListPanel::PlayersOf(entry);
        }
    }
    question->OnConfirm.AddListener(*this, [this, fileName] { DeleteListedRecord(fileName); });
    using Data::LocalizedTerms;
    question->Ask(Tr(LocalizedTerms::confirm_delete_title), shown, Tr(LocalizedTerms::btn_delete),
                  Tr(LocalizedTerms::btn_keep), false);
    deleteQuestion = *question;
}

bool GameScreenAids::DeleteListedRecord(const std::string& fileName) {
    if (!Records || !RecordList) {
        return false;
    }
    std::string error;
    const bool removed = Records->Remove(fileName, error);
    if (!removed) {
        OrvoFramework::LogUtils::Error(LOG_TAG, "the record could not be deleted: " + error);
    } else {
        OrvoFramework::LogUtils::Log(LOG_TAG, "deleted " + fileName);
    }
    const std::size_t page = RecordList->Page();
    OpenRecordList();
    while (RecordList->Page() < std::min(page, RecordList->PageCount() - 1)) {
        RecordList->NextPage();
    }
    if (!removed) {
        RecordList->SetStatus(Tr(Data::LocalizedTerms::msg_record_unreadable) + ": " + error);
    }
    return removed;
}

}  // namespace App::Records
