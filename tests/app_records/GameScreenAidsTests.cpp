#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Data/LocalizedTerms.h"
#include "App/Records/PlayAidSettings.h"
#include "App/Records/SavedRecordIndex.h"
#include "App/Scene/UiPalette.h"
#include "GameScreenAidsFixture.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/UI/CanvasGroup.h"

namespace {

using App::Records::GameScreenAids;
using App::Records::PlayAidSettings;

class GameScreenAidsTest : public AppSceneTesting::GameScreenAidsSceneTest {
  protected:
    std::string ListText() { return aids->MoveList->txtMoves->text(); }

    // A record in the records folder, saved as the game screen saves one at `when`.
    std::string SaveRecord(const CChess::Core::GameRecord& record, const Platform::DateTime& when) {
        std::string error;
        const auto name = aids->Records->Save(record, when, CChess::Core::NotationStyle::Coordinate, error);
        EXPECT_TRUE(name.has_value()) << error;
        return name.value_or("");
    }

    // The list's shown rows: "title | players" each.
    std::vector<std::string> ShownRows() {
        std::vector<std::string> shown;
        for (const auto& row : aids->RecordList->rows) {
            if (row.button->gameObject().activeInHierarchy()) {
                shown.push_back(row.title->text() + " | " + row.players->text());
            }
        }
        return shown;
    }

    void OpenRecordListFromTheMenu() {
        Tap(*aids->btnRecords);
        // The menu's buttons act 0.1 s after the press.
        host->AdvanceSeconds(0.2, 0.05);
        ASSERT_TRUE(aids->IsRecordListShown());
    }

