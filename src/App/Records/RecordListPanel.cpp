/*
 * Builds a card that lists saved games a page at a time, and reports what the player picks on it.
 * Build makes a fixed set of row objects once and leaves the card hidden; Show then hands over the
 * entries, and Refresh maps the current page onto those rows. The entries and the page number are
 * the shared state: a change to either must be followed by Refresh, or rows and clicks disagree.
 * Clicks look up the entry at that moment and send its file name out through the panel's events,
 * so opening, playing on and deleting are left to the listeners.
 */
#include "App/Records/RecordListPanel.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "App/Data/LocalizedTerms.h"
#include "App/Scene/OrientationLayout.h"
#include "App/Scene/ScaleToFit.h"
#include "App/Scene/UiArt.h"
#include "App/Scene/UiBuild.h"
#include "App/Scene/UiPalette.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace App::UI {

using Data::LocalizedTerms;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;
using Records::SavedRecordIndex;
using Scenes::UiArt;
using Scenes::UiBuild;
using Scenes::UiPalette;

namespace {

// The width counts when the screen is held sideways and for the panel art; upright, the width
// comes from the parent less CARD_INSET on both sides.
constexpr Vector2 CARD{980, 1500};
constexpr float CARD_INSET = 30.0f;
// On a card 980 wide this leaves 980 - 2 * 50 = 880, the width in ROW that the row art is made
// for. Change the three together.
constexpr float ROW_INSET = 50.0f;
constexpr Vector2 ROW{880, 200};
// The row height of 200 plus a gap of 15.
constexpr float ROW_STEP = 215.0f;
// Measured down from the card's top edge, hence negative. The title ends at -160, which leaves 30
// above the first row.
constexpr float FIRST_ROW_TOP = -190.0f;
constexpr Vector2 PAGE_BUTTON{150, 130};
// A row's own buttons, side by side at the right of its second line, whose text stops short of them.
constexpr Vector2 ROW_BUTTON{170, 72};
constexpr float ROW_BUTTON_GAP = 12.0f;
// Two buttons and a gap to the left, between and to the right of them: 2 * 170 + 3 * 12 = 376.
constexpr float ROW_BUTTONS_WIDTH = 2 * ROW_BUTTON.x + 3 * ROW_BUTTON_GAP;
constexpr Vector2 CLOSE_BUTTON{300, 140};
// The paging buttons, then the page label, from the card's left edge; Close at its right.
constexpr float EDGE = 60.0f;
constexpr float GAP = 20.0f;
constexpr float PAGE_LABEL_WIDTH = 220.0f;

// The rect stretches with its row, starting 30 from the left and ending 30 plus `rightSpace` from
// the right. In a row 880 wide the players' line gets 880 - 60 - 376 = 444.
Platform::UI::Text& Line(GameObject& parent, const std::string& name, float top, float height, int size,
                         Color color, float rightSpace = 0.0f) {
    auto& rect = UiBuild::Node(parent, name);
    rect.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {30, top}, {-60 - rightSpace, height});
    auto& text = UiBuild::Text(rect.gameObject(), "", size, color, Platform::UI::TextAnchor::MiddleLeft);
    // The lines show names and file names taken from records, so characters that look like markup
    // must appear as they are.
    text.supportRichText = false;
    return text;
}

// Any other result text, an empty one included, reads as unfinished. Whether a game can be played
// on is decided by the entry's own flag in Refresh, not by this text.
std::string ResultText(const std::string& result) {
    if (result == "1-0") return LocalizedTerms::Text(LocalizedTerms::result_red_wins);
    if (result == "0-1") return LocalizedTerms::Text(LocalizedTerms::result_black_wins);
    if (result == "1/2-1/2") return LocalizedTerms::Text(LocalizedTerms::result_draw);
    return LocalizedTerms::Text(LocalizedTerms::result_unfinished);
}

