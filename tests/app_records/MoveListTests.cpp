#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/PlayAids/MoveListPanel.h"
#include "App/Records/PlayAidSettings.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Storage/PlayerPrefs.h"

namespace {

using App::Records::PlayAidSettings;
using App::UI::MoveListPanel;
using CChess::Core::NotationStyle;

struct RowsCase {
    std::vector<std::string> texts;
    bool blackOpens;
    int highlight;
    std::vector<std::string> rows;
};

TEST(MoveListRows, AreNumberedByPairWithRedFirst) {
    const std::vector<RowsCase> cases = {
        {{}, false, -1, {}},
        {{"a"}, false, -1, {"1. a"}},
        {{"a", "b", "c"}, false, -1, {"1. a b", "2. c"}},
        // Black opened: the first pair has no Red move.
        {{"b"}, true, -1, {"1. … b"}},
        {{"b", "c", "d"}, true, -1, {"1. … b", "2. c d"}},
        // In review the last move made is marked.
        {{"a", "b", "c"}, false, 2, {"1. a <color=#C0392B>b</color>", "2. c"}},
        {{"a", "b", "c"}, false, 0, {"1. a b", "2. c"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoveListPanel::FormatRows(c.texts, c.blackOpens, c.highlight), c.rows)
            << c.texts.size() << " moves, black opens " << c.blackOpens;
    }
}

class MoveListPanelTest : public ::testing::Test {
  protected:
    Platform::HeadlessHost host;
    MoveListPanel* panel = nullptr;
    Platform::UI::Text* label = nullptr;

    void SetUp() override {
        auto& object = host.Scene().CreateObject("MoveList");
        label = &object.AddComponent<Platform::UI::Text>();
        panel = &object.AddComponent<MoveListPanel>();
        panel->txtMoves = *label;
        panel->VisibleRows = 2;
    }
};

TEST_F(MoveListPanelTest, ShowsTheGameInEachNotationAndKeepsTheLastRowsInView) {
    const std::vector<std::string> moves{"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"};
    const std::vector<std::pair<NotationStyle, std::string>> cases = {
        {NotationStyle::Chinese, "2. 马二进三 车９平８\n3. 车一平二"},
        {NotationStyle::ChineseTraditional, "2. 馬二進三 車９平８\n3. 車一平二"},
        {NotationStyle::Wxf, "2. H2+3 R9=8\n3. R1=2"},
        {NotationStyle::Coordinate, "2. h0g2 i9h9\n3. i0h0"},
    };
    panel->ShowGame("", moves);
    for (const auto& [style, shown] : cases) {
        panel->SetNotation(style);
        EXPECT_EQ(label->text(), shown) << static_cast<int>(style);
        ASSERT_EQ(panel->Rows().size(), 3U);
    }
    EXPECT_EQ(panel->Rows().front(), "1. h2e2 h9g7") << "the older rows are kept, only scrolled out";
}

TEST_F(MoveListPanelTest, InReviewKeepsTheMarkedMoveInView) {
    const std::vector<std::string> moves{"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"};
    panel->notation = NotationStyle::Coordinate;
    panel->ShowGame("", moves, 1);
    EXPECT_EQ(label->text(), "1. <color=#C0392B>h2e2</color> h9g7\n2. h0g2 i9h9");
    panel->ShowGame("", moves, 6);
    EXPECT_EQ(label->text(), "2. h0g2 i9h9\n3. i0h0 <color=#C0392B>b9c7</color>");
}

TEST_F(MoveListPanelTest, AGameOpenedByBlackStartsWithAnEmptyRedSlot) {
    panel->notation = NotationStyle::Wxf;
    panel->ShowGame("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", {"h7e7", "h2e2"});
    EXPECT_EQ(label->text(), "1. … C8=5\n2. C2=5");
}

TEST(PlayAidSettings, AreStoredAndAnOutOfRangeValueReadsAsTheDefault) {
    Platform::HeadlessHost host;
    EXPECT_EQ(PlayAidSettings::GetMoveList(), PlayAidSettings::MoveListOption::Chinese);
    EXPECT_TRUE(PlayAidSettings::IsHintShown());
    EXPECT_TRUE(PlayAidSettings::IsResumeOffered());
    PlayAidSettings::SetMoveList(PlayAidSettings::MoveListOption::Wxf);
    PlayAidSettings::SetHintShown(false);
    PlayAidSettings::SetResumeOffered(false);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(PlayAidSettings::SETTING_MOVE_LIST), 2);
    EXPECT_EQ(PlayAidSettings::NotationOf(PlayAidSettings::GetMoveList()), NotationStyle::Wxf);
    EXPECT_FALSE(PlayAidSettings::IsHintShown());
    EXPECT_FALSE(PlayAidSettings::IsResumeOffered());
    PlayAidSettings::SetMoveList(PlayAidSettings::MoveListOption::Hidden);
    EXPECT_FALSE(PlayAidSettings::IsMoveListShown());
    for (const int stored : {-1, 5, 1000}) {
        Platform::PlayerPrefs::SetInt(PlayAidSettings::SETTING_MOVE_LIST, stored);
        EXPECT_EQ(PlayAidSettings::GetMoveList(), PlayAidSettings::MoveListOption::Chinese) << stored;
    }
}

}  // namespace
