#include "App/ComponentsUI/Others/LoadingDelayCover.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Tasks/WaitForSeconds.h"
#include "Platform/Tweens/Tweens.h"

namespace App::UI {

void LoadingDelayCover::Awake() {
    if (txtLoading) {
        txtLoading->color.a = 0.0f;
    }
}

void LoadingDelayCover::AnimShow(float delaySecs) {
    StartCoroutine(AnimCoroutine(delaySecs));
}

Platform::Task LoadingDelayCover::AnimCoroutine(float delaySecs) {
    if (txtLoading) {
        Platform::Tweens::Fade(*txtLoading, 1.0f, 1.0f)
            .SetEase(Platform::Ease::InOutQuad)
            .SetLoops(-1, Platform::LoopType::Yoyo);
    }
    co_await Platform::WaitForSeconds{delaySecs};
    scene().Destroy(gameObject());
}

}  // namespace App::UI
