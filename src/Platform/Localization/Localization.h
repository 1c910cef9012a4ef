#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class Localizer;
class Sprite;

// The current runtime's translations, for game code.
class Localization {
  public:
    static std::string GetText(std::string_view term);
    static std::shared_ptr<Sprite> GetSprite(std::string_view term);
    static const std::string& CurrentLanguage();

  private:
    static Localizer& Current();
};

}  // namespace Platform
