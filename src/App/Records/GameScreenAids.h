#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/ComponentsUI/Popups/PopupConfirm.h"
#include "App/PlayAids/HintController.h"
#include "App/PlayAids/MoveListPanel.h"
#include "App/PlayAids/ReviewController.h"
#include "App/Records/GameRecordFolder.h"
#include "App/Records/PlayAidSettings.h"
#include "App/Records/RecordListPanel.h"
#include "App/Records/RecordsCommandLine.h"
#include "App/Records/ResumeRecorder.h"
#include "App/Records/ResumeStore.h"
#include "App/Records/SavedRecordIndex.h"
#include "App/Scene/AppScene.h"
#include "CChess/Core/Models/GameRecord.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Threads/MainThreadQueue.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace Platform {
class Runtime;
}

namespace App::Records {

// What the game screen offers beyond the plain board, joined to the app's scene: the move list under
// the controls, the hint and save buttons beside Red's clock, the review mode (first, back, forward,
// last, close) that replays a record without the engine, the list of saved games from the menu, and
// the "Continue the last game?" prompt on the menu after the loading cover. Each part follows its
// stored setting (PlayAidSettings).
class GameScreenAids : public Platform::Component {
  public:
    static constexpr const char* LOG_TAG = "GameScreenAids";
    static constexpr const char* RESUME_QUESTION = "Continue the last game?";

    // Builds the parts into the app's scene; records and the kept game live in the runtime's data
    // folder (none: they are off).
    static GameScreenAids& AddTo(Platform::Runtime& runtime, const Scenes::AppSceneHandles& app);
    // AddTo, then what the command line asks: the stored notation, a record to review (a file name
    // of the records folder, else a path). A record that cannot be read is reported in `error`
    // with its line, and nothing is opened.
    static GameScreenAids& AddTo(Platform::Runtime& runtime, const Scenes::AppSceneHandles& app,
                                 const RecordsCommandLine& commandLine, std::string& error);

    // The game screen in review mode with the record at its start; false for a record that cannot
    // be replayed.
    bool OpenForReview(const CChess::Core::GameRecord& record);
    void CloseReview();
    // Opens the record for review once the menu is reached (the program's --open), at move `atMove`.
    void ReviewOnStart(CChess::Core::GameRecord record, std::int32_t atMove = 0);
    bool IsReviewing() const { return reviewing; }
    // Saves the game on the board (finished or not) to the records folder; the file name or none
    // (nothing is written before the first move).
    std::optional<std::string> SaveGame();
    // Whether the game on the board has been saved since its last move (or its start).
    bool IsGameSaved() const { return savedSinceChange; }
    // Shows the prompt when a game is kept and the setting offers it; false when nothing is shown.
    bool OfferResume();
    void AcceptResume();
    // The move list's next notation: Chinese, traditional characters, WXF, coordinates, Chinese.
    void NextNotation();
    void DeclineResume();
    bool IsResumePromptShown() const;
    // The list of saved games over the menu, read afresh from the records folder.
    void OpenRecordList();
    void CloseRecordList();
    bool IsRecordListShown() const;
    // Opens a record of the list for review by its file name; closing the review comes back to the
    // list. False (with the reason on the list) when it cannot be read.
    bool OpenListedRecord(const std::string& fileName);
    // Plays an unfinished record of the list on as a game (its players, no clock); false (with the
    // reason on the list) when it cannot be.
    bool PlayOnListedRecord(const std::string& fileName);
    // Asks whether to delete a record of the list; a yes deletes it and shows the list again.
    void AskDeleteListedRecord(const std::string& fileName);
    bool DeleteListedRecord(const std::string& fileName);
    // What the notices and the prompt call a game: "You vs Chuhe level 3 · 28 moves".
    static std::string GameTitle(const std::string& red, const std::string& black, std::size_t numberedMoves);
    // The phone's back button over these parts: it closes the list of saved games, or the review
    // (never the pause popup over a replay); false when neither is shown.
    bool TakeBack();
    // The move list's notation: the stored one, else the language's default.
    PlayAidSettings::MoveListOption MoveListChoice() const;

