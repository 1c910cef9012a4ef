#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "App/Records/SavedRecordIndex.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

namespace Platform {
class GameObject;
}
namespace App::Scenes {
class UiArt;
}

namespace App::UI {

// The list of saved games: a card of rows (date and result, then the players), newest first, a page
// at a time; a tap on a row asks for that record. An empty folder says so.
class RecordListPanel : public Platform::Component {
  public:
    static constexpr std::size_t ROWS_PER_PAGE = 5;

    struct Row {
        Platform::Handle<Platform::UI::Button> button;
        Platform::Handle<Platform::UI::Text> title;
        Platform::Handle<Platform::UI::Text> players;
        Platform::Handle<Platform::UI::Button> btnPlayOn;
        Platform::Handle<Platform::UI::Button> btnDelete;
    };

    std::vector<Row> rows;
    Platform::Handle<Platform::UI::Text> txtStatus;
    Platform::Handle<Platform::UI::Text> txtPage;
    Platform::Handle<Platform::UI::Button> btnNewer;
    Platform::Handle<Platform::UI::Button> btnOlder;
    Platform::Handle<Platform::UI::Button> btnClose;

    // The file name of the record tapped.
    Platform::Event<const std::string&> OnRecordChosen;
    // A row's own buttons: play an unfinished game on, delete a record (the owner asks first).
    Platform::Event<const std::string&> OnPlayOnChosen;
    Platform::Event<const std::string&> OnDeleteChosen;
    Platform::Event<> OnCloseClicked;

    // Builds the card, hidden, filling `parent` (a backdrop over the screens).
    static RecordListPanel& Build(Platform::GameObject& parent, const Scenes::UiArt& art);

    // Shows the entries from the first page; the status line says when there are none.
    void Show(std::vector<Records::SavedRecordIndex::Entry> entries);
    // A line under the rows: why a record did not open.
    void SetStatus(const std::string& text);
    void NextPage();
    void PreviousPage();
    std::size_t Page() const { return page; }
    std::size_t PageCount() const;
    const std::vector<Records::SavedRecordIndex::Entry>& Entries() const { return entries; }

    // "2026-12-23 17:31 · Red wins · 42 moves" in the app's language.
    static std::string TitleOf(const Records::SavedRecordIndex::Entry& entry);
    static std::string PlayersOf(const Records::SavedRecordIndex::Entry& entry);

  private:
    void Refresh();
    void Choose(std::size_t row);
    // The entry of a row on the page shown, or none.
    const Records::SavedRecordIndex::Entry* EntryOfRow(std::size_t row) const;

    std::vector<Records::SavedRecordIndex::Entry> entries;
    std::size_t page = 0;
};

}  // namespace App::UI
