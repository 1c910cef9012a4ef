#include "Platform/Localization/Localization.h"

#include "Platform/Localization/Localizer.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform {

Localizer& Localization::Current() {
    return Runtime::Current().Translations();
}

std::string Localization::GetText(std::string_view term) {
    return Current().GetText(term);
}
std::shared_ptr<Sprite> Localization::GetSprite(std::string_view term) {
    return Current().GetSprite(term);
}
const std::string& Localization::CurrentLanguage() {
    return Current().CurrentLanguage();
}

}  // namespace Platform