    Scenes::AppSceneHandles App;
    Platform::Handle<UI::MoveListPanel> MoveList;
    Platform::Handle<UI::MoveListScroller> MoveListScroll;
    Platform::Handle<Platform::UI::Image> MoveListBackground;
    Platform::Handle<Platform::UI::Text> txtNotation;
    Platform::Handle<Components::HintController> Hint;
    Platform::Handle<Components::ReviewController> Review;
    Platform::Handle<ResumeRecorder> Recorder;
    std::shared_ptr<ResumeStore> Store;
    std::shared_ptr<GameRecordFolder> Records;
    Platform::Handle<Platform::GameObject> GameControls;
    Platform::Handle<Platform::GameObject> ReviewControls;
    Platform::Handle<Platform::GameObject> ResumePrompt;
    Platform::Handle<Platform::UI::Text> ResumeDetails;
    Platform::Handle<Platform::UI::Text> Notice;
    Platform::Handle<Platform::GameObject> NoticeBackground;
    Platform::Handle<Platform::UI::Button> btnHint;
    Platform::Handle<Platform::UI::Button> btnNotation;
    Platform::Handle<Platform::UI::Button> btnSave;
    Platform::Handle<Platform::UI::Button> btnFirst;
    Platform::Handle<Platform::UI::Button> btnBack;
    Platform::Handle<Platform::UI::Button> btnForward;
    Platform::Handle<Platform::UI::Button> btnLast;
    Platform::Handle<Platform::UI::Button> btnCloseReview;
    Platform::Handle<Platform::UI::Button> btnResumeYes;
    Platform::Handle<Platform::UI::Button> btnResumeNo;
    Platform::Handle<Platform::UI::Button> btnRecords;
    Platform::Handle<UI::RecordListPanel> RecordList;
    // The move list's notation while none is stored: traditional characters on a Traditional
    // Chinese screen.
    PlayAidSettings::MoveListOption defaultMoveList = PlayAidSettings::DEFAULT_MOVE_LIST;
    // The prompt is offered once, the first time the menu shows with nothing over it: after the
    // loading cover has gone, or after the review the command line opened.
    bool offerOnStart = true;

  protected:
    void Start() override;
    void Update() override;

  private:
    void RefreshMoveList();
    // Whether the game on the board has a move to save.
    bool HasMoves() const;
    // As many rows as the screen has room for under the control row.
    void LayoutMoveList();
    void ApplySettings();
    void ShowNotice(const std::string& text);

    std::string TitleOfGameOnBoard() const;
    // What a save's write reports back: the log lines, and a notice when it failed.
    GameRecordFolder::Written WhenWritten();
    void OnSaveFailed(const std::string& name);
    // The menu's title and buttons, hidden while the prompt asks about the position behind it.
    void ShowMenuControls(bool shown);
    // Black's side at the bottom when only Black was played by a person.
    void TurnBoardFor(const std::optional<SavedRecordIndex::Seat>& red,
                      const std::optional<SavedRecordIndex::Seat>& black);

    // Where the writer's outcomes come back to the frame loop.
    std::shared_ptr<Platform::MainThreadQueue> mainThread;
    std::optional<SavedGame> kept;
    // The game as it was last saved, and the file it went to: Save without a new move writes no copy.
    std::optional<CChess::Core::GameRecord> lastSaved;
    std::string lastSavedName;
    CChess::Core::NotationStyle lastSavedNotation = CChess::Core::NotationStyle::Chinese;
    Platform::Handle<UI::PopupConfirm> deleteQuestion;
    std::optional<CChess::Core::GameRecord> reviewOnStart;
    std::int32_t reviewOnStartAt = 0;
    bool reviewing = false;
    bool reviewFromList = false;
    bool offered = false;
    float noticeSeconds = 0.0f;
    bool savedSinceChange = false;
};

}  // namespace App::Records