    // The board's rectangle on the screen (y up, pixels).
    Platform::Rect BoardOnScreen() {
        auto& renderer = *app.game.board->GetComponent<Platform::SpriteRenderer>();
        const auto centre = app.game.board->transform().position();
        const float halfWidth = renderer.sprite->WorldWidth() * 0.5f;
        const float halfHeight = renderer.sprite->WorldHeight() * 0.5f;
        const auto low =
            app.game.camera->WorldToScreenPoint({centre.x - halfWidth, centre.y - halfHeight, 0});
        const auto high =
            app.game.camera->WorldToScreenPoint({centre.x + halfWidth, centre.y + halfHeight, 0});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

TEST_F(GameScreenAidsTest, TheMoveListFollowsTheGameInTheStoredNotation) {
    ASSERT_TRUE(LaunchAndStartAGame());
    EXPECT_EQ(ListText(), "");
    PlayMove("h2e2");
    ASSERT_TRUE(StepUntil([this] { return app.game.gameManager->GameMoves().size() == 2; }));
    EXPECT_EQ(ListText().rfind("1. 炮二平五 ", 0), 0U) << ListText();
    // Each tap on the list moves to the next notation, and the choice is stored.
    Tap(*aids->btnNotation);
    EXPECT_EQ(PlayAidSettings::GetMoveList(), PlayAidSettings::MoveListOption::ChineseTraditional);
    Tap(*aids->btnNotation);
    EXPECT_EQ(ListText().rfind("1. C2=5 ", 0), 0U) << ListText();
    EXPECT_EQ(host->Runtime().Prefs().GetInt(PlayAidSettings::SETTING_MOVE_LIST), 2);
    Tap(*aids->btnNotation);
    EXPECT_EQ(ListText().rfind("1. h2e2 ", 0), 0U) << ListText();
    Tap(*aids->btnNotation);
    EXPECT_EQ(ListText().rfind("1. 炮二平五 ", 0), 0U) << ListText();
    EXPECT_EQ(app.game.gameManager->GameMoves().size(), 2U) << "a tap on the list is no touch on the board";
}

TEST_F(GameScreenAidsTest, TheMoveListLiesUnderTheBoardOnEverySimulatedPhone) {
    LaunchWithAids();
    ReachMenu();
    StartGame();
    // The layout follows the screen every frame: one run, turned into each phone in turn.
    for (const auto& profile : Platform::DeviceProfile::All()) {
        host->SimulateDevice(profile);
        host->AdvanceSeconds(0.2, 0.05);
        const Platform::Rect board = BoardOnScreen();
        const auto list = aids->MoveList->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
        const auto& screen = host->Runtime().ScreenInfo();
        EXPECT_LE(list.y + list.height, board.y + 0.5f)
            << profile.name << ": the list reaches over the board";
        EXPECT_GE(list.y, screen.safeArea.y - 0.5f) << profile.name << ": the list leaves the safe area";
        EXPECT_GT(list.height, 0.0f) << profile.name;
    }
}

TEST_F(GameScreenAidsTest, ReviewReplaysARecordWithItsButtonsAndCloseReturnsToTheMenu) {
    LaunchWithAids();
    ReachMenu();
    CChess::Core::GameRecord record;
    record.Moves = {"h2e2", "h9g7", "h0g2"};
    ASSERT_TRUE(aids->OpenForReview(record));
    host->Step();
    EXPECT_EQ(app.menu->AppState->CurrentScreen, App::Data::ScreenEnum::Game);
    EXPECT_FALSE(app.btnUndo->gameObject().activeInHierarchy());
    EXPECT_EQ(aids->Review->Current(), 0);
    Tap(*aids->btnForward);
    Tap(*aids->btnForward);
    EXPECT_EQ(aids->Review->Current(), 2);
    EXPECT_EQ(app.game.board->BoardPositionFen(), aids->Review->CurrentPlacement());
    Tap(*aids->btnLast);
    EXPECT_EQ(aids->Review->Current(), 3);
    Tap(*aids->btnBack);
    Tap(*aids->btnFirst);
    EXPECT_EQ(aids->Review->Current(), 0);
    EXPECT_FALSE(app.game.gameManager->IsTurnLoopRunning()) << "no game runs in review";
    Tap(*aids->btnCloseReview);
    EXPECT_FALSE(aids->IsReviewing());
    EXPECT_EQ(app.menu->AppState->CurrentScreen, App::Data::ScreenEnum::Menu);
}

TEST_F(GameScreenAidsTest, ARecordOpenedFromOutsideIsReviewedOnceTheMenuIsReachedAndComesBeforeTheKeptGame) {
    LaunchWithAids();
    ASSERT_TRUE(KeepGame({"h2e2", "h9g7"}));
    CChess::Core::GameRecord record;
    record.Moves = {"h2e2", "h9g7", "h0g2"};
    aids->ReviewOnStart(record, 2);
    EXPECT_FALSE(aids->IsReviewing()) << "not under the loading cover";
    ReachMenu();
    host->Step();
    EXPECT_TRUE(aids->IsReviewing());
    EXPECT_EQ(aids->Review->Current(), 2);
    EXPECT_FALSE(aids->IsResumePromptShown());
}

// A start that opens a record (cchess --open) must not lose the kept game: the review leaves it as
// it was, and it is offered when the review ends on the menu, before a game could be kept over it.
TEST_F(GameScreenAidsTest, AKeptGameIsOfferedWhenAReviewFromTheCommandLineEnds) {
    LaunchWithAids();
    App::Records::SavedGame kept;
    kept.Record.Moves = {"h2e2", "h9g7"};
    ASSERT_TRUE(aids->Store->Save(kept));
    CChess::Core::GameRecord record;
    record.Moves = {"b2e2", "b9c7", "b0c2"};
    for (const bool closeTheReview : {false, true}) {
        SCOPED_TRACE(closeTheReview ? "the review closed" : "the app left during the review");
        LaunchWithAids();
        aids->ReviewOnStart(record);
        ReachMenu();
        host->Step();
        ASSERT_TRUE(aids->IsReviewing());
        EXPECT_FALSE(aids->IsResumePromptShown());
        ASSERT_EQ(aids->Store->Load(), kept) << "the review keeps the kept game";
        if (!closeTheReview) {
            continue;  // the next start of the app offers it again
        }
        Tap(*aids->btnCloseReview);
        host->Step();
        ASSERT_TRUE(aids->IsResumePromptShown());
        EXPECT_NE(aids->ResumeDetails->text().find("\n1 move"), std::string::npos)
            << aids->ResumeDetails->text();
        Tap(*aids->btnResumeYes);
        ASSERT_TRUE(UntilThePlayerMayMove());
        EXPECT_EQ(app.game.gameManager->GameMoves(), kept.Record.Moves);
    }
}

TEST_F(GameScreenAidsTest, TheCommandLineOpensARecordOfTheFolderByNameOrAPathAndReportsAnUnreadableOne) {
    RunOptions options;
    options.dataFolder = temp.Path() / "CChess";
    Launch(options);
    CChess::Core::GameRecord record;
    record.Moves = {"h2e2", "h9g7"};
    App::Records::GameRecordFolder folder(App::Records::GameRecordFolder::InDataFolder(*options.dataFolder),
                                          host->Runtime().SharedSystem());
    std::string error;
    const auto name = folder.Save(record, Platform::DateTime::FromParts(2026, 1, 2),
                                  CChess::Core::NotationStyle::Wxf, error);
    ASSERT_TRUE(name) << error;
    std::ofstream(temp.Path() / "broken.pgn") << "[Game \"Chinese Chess\"]\n\n1. H2-E2 H2-E2 *\n";
    struct Case {
        std::vector<std::string> args;
        bool opens;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--open", *name, "--review-at", "1"}, true, ""},
        {{"--open", (folder.Folder() / *name).string()}, true, ""},
        {{"--open", (temp.Path() / "broken.pgn").string()}, false, "line 3: "},
        {{"--open", "missing.pgn"}, false, "missing.pgn is not a record file"},
    };
    for (const auto& c : cases) {
        Launch(options);
        std::string problem;
        aids = &GameScreenAids::AddTo(host->Runtime(), app, App::Records::RecordsCommandLine::Parse(c.args),
                                      problem);
        EXPECT_EQ(problem.rfind(c.error, 0), 0U) << problem;
        EXPECT_EQ(problem.empty(), c.opens) << problem;
        ReachMenu();
        host->Step();
        EXPECT_EQ(aids->IsReviewing(), c.opens) << c.args[1];
        if (c.opens) {
            EXPECT_EQ(aids->Review->MoveCount(), 2);
            EXPECT_EQ(aids->Review->Current(), c.args.size() > 2 ? 1 : 0);
        }
    }
}

TEST_F(GameScreenAidsTest, AnUnfinishedGameIsOfferedOnTheNextStartAndContinues) {
    LaunchWithAids();
    ReachMenu();
    EXPECT_FALSE(aids->IsResumePromptShown()) << "nothing kept on a first start";
    StartGame();
    ASSERT_TRUE(UntilThePlayerMayMove());
    PlayMove("h2e2");
    ASSERT_TRUE(UntilMovesAndThePlayerMayMove(2));
    const std::vector<std::string> moves = app.game.gameManager->GameMoves();
    const std::string position = app.game.board->BoardPositionFen();

    // The next start of the app (the old one was simply dropped, as a kill would).
    aids = nullptr;
    LaunchWithAids();
    ReachMenu();
    host->Step();
    ASSERT_TRUE(aids->IsResumePromptShown());
    // Two half-moves are one numbered move; the kept seats are named in the app's language.
    EXPECT_EQ(aids->ResumeDetails->text().rfind("You vs Chuhe level 2\n1 move\n", 0), 0U)
        << aids->ResumeDetails->text();
    EXPECT_EQ(app.game.board->BoardPositionFen(), position) << "the prompt shows the kept position";
    Tap(*aids->btnResumeYes);
    ASSERT_TRUE(UntilThePlayerMayMove());
    EXPECT_EQ(app.menu->AppState->CurrentScreen, App::Data::ScreenEnum::Game);
    EXPECT_EQ(app.game.gameManager->GameMoves(), moves);
    EXPECT_EQ(app.game.board->BoardPositionFen(), position);
    EXPECT_FALSE(ListText().empty());
}

TEST_F(GameScreenAidsTest, DecliningTheKeptGameForgetsIt) {
    ASSERT_TRUE(LaunchAndStartAGame());
    PlayMove("h2e2");
    ASSERT_TRUE(StepUntil([this] { return app.game.gameManager->GameMoves().size() == 2; }));
    LaunchWithAids();
    ReachMenu();
    host->Step();
    ASSERT_TRUE(aids->IsResumePromptShown());
    Tap(*aids->btnResumeNo);
    EXPECT_FALSE(aids->IsResumePromptShown());
    EXPECT_FALSE(aids->Store->HasGame());
}

TEST_F(GameScreenAidsTest, HintAndSaveButtonsWorkOnTheGameScreen) {
    ASSERT_TRUE(LaunchAndStartAGame());
    aids->Hint->Search = {App::Data::GameSettings::EngineRequest::Kind::Depth, 2};
    Tap(*aids->btnHint);
    ASSERT_TRUE(StepUntil([this] { return !aids->Hint->ShownHint().empty(); }));
    // The hint's marks have their own look, never the selection's.
    EXPECT_EQ(aids->Hint->Markers[0]->SpriteRenderer->sprite, app.game.art->hintSourceMarker);
    EXPECT_EQ(aids->Hint->Markers[1]->SpriteRenderer->sprite, app.game.art->hintTargetMarker);
    EXPECT_NE(aids->Hint->Markers[0]->SpriteRenderer->sprite, app.game.pieceMarker->SpriteRenderer->sprite);
    // Save waits for a move.
    PlayMove("h2e2");
    Tap(*aids->btnSave);
    const auto names = aids->Records->List();
    ASSERT_EQ(names.size(), 1U);
    const auto read = aids->Records->Open(names[0]);
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(read.Record->Red, "Player");
    EXPECT_EQ(read.Record->Result, "*");
}

}  // namespace

namespace {

CChess::Core::GameRecord RecordOf(const std::string& red, const std::string& black, const std::string& result,
                                  std::vector<std::string> moves) {
    CChess::Core::GameRecord record;
    record.Red = red;
    record.Black = black;
    record.Result = result;
    record.Moves = std::move(moves);
    return record;
}

TEST_F(GameScreenAidsTest, TheSavedGamesListSaysSoWhenTheFolderIsEmpty) {
    LaunchWithAids();
    ReachMenu();
    ASSERT_TRUE(aids->btnRecords->gameObject().activeInHierarchy()) << "the list is reached from the menu";
    OpenRecordListFromTheMenu();
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(aids->RecordList->txtStatus->text(), "No saved games yet.\nSave a game from the game screen.");
    // The card and its buttons stay in the safe area on every simulated phone.
    for (const auto& profile : Platform::DeviceProfile::All()) {
        host->SimulateDevice(profile);
        host->AdvanceSeconds(0.2, 0.05);
        const auto& safe = host->Runtime().ScreenInfo().safeArea;
        for (const Platform::Component* part :
             {static_cast<const Platform::Component*>(aids->RecordList->rows[0].button.Get()),
              static_cast<const Platform::Component*>(aids->RecordList->btnClose.Get()),
              static_cast<const Platform::Component*>(aids->btnRecords.Get())}) {
            const auto rect = part->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
            EXPECT_GE(rect.x, safe.x - 0.5f) << profile.name << " " << part->gameObject().name();
            EXPECT_LE(rect.x + rect.width, safe.x + safe.width + 0.5f) << profile.name;
            EXPECT_GE(rect.y, safe.y - 0.5f) << profile.name << " " << part->gameObject().name();
            EXPECT_LE(rect.y + rect.height, safe.y + safe.height + 0.5f) << profile.name;
        }
        // The message reads clear of the buttons along the card's foot.
        const auto message =
            aids->RecordList->txtStatus->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
        for (const Platform::Component* button :
             {static_cast<const Platform::Component*>(aids->RecordList->btnClose.Get()),
              static_cast<const Platform::Component*>(aids->RecordList->btnNewer.Get()),
              static_cast<const Platform::Component*>(aids->RecordList->btnOlder.Get())}) {
            const auto rect = button->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
            const bool apart = message.y >= rect.y + rect.height || rect.y >= message.y + message.height ||
                               message.x >= rect.x + rect.width || rect.x >= message.x + message.width;
            EXPECT_TRUE(apart) << profile.name << ": the message runs under " << button->gameObject().name();
        }
    }
    Tap(*aids->RecordList->btnClose);
    EXPECT_FALSE(aids->IsRecordListShown());
    EXPECT_EQ(app.menu->AppState->CurrentScreen, App::Data::ScreenEnum::Menu);
}

TEST_F(GameScreenAidsTest, TheSavedGamesListIsNewestFirstAndATapReviewsTheRecord) {
    LaunchWithAids();
    ReachMenu();
    const std::vector<std::string> opening{"h2e2", "h9g7", "h0g2"};
    SaveRecord(RecordOf("Player", "Chuhe level 2", "1-0", opening),
               Platform::DateTime::FromParts(2026, 12, 20, 9, 5));
    SaveRecord(RecordOf("Player", "Player", "1/2-1/2", {"h2e2"}),
               Platform::DateTime::FromParts(2026, 12, 23, 21, 0));
    for (int minute = 0; minute < 4; ++minute) {
        SaveRecord(RecordOf("Chuhe level 1", "Player", "*", {"b2e2", "h9g7"}),
                   Platform::DateTime::FromParts(2026, 11, 1, 8, minute));
    }
    // A file the reader refuses is listed (the player sees it) but does not open; a file that is no
    // record name is not listed.
    std::ofstream(aids->Records->Folder() / "20261224-0800_broken.pgn")
        << "[Game \"Chinese Chess\"]\n\n1. H2-E2 H2-E2 *\n";
    std::ofstream(aids->Records->Folder() / "notes.txt") << "not a record";

    OpenRecordListFromTheMenu();
    const std::vector<std::string> firstPage = ShownRows();
    ASSERT_EQ(firstPage.size(), App::UI::RecordListPanel::ROWS_PER_PAGE);
    EXPECT_EQ(firstPage[0], "2026-12-24 08:00  ·  Cannot be opened | 20261224-0800_broken.pgn");
    // Moves counted as the move list numbers them; "You" facing the computer.
    EXPECT_EQ(firstPage[1], "2026-12-23 21:00  ·  Draw  ·  1 move | Player vs Player");
    EXPECT_EQ(firstPage[2], "2026-12-20 09:05  ·  Red wins  ·  2 moves | You vs Chuhe level 2");
    EXPECT_EQ(firstPage[3], "2026-11-01 08:03  ·  Unfinished  ·  1 move | Chuhe level 1 vs You");
    EXPECT_FALSE(aids->RecordList->rows[0].button->interactable);
    EXPECT_EQ(aids->RecordList->PageCount(), 2U);
    Tap(*aids->RecordList->btnOlder);
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{
                               "2026-11-01 08:01  ·  Unfinished  ·  1 move | Chuhe level 1 vs You",
                               "2026-11-01 08:00  ·  Unfinished  ·  1 move | Chuhe level 1 vs You"}));
    Tap(*aids->RecordList->btnNewer);
    EXPECT_EQ(ShownRows(), firstPage);

