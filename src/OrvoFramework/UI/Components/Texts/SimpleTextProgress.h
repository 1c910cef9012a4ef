#pragma once

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/Text.h"

namespace OrvoFramework::UI {

// A percentage label, bound for instance to LoadingBar::OnProgressUpdated: "<prefix>45%".
class SimpleTextProgress : public Platform::Component {
  public:
    Platform::Handle<Platform::UI::Text> TxtProgress;
    std::string PrefixText;

    void SetProgress(float progress);
};

}  // namespace OrvoFramework::UI
