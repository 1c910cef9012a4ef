// Any bytes, split at the first NUL, as two file names found in the records folder. Traps when the
// listing's order is not a strict order (a name before itself, or two names each before the other),
// when the date read from a name is not a prefix of it or not a real date, or when the date shown
// for it does not follow from that prefix; and when a name's players trimmed for a row are longer
// than a row keeps or cut inside a UTF-8 sequence.
#include <cstddef>
#include <cstdint>
#include <string>

#include "App/Records/GameRecordFolder.h"
#include "App/Records/SavedRecordIndex.h"
#include "CChess/Core/Utils/TextExcerpt.h"
#include "Platform/Clock/DateTime.h"

namespace {

// What a row keeps of a name: a prefix of it of at most MAX_SHOWN_CHARACTERS characters (four
// bytes each at most) that ends between two UTF-8 sequences, then "…" when it was cut.
void CheckShown(const std::string& text) {
    using App::Records::SavedRecordIndex;
    using CChess::Core::TextExcerpt;
    const std::string shown = SavedRecordIndex::Shown(text);
    if (shown == text) return;
    const std::string_view ellipsis = "…";
    std::string_view kept = shown;
    if (!kept.ends_with(ellipsis)) __builtin_trap();
    kept.remove_suffix(ellipsis.size());
    if (kept.size() >= text.size() || text.compare(0, kept.size(), kept) != 0) __builtin_trap();
    if (kept.size() > 4 * SavedRecordIndex::MAX_SHOWN_CHARACTERS) __builtin_trap();
    const std::string_view whole = text;
    for (std::size_t start = kept.size() >= 3 ? kept.size() - 3 : 0; start < kept.size(); ++start) {
        if (start + TextExcerpt::Utf8SequenceLength(whole.substr(start)) > kept.size()) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const std::string first = bytes.substr(0, split);
    const std::string second = split == std::string::npos ? std::string() : bytes.substr(split + 1);
    using App::Records::GameRecordFolder;
    if (GameRecordFolder::ListsBefore(first, first)) __builtin_trap();
    if (GameRecordFolder::ListsBefore(first, second) && GameRecordFolder::ListsBefore(second, first))
        __builtin_trap();
    for (const std::string& name : {first, second}) {
        const std::string_view stamp = GameRecordFolder::StampOf(name);
        if (!stamp.empty() && (stamp.size() != 13 || name.compare(0, stamp.size(), stamp) != 0))
            __builtin_trap();
        if (!stamp.empty() && !Platform::DateTime::ParseExact(stamp, "yyyyMMdd-HHmm")) __builtin_trap();
        const std::string when = App::Records::SavedRecordIndex::WhenOfName(name);
        if (when.empty() != stamp.empty()) __builtin_trap();
        if (!when.empty() && when.size() != 16) __builtin_trap();
        if (!when.empty() && !Platform::DateTime::ParseExact(when, "yyyy-MM-dd HH:mm")) __builtin_trap();
        CheckShown(name);
    }
    return 0;
}