    Tap(*aids->RecordList->rows[0].button);
    EXPECT_FALSE(aids->IsReviewing()) << "the unreadable record does not open";
    Tap(*aids->RecordList->rows[2].button);
    ASSERT_TRUE(aids->IsReviewing());
    EXPECT_FALSE(aids->IsRecordListShown());
    EXPECT_EQ(aids->Review->MoveCount(), 3);
    Tap(*aids->btnLast);
    EXPECT_EQ(app.game.board->BoardPositionFen(), aids->Review->CurrentPlacement());
    // Closing the review goes back to the list it came from.
    Tap(*aids->btnCloseReview);
    EXPECT_FALSE(aids->IsReviewing());
    EXPECT_TRUE(aids->IsRecordListShown());
    EXPECT_EQ(app.menu->AppState->CurrentScreen, App::Data::ScreenEnum::Menu);

    // The back button closes the review (no pause popup over a replay), then the list.
    Tap(*aids->RecordList->rows[1].button);
    ASSERT_TRUE(aids->IsReviewing());
    host->PressKey(Platform::KeyCode::Escape);
    host->AdvanceSeconds(0.3, 0.05);
    EXPECT_FALSE(aids->IsReviewing());
    EXPECT_EQ(Find<App::UI::PopupGamePause>(), nullptr) << "no pause popup in a review";
    EXPECT_TRUE(aids->IsRecordListShown());
    host->PressKey(Platform::KeyCode::Escape);
    host->Step();
    EXPECT_FALSE(aids->IsRecordListShown());
    EXPECT_EQ(app.menu->AppState->CurrentScreen, App::Data::ScreenEnum::Menu);
}

// A 900 KB player name (a record may hold 1 MiB) is shown as a few characters: in the list of saved
// games and in the prompt for the kept game alike.
TEST_F(GameScreenAidsTest, AHugePlayerNameIsShownTrimmed) {
    LaunchWithAids();
    const std::string huge(std::size_t{900} * 1024, 'A');
    const std::string shown = std::string(App::Records::SavedRecordIndex::MAX_SHOWN_CHARACTERS, 'A') + "…";
    SaveRecord(RecordOf(huge, "Chuhe level 3", "*", {"h2e2"}),
               Platform::DateTime::FromParts(2026, 12, 20, 9, 5));
    ReachMenu();
    OpenRecordListFromTheMenu();
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"2026-12-20 09:05  ·  Unfinished  ·  1 move | " + shown +
                                                     " vs Chuhe level 3"}));

    // The prompt names the kept seats in the app's language, whatever the file's text.
    App::Records::SavedGame kept;
    kept.Record.Red = huge;
    kept.Record.Moves = {"h2e2"};
    ASSERT_TRUE(aids->Store->Save(kept));
    ASSERT_TRUE(RelaunchAsksToContinue());
    EXPECT_EQ(aids->ResumeDetails->text().rfind("You vs Chuhe level 2\n", 0), 0U)
        << aids->ResumeDetails->text().substr(0, 100);
    EXPECT_EQ(aids->Store->Load()->Record.Red, huge) << "the file keeps its stored text";
}