// The status line sits under the rows, where a line about a record that did not open belongs. An
// empty list says so where its first row would be: under the rows its two lines ran under Close.
void PlaceStatus(Platform::UI::RectTransform& status, bool listEmpty) {
    // The top of the row that would follow the last one on a full page, so the line keeps its
    // place when a page is only partly filled.
    const float belowRows = FIRST_ROW_TOP - ROW_STEP * static_cast<float>(RecordListPanel::ROWS_PER_PAGE);
    status.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0, listEmpty ? FIRST_ROW_TOP : belowRows},
               {-2 * ROW_INSET, listEmpty ? ROW.y : 110.0f});
}

}  // namespace

RecordListPanel& RecordListPanel::Build(GameObject& parent, const UiArt& art) {
    auto& root = UiBuild::Fill(parent, "RecordList");
    UiBuild::Image(UiBuild::Fill(root.gameObject(), "Backdrop", -400.0f).gameObject(), nullptr,
                   Color{0.05f, 0.03f, 0.02f, 0.70f}, true);
    // Added before the rows are built because their listeners capture it by reference.
    auto& panel = root.gameObject().AddComponent<RecordListPanel>();

    auto& card = UiBuild::Node(root.gameObject(), "Card");
    // As wide as the screen allows (a narrow phone's canvas is under 1000 units wide), as tall as set.
    card.Set({0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-2 * CARD_INSET, CARD.y});
    UiBuild::Image(card.gameObject(), art.Panel(CARD), Color::White(), true);
    // Held sideways the card keeps its upright shape, shrunk to the screen's height.
    root.gameObject().AddComponent<Scenes::OrientationLayout>().Add(
        card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CARD});
    card.gameObject().AddComponent<Scenes::ScaleToFit>();
    auto& title = UiBuild::Node(card.gameObject(), "Title");
    title.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -50}, {880, 110});
    UiBuild::Text(title.gameObject(), LocalizedTerms::Text(LocalizedTerms::label_saved_games),
                  UiPalette::HeadingSize, UiPalette::Ink);

    for (std::size_t index = 0; index < ROWS_PER_PAGE; ++index) {
        auto& rowRect = UiBuild::Node(card.gameObject(), fmt::format("Row{}", index));
        // The third row (index 2), for example, has its top at -190 - 2 * 215 = -620.
        rowRect.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                    {0, FIRST_ROW_TOP - ROW_STEP * static_cast<float>(index)}, {-2 * ROW_INSET, ROW.y});
        UiBuild::Image(rowRect.gameObject(), art.Pill(ROW, 30), UiPalette::Wood.WithAlpha(0.55f), true);
        auto& button = rowRect.gameObject().AddComponent<Platform::UI::Button>();
        button.transition = Platform::UI::Selectable::Transition::ColorTint;
        Row row;
        row.button = button;
        row.title = Line(rowRect.gameObject(), "When", -22, 80, UiPalette::CaptionSize + 4, UiPalette::Ink);
        row.players = Line(rowRect.gameObject(), "Players", -102, 76, UiPalette::CaptionSize,
                           UiPalette::WoodDark, ROW_BUTTONS_WIDTH);
        // The index is the row's place on the page, captured by value. Choose adds the page at the
        // time of the click, so the listeners stay right when the page turns.
        button.onClick.AddListener(panel, [&panel, index] { panel.Choose(index); });
        constexpr int BUTTON_LABEL = UiPalette::CaptionSize - 6;
        row.btnPlayOn = UiBuild::LabelButton(rowRect.gameObject(), "BtnPlayOn", art, {1.0f, 0.0f},
                                             {-2 * ROW_BUTTON_GAP - ROW_BUTTON.x, 14}, ROW_BUTTON,
                                             LocalizedTerms::Text(LocalizedTerms::btn_play_on),
                                             UiArt::ButtonStyle::Primary, BUTTON_LABEL);
        row.btnDelete = UiBuild::LabelButton(
            rowRect.gameObject(), "BtnDelete", art, {1.0f, 0.0f}, {-ROW_BUTTON_GAP, 14}, ROW_BUTTON,
            LocalizedTerms::Text(LocalizedTerms::btn_delete), UiArt::ButtonStyle::Secondary, BUTTON_LABEL);
        // EntryOfRow gives null for a row past the end of the list, and the click then does
        // nothing.
        row.btnPlayOn->onClick.AddListener(panel, [&panel, index] {
            if (const auto* entry = panel.EntryOfRow(index)) panel.OnPlayOnChosen.Invoke(entry->fileName);
        });
        row.btnDelete->onClick.AddListener(panel, [&panel, index] {
            if (const auto* entry = panel.EntryOfRow(index)) panel.OnDeleteChosen.Invoke(entry->fileName);
        });
        panel.rows.push_back(row);
    }

    auto& status = UiBuild::Node(card.gameObject(), "Status");
    // A starting place only; Show moves the line again to suit the list it is given.
    PlaceStatus(status, false);
    panel.txtStatus = UiBuild::Text(status.gameObject(), "", UiPalette::CaptionSize, UiPalette::LacquerDark);
    panel.txtStatus->horizontalOverflow = Platform::UI::HorizontalWrapMode::Wrap;
    panel.txtStatus->supportRichText = false;

    panel.btnNewer = UiBuild::LabelButton(card.gameObject(), "BtnNewer", art, {0.0f, 0.0f}, {EDGE, 70},
                                          PAGE_BUTTON, "<", UiArt::ButtonStyle::Dark, 52);
    panel.btnOlder = UiBuild::LabelButton(card.gameObject(), "BtnOlder", art, {0.0f, 0.0f},
                                          {EDGE + PAGE_BUTTON.x + GAP, 70}, PAGE_BUTTON, ">",
                                          UiArt::ButtonStyle::Dark, 52);
    auto& pageLabel = UiBuild::Node(card.gameObject(), "PageLabel");
    // The label starts at 60 + 2 * (150 + 20) = 400 and ends at 620, measured from the card's left
    // edge.
    pageLabel.Set({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {EDGE + 2 * (PAGE_BUTTON.x + GAP), 70},
                  {PAGE_LABEL_WIDTH, PAGE_BUTTON.y});
    panel.txtPage = UiBuild::Text(pageLabel.gameObject(), "", UiPalette::CaptionSize, UiPalette::WoodDark);
    panel.btnClose = UiBuild::LabelButton(card.gameObject(), "BtnCloseList", art, {1.0f, 0.0f}, {-EDGE, 65},
                                          CLOSE_BUTTON, LocalizedTerms::Text(LocalizedTerms::btn_close),
                                          UiArt::ButtonStyle::Secondary, 52);
    // "Newer" steps towards the front of the list. Nothing here sorts, so the caller must pass the
    // entries newest first for the button names to hold.
    panel.btnNewer->onClick.AddListener(panel, [&panel] { panel.PreviousPage(); });
    panel.btnOlder->onClick.AddListener(panel, [&panel] { panel.NextPage(); });
    panel.btnClose->onClick.AddListener(panel, [&panel] { panel.OnCloseClicked.Invoke(); });
    // Show fills the card but does not activate it; whoever opens the list has to do both.
    root.gameObject().SetActive(false);
    return panel;
}

