#include "OrvoFramework/UI/Components/Texts/SimpleTextProgress.h"

#include "OrvoFramework/Common/Utils/StringUtils.h"

namespace OrvoFramework::UI {

void SimpleTextProgress::SetProgress(float progress) {
    if (TxtProgress) TxtProgress->SetText(StringUtils::FormatPercentage(progress, PrefixText));
}

}  // namespace OrvoFramework::UI