TEST_F(GameScreenAidsTest, SaveWritesTheMovesInTheMoveListsNotationAndTheyReadBack) {
    ASSERT_TRUE(LaunchAndStartAGame());
    PlayMove("h2e2");
    ASSERT_TRUE(UntilMovesAndThePlayerMayMove(2));
    PlayMove("h0g2");
    ASSERT_TRUE(UntilMovesAndThePlayerMayMove(4));
    const std::vector<std::string> moves = app.game.gameManager->GameMoves();
    using Option = PlayAidSettings::MoveListOption;
    struct Case {
        Option option;
        std::string format;
        std::string firstMove;
    };
    const std::vector<Case> cases = {
        {Option::Wxf, "WXF", "1. C2=5 "},
        {Option::Chinese, "Chinese", "1. 炮二平五 "},
        {Option::ChineseTraditional, "Chinese", "1. 炮二平五 "},
        {Option::Coordinate, "ICCS", "1. H2-E2 "},
        {Option::Hidden, "ICCS", "1. H2-E2 "},
    };
    for (const auto& c : cases) {
        PlayAidSettings::SetMoveList(c.option);
        Tap(*aids->btnSave);
        const std::string name = aids->Records->List().at(0);
        std::ifstream in(aids->Records->Folder() / name);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("[Format \"" + c.format + "\"]"), std::string::npos) << text;
        EXPECT_NE(text.find("\n" + c.firstMove), std::string::npos) << text;
        const auto read = aids->Records->Open(name);
        ASSERT_TRUE(read.Ok()) << read.Error << "\n" << text;
        EXPECT_EQ(read.Record->Moves, moves) << text;
    }
    // Hidden writes coordinates, as the save before it did: no copy of the same game.
    ASSERT_EQ(aids->Records->List().size(), cases.size() - 1);
    // The traditional list writes traditional characters: the second pair's Red horse advancing is 馬二進三.
    const std::string traditional = aids->Records->List().at(1);
    std::ifstream in(aids->Records->Folder() / traditional);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("2. 馬二進三"), std::string::npos) << text;
}