// Joins the parts that exist with a dot between them: date, result and move count for a readable
// record, date and a notice for an unreadable one. Without a date the title starts at the next
// part, with no leading dot.
std::string RecordListPanel::TitleOf(const SavedRecordIndex::Entry& entry) {
    std::vector<std::string> parts;
    if (!entry.when.empty()) {
        parts.push_back(entry.when);
    }
    if (!entry.Readable()) {
        parts.push_back(LocalizedTerms::Text(LocalizedTerms::msg_record_unreadable));
    } else {
        parts.push_back(ResultText(entry.result));
        parts.push_back(LocalizedTerms::MoveCount(entry.numberedMoves));
    }
    std::string title;
    for (const std::string& part : parts) {
        title += title.empty() ? part : "  ·  " + part;
    }
    return title;
}

std::string RecordListPanel::PlayersOf(const SavedRecordIndex::Entry& entry) {
    if (!entry.Readable()) {
        // No player names can be relied on here, so the file name tells the player which record it
        // is.
        return entry.fileName;
    }
    // The stored names say who played; the row names them in the app's language.
    return LocalizedTerms::Filled(LocalizedTerms::label_players,
                                  {SavedRecordIndex::ShownName(entry.red, entry.black),
                                   SavedRecordIndex::ShownName(entry.black, entry.red)});
}

