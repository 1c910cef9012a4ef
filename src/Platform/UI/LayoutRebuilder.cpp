#include "Platform/UI/LayoutRebuilder.h"

#include <memory>
#include <string>

#include "Platform/Core/Scene.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutUtility.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIWalker.h"

namespace Platform::UI {

namespace {

void Fit(GameObject& object, ContentSizeFitter& fitter) {
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    LayoutUtility::Sizes sizes = LayoutUtility::Of(object);
    Vector2 delta = rt->sizeDelta();
    auto pick = [](ContentSizeFitter::FitMode mode, float min, float preferred, float keep) {
        if (mode == ContentSizeFitter::FitMode::MinSize) {
            return min;
        }
        if (mode == ContentSizeFitter::FitMode::PreferredSize) {
            return preferred;
        }
        return keep;
    };
    // A fitted axis must not stretch with its parent: the anchors collapse to their lower value.
    if (fitter.horizontalFit != ContentSizeFitter::FitMode::Unconstrained) {
        rt->SetAnchorMax({rt->anchorMin().x, rt->anchorMax().y});
    }
    if (fitter.verticalFit != ContentSizeFitter::FitMode::Unconstrained) {
        rt->SetAnchorMax({rt->anchorMax().x, rt->anchorMin().y});
    }
    delta.x = pick(fitter.horizontalFit, sizes.min.x, sizes.preferred.x, delta.x);
    delta.y = pick(fitter.verticalFit, sizes.min.y, sizes.preferred.y, delta.y);
    rt->SetSizeDelta(delta);
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
        Fit(object, *fitter);
    }
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
        group->Arrange();
    }
    for (Transform* child : object.transform().children()) {
        Rebuild(child->gameObject());
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Rebuild(root.gameObject());
}

void LayoutRebuilder::RebuildAll(const Scene& scene) {
    for (Canvas* canvas : UIWalker::RootCanvases(scene)) {
        Rebuild(canvas->gameObject());
    }
}

void LayoutRebuilder::InstallFrameSteps(Scene& scene) {
    Runtime* runtime = Runtime::Owning(scene);
    if (runtime == nullptr) return;
    // Components added since the last pass (a scene built between frames) are laid out before the
    // frame's input is hit-tested; everything else was laid out at the end of the frame before.
    auto lastPass = std::make_shared<uint64_t>(0);
    runtime->AddEarlyFrameStep(std::string(StepName), [lastPass](Runtime& running) {
        if (running.Scene().AddedComponentCount() == *lastPass) return;
        RebuildAll(running.Scene());
        *lastPass = running.Scene().AddedComponentCount();
    });
    runtime->AddLateFrameStep(std::string(StepName), [lastPass](Runtime& running) {
        RebuildAll(running.Scene());
        *lastPass = running.Scene().AddedComponentCount();
    });
}

}  // namespace Platform::UI
