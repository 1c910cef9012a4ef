#pragma once

namespace Platform {

// Where a page finds its font: the build packs a subset of a CJK font (the characters of the
// game's languages and pieces, see tools/web/font-characters.txt) into the module's file system,
// since a browser offers no fontconfig and no font files of its own to a module.
class WebFonts {
  public:
    static constexpr const char* PackagedCjkFont = "/fonts/cjk-subset.ttf";
};

}  // namespace Platform
