#include "OrvoFramework/Common/Components/StartActive.h"

#include "Platform/Core/GameObject.h"

namespace OrvoFramework {

void StartActive::Start() {
    gameObject().SetActive(Active);
}

}  // namespace OrvoFramework