TEST_F(GameScreenAidsTest,
       TheTraditionalChineseScreenListsMovesInTraditionalCharactersUntilTheNotationIsChosen) {
    RunOptions options;
    options.language = "zh-Hant";
    LaunchWithAids(options);
    ReachMenu();
    EXPECT_EQ(aids->MoveListChoice(), PlayAidSettings::MoveListOption::ChineseTraditional);
    EXPECT_EQ(aids->MoveList->notation, CChess::Core::NotationStyle::ChineseTraditional);
    OpenRecordListFromTheMenu();
    EXPECT_EQ(aids->RecordList->txtStatus->text(), "還沒有儲存的棋局。\n可在對局畫面中儲存。");
    Tap(*aids->RecordList->btnClose);
    EXPECT_EQ(host->Runtime().Prefs().GetInt(PlayAidSettings::SETTING_MOVE_LIST, -1), -1);
    // A tap on the list goes on from traditional characters, and the choice is kept.
    aids->NextNotation();
    EXPECT_EQ(PlayAidSettings::GetMoveList(), PlayAidSettings::MoveListOption::Wxf);

    RunOptions simplified;
    simplified.language = "zh-Hans";
    host->Runtime().Prefs().DeleteKey(PlayAidSettings::SETTING_MOVE_LIST);
    host->Runtime().Prefs().Save();
    LaunchWithAids(simplified);
    EXPECT_EQ(aids->MoveList->notation, CChess::Core::NotationStyle::Chinese);
}