void RecordListPanel::Show(std::vector<SavedRecordIndex::Entry> shown) {
    entries = std::move(shown);
    // The new list may be shorter than the old one, and the old page could lie past its end.
    page = 0;
    // This also clears an earlier message. A caller that reports a reason on a refreshed list must
    // call SetStatus after Show.
    SetStatus(entries.empty() ? LocalizedTerms::Text(LocalizedTerms::msg_no_saved_games) : std::string());
    if (txtStatus) {
        if (auto* status = txtStatus->gameObject().GetComponent<Platform::UI::RectTransform>()) {
            PlaceStatus(*status, entries.empty());
        }
    }
    Refresh();
}

void RecordListPanel::SetStatus(const std::string& text) {
    if (txtStatus) {
        txtStatus->SetText(text);
    }
}

std::size_t RecordListPanel::PageCount() const {
    // Rounds up, and counts an empty list as one page. With 5 rows to a page, 11 entries would
    // give (11 + 4) / 5 = 3.
    return std::max<std::size_t>(1, (entries.size() + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE);
}

void RecordListPanel::NextPage() {
    if (page + 1 < PageCount()) {
        ++page;
        Refresh();
    }
}

void RecordListPanel::PreviousPage() {
    // Page 0 is the front of the list; the check keeps the number from going below it.
    if (page > 0) {
        --page;
        Refresh();
    }
}

void RecordListPanel::Refresh() {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // With 5 rows to a page, row 2 of page 1 would be entry 7; in a list of 6 that row is
        // unused and hidden.
        const std::size_t at = page * ROWS_PER_PAGE + index;
        const Row& row = rows[index];
        const bool used = at < entries.size();
        if (row.button) {
            row.button->gameObject().SetActive(used);
            // An unreadable record keeps its row but cannot be opened. `used` has to be tested
            // first, since it guards the index into the entries.
            row.button->interactable = used && entries[at].Readable();
        }
        if (row.btnPlayOn) {
            row.btnPlayOn->gameObject().SetActive(used && entries[at].Readable() && entries[at].unfinished);
        }
        if (row.btnDelete) {
            // Offered for unreadable records too, so they can be removed from the list.
            row.btnDelete->gameObject().SetActive(used);
        }
        // Hidden rows keep their old text, which is replaced before they show again.
        if (used && row.title && row.players) {
            row.title->SetText(TitleOf(entries[at]));
            row.players->SetText(PlayersOf(entries[at]));
        }
    }
    // A single page hides both paging buttons and empties the label; with more pages the button at
    // either end stays visible but disabled.
    const bool paged = PageCount() > 1;
    if (btnNewer) {
        btnNewer->gameObject().SetActive(paged);
        btnNewer->interactable = page > 0;
    }
    if (btnOlder) {
        btnOlder->gameObject().SetActive(paged);
        btnOlder->interactable = page + 1 < PageCount();
    }
    if (txtPage) {
        txtPage->SetText(paged ? fmt::format("{} / {}", page + 1, PageCount()) : std::string());
    }
}

// The pointer leads into the panel's own entries and holds only until Show replaces them.
const SavedRecordIndex::Entry* RecordListPanel::EntryOfRow(std::size_t row) const {
    const std::size_t at = page * ROWS_PER_PAGE + row;
    return at < entries.size() ? &entries[at] : nullptr;
}

void RecordListPanel::Choose(std::size_t row) {
    const std::size_t at = page * ROWS_PER_PAGE + row;
    // Checks again what Refresh already set on the button, so a direct call with an empty or
    // unreadable row is ignored as well.
    if (at < entries.size() && entries[at].Readable()) {
        OnRecordChosen.Invoke(entries[at].fileName);
    }
}

}  // namespace App::UI
