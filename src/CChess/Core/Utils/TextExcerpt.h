#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace CChess::Core {

// A short, printable quotation of text from outside, for messages: at most `maxCharacters` characters in
// double quotes, with control characters, quotes, backslashes and bytes that are not UTF-8 escaped (\xNN,
// \", \\), and a note of the full length when the text was cut. Well-formed UTF-8 (Chinese move texts)
// is quoted as it is.
class TextExcerpt {
  public:
    TextExcerpt() = delete;

    static constexpr std::size_t DEFAULT_MAX_CHARACTERS = 40;

    static std::string Quote(std::string_view text, std::size_t maxCharacters = DEFAULT_MAX_CHARACTERS);
    // Length in bytes of the UTF-8 sequence starting text[0], or 0 when it is not a well-formed sequence
    // of a code point (overlong forms, surrogates and values beyond U+10FFFF are not).
    static std::size_t Utf8SequenceLength(std::string_view text);
};

}  // namespace CChess::Core