// ---- leaving, saving and the list's own buttons ---------------------------------------------------

TEST_F(GameScreenAidsTest, SaveShowsTheGamesTitleAndWritesNoCopyWithoutANewMove) {
    ASSERT_TRUE(LaunchAndStartAGame());
    PlayMove("h2e2");
    ASSERT_TRUE(UntilMovesAndThePlayerMayMove(2));
    Tap(*aids->btnSave);
    ASSERT_EQ(aids->Records->List().size(), 1U);
    const std::string name = aids->Records->List()[0];
    EXPECT_EQ(aids->Notice->text(), "Saved: You vs Chuhe level 2  ·  1 move") << "the title, not the file";
    EXPECT_EQ(aids->Notice->text().find(".pgn"), std::string::npos);
    EXPECT_TRUE(aids->NoticeBackground->activeInHierarchy());
    // Cream on dark wood, at least the size of the buttons' small labels.
    EXPECT_GE(aids->Notice->fontSize, App::Scenes::UiPalette::CaptionSize);

    host->AdvanceSeconds(2.5, 0.1);
    EXPECT_FALSE(aids->Notice->text().empty()) << "readable for about three seconds";
    Tap(*aids->btnSave);
    EXPECT_EQ(aids->Records->List(), (std::vector<std::string>{name})) << "the same game is not copied";
    EXPECT_EQ(aids->Notice->text(), "Already saved: You vs Chuhe level 2  ·  1 move");
    host->AdvanceSeconds(3.2, 0.1);
    EXPECT_TRUE(aids->Notice->text().empty());
    EXPECT_FALSE(aids->NoticeBackground->activeInHierarchy());

    PlayMove("h0g2");
    ASSERT_TRUE(UntilMovesAndThePlayerMayMove(4));
    Tap(*aids->btnSave);
    EXPECT_EQ(aids->Records->List().size(), 2U) << "a new move is a new save";
    EXPECT_EQ(aids->Notice->text(), "Saved: You vs Chuhe level 2  ·  2 moves");
}

TEST_F(GameScreenAidsTest, NewGameOnTheResumePromptStartsOne) {
    LaunchWithAids();
    ASSERT_TRUE(KeepGame({"h2e2", "h9g7"}));
    ASSERT_TRUE(RelaunchAsksToContinue());
    Tap(*aids->btnResumeNo);
    host->AdvanceSeconds(0.2, 0.05);
    CloseInterstitial();
    ASSERT_TRUE(UntilThePlayerMayMove());
    EXPECT_EQ(app.menu->AppState->CurrentScreen, App::Data::ScreenEnum::Game);
    EXPECT_TRUE(app.game.gameManager->GameMoves().empty()) << "a new game, not the kept one";
    EXPECT_FALSE(aids->Store->HasGame());
}

TEST_F(GameScreenAidsTest, ARecordIsDeletedFromTheListOnlyWhenTheQuestionIsAnsweredYes) {
    LaunchWithAids();
    ReachMenu();
    const std::string older = SaveRecord(RecordOf("Player", "Chuhe level 2", "1-0", {"h2e2", "h9g7", "h0g2"}),
                                         Platform::DateTime::FromParts(2026, 12, 20, 9, 5));
    const std::string newer = SaveRecord(RecordOf("Player", "Player", "1/2-1/2", {"h2e2"}),
                                         Platform::DateTime::FromParts(2026, 12, 23, 21, 0));
    OpenRecordListFromTheMenu();
    ASSERT_EQ(ShownRows().size(), 2U);
    const auto question = [this]() -> App::UI::PopupConfirm* {
        auto* open = Find<App::UI::PopupConfirm>();
        return open != nullptr && !open->IsAnswered() ? open : nullptr;
    };
    struct Case {
        const char* what;
        std::function<void()> answer;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {"Keep", [this] { TapNamed("BtnCancel"); }, {newer, older}},
        {"back", [this] { host->PressKey(Platform::KeyCode::Escape); }, {newer, older}},
        {"Delete", [this] { TapNamed("BtnConfirm"); }, {older}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tap(*aids->RecordList->rows[0].btnDelete);
        host->AdvanceSeconds(0.4, 0.05);
        ASSERT_NE(question(), nullptr) << "deleting asks first";
        EXPECT_NE(question()->txtMessage->text().find("Player vs Player"), std::string::npos)
            << "the question names the game";
        c.answer();
        host->AdvanceSeconds(0.6, 0.05);
        EXPECT_EQ(question(), nullptr);
        EXPECT_EQ(aids->Records->List(), c.left);
        EXPECT_TRUE(aids->IsRecordListShown()) << "the list stays";
    }
    EXPECT_EQ(ShownRows(),
              (std::vector<std::string>{"2026-12-20 09:05  ·  Red wins  ·  2 moves | You vs Chuhe level 2"}));
}

TEST_F(GameScreenAidsTest, AnUnfinishedRecordOfTheListIsPlayedOnAsAGame) {
    LaunchWithAids();
    ReachMenu();
    const std::vector<std::string> moves{"h2e2", "h9g7", "h0g2"};
    SaveRecord(RecordOf("Chuhe level 1", "Player", "*", moves),
               Platform::DateTime::FromParts(2026, 12, 20, 9, 5));
    SaveRecord(RecordOf("Player", "Chuhe level 2", "1-0", moves),
               Platform::DateTime::FromParts(2026, 12, 21, 9, 5));
    OpenRecordListFromTheMenu();
    EXPECT_FALSE(aids->RecordList->rows[0].btnPlayOn->gameObject().activeInHierarchy())
        << "a finished game is only reviewed";
    ASSERT_TRUE(aids->RecordList->rows[1].btnPlayOn->gameObject().activeInHierarchy());
    Tap(*aids->RecordList->rows[1].btnPlayOn);
    ASSERT_TRUE(UntilThePlayerMayMove());
    EXPECT_FALSE(aids->IsRecordListShown());
    EXPECT_FALSE(aids->IsReviewing()) << "a game, not a review";
    EXPECT_EQ(app.menu->AppState->CurrentScreen, App::Data::ScreenEnum::Game);
    EXPECT_EQ(app.game.gameManager->GameMoves(), moves);
    EXPECT_EQ(app.game.engine->ActiveColor, CChess::Core::PieceColor::Black) << "Black, the human, moves";
    EXPECT_EQ(app.game.gameState->playerRedType, CChess::Core::PlayerType::Computer);
    EXPECT_EQ(app.game.gameState->playerRedStrength, 1);
    EXPECT_EQ(app.game.gameState->playerBlackType, CChess::Core::PlayerType::Human);
    PlayMove("b9c7");
    ASSERT_TRUE(StepUntil([this] { return app.game.gameManager->GameMoves().size() == 5; }));
}

// ---- the move list's view ---------------------------------------------------------------------------

// A review of a long game: the list scrolls by a drag (and only scrolls), the notation changes by its
// switch, the rows fill the room a tall phone has, the text is as large as the buttons' labels.
TEST_F(GameScreenAidsTest, TheMoveListScrollsByDragAndChangesNotationOnlyByItsSwitch) {
    LaunchWithAids();
    ReachMenu();
    PlayAidSettings::SetMoveList(PlayAidSettings::MoveListOption::Wxf);
    CChess::Core::GameRecord record;
    // Twenty pairs of horse moves out and back.
    for (int pair = 0; pair < 10; ++pair) {
        for (const char* move : {"h0g2", "h9g7", "g2h0", "g7h9"})
            record.Moves.emplace_back(move);
    }
    ASSERT_TRUE(aids->OpenForReview(record));
    Tap(*aids->btnLast);
    host->Step();
    auto& list = *aids->MoveList;
    // The desktop window's room under the controls holds two rows of this size.
    ASSERT_GE(list.ShownRows().size(), 2U);
    EXPECT_EQ(list.ShownRows().back().rfind("20. ", 0), 0U) << "the current move in view";
    EXPECT_GE(list.txtMoves->fontSize, 50) << "as large as the row's button labels";
    EXPECT_EQ(aids->txtNotation->text(), "WXF") << "the switch says the notation";

    const auto rect = aids->MoveList->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    const Platform::Vector2 start{rect.x + rect.width * 0.4f, rect.y + rect.height * 0.6f};
    const float row = aids->MoveListScroll->rowPixels;
    // A finger moving down by three rows' height shows three earlier rows.
    host->PressPointer(start);
    host->Step();
    for (int step = 1; step <= 6; ++step) {
        host->MovePointer({start.x, start.y - row * 0.5f * static_cast<float>(step)});
        host->Step();
    }
    host->ReleasePointer({start.x, start.y - row * 3.0f});
    host->Step();
    EXPECT_EQ(list.RowsBack(), 3);
    EXPECT_EQ(list.ShownRows().back().rfind(std::to_string(20 - 3) + ". ", 0), 0U) << list.ShownRows().back();
    EXPECT_EQ(PlayAidSettings::GetMoveList(aids->defaultMoveList), PlayAidSettings::MoveListOption::Wxf)
        << "a drag never changes the notation";
    EXPECT_EQ(list.notation, CChess::Core::NotationStyle::Wxf);
    // A tap on the list's text changes nothing either; its switch does.
    Tap(start);
    EXPECT_EQ(list.notation, CChess::Core::NotationStyle::Wxf);
    Tap(*aids->btnNotation);
    EXPECT_EQ(list.notation, CChess::Core::NotationStyle::Coordinate);
    EXPECT_EQ(aids->txtNotation->text(), "ICCS");
    // A step of the review brings its move back into view.
    Tap(*aids->btnBack);
    EXPECT_EQ(list.RowsBack(), 0);
    EXPECT_EQ(list.ShownRows().back().rfind("20. ", 0), 0U);

    // A tall phone shows more rows in the room under the controls.
    host->SimulateDevice(*Platform::DeviceProfile::Find("Pixel3XL"));
    host->AdvanceSeconds(0.2, 0.05);
    EXPECT_GT(list.ShownRows().size(), 3U) << "the list fills the room it has";
    const auto tall = aids->MoveList->GetComponent<Platform::UI::RectTransform>()->ScreenRect();
    EXPECT_GE(tall.y, host->Runtime().ScreenInfo().safeArea.y - 0.5f) << "within the safe area";
}

// The prompt lies under the kept position it describes, on every phone, and the menu's own title and
// buttons give way while it asks.
TEST_F(GameScreenAidsTest, TheResumePromptLeavesTheKeptPositionInView) {
    LaunchWithAids();
    ASSERT_TRUE(KeepGame({"h2e2", "h9g7"}));
    ASSERT_TRUE(RelaunchAsksToContinue());
    auto* menuGroup =
        app.btnSettings->transform().parent()->gameObject().GetComponent<Platform::UI::CanvasGroup>();
    ASSERT_NE(menuGroup, nullptr);
    EXPECT_EQ(menuGroup->alpha, 0.0f) << "Start and Settings do not lie over the board meanwhile";
    for (const auto& profile : Platform::DeviceProfile::All()) {
        host->SimulateDevice(profile);
        host->AdvanceSeconds(0.2, 0.05);
        const Platform::Rect board = BoardOnScreen();
        auto* card = aids->ResumePrompt->transform().Find("Card");
        ASSERT_NE(card, nullptr);
        const auto rect = card->gameObject().GetComponent<Platform::UI::RectTransform>()->ScreenRect();
        // The lowest pieces stand a margin inside the board's edge; the card stops at the edge.
        EXPECT_LE(rect.y + rect.height, board.y + 0.5f) << profile.name << ": the prompt covers the board";
        EXPECT_GE(rect.y, host->Runtime().ScreenInfo().safeArea.y - 0.5f) << profile.name;
    }
    Tap(*aids->btnResumeYes);
    EXPECT_EQ(app.menu->AppState->CurrentScreen, App::Data::ScreenEnum::Game);
}

}  // namespace
