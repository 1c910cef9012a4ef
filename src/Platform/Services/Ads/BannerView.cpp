#include "Platform/Services/Ads/BannerView.h"

#include <stdexcept>
#include <utility>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Services/Ads/BannerAdView.h"
#include "Platform/Services/Ads/TestAdNetwork.h"

namespace Platform::Ads {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId(std::move(adUnitId)), size(size), position(position) {}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::LoadAd(AdRequest request) {
    if (destroyed) return;
    std::weak_ptr<BannerView> weak = weak_from_this();
    if (weak.expired()) throw std::logic_error("BannerView: make it with std::make_shared");
    lastRequest = std::move(request);
    const int generation = ++loadGeneration;
    TestAdNetwork& network = TestAdNetwork::Current();
    auto outcome = std::make_shared<std::optional<AdError>>();
    const std::string unit = adUnitId;
    network.Schedule(
        network.Settings().LoadLatency(),
        [&network, weak, outcome, unit] {
            *outcome = network.DecideLoad(unit);
            const AdValue paid{network.Settings().paidValueMicros, network.Settings().currencyCode};
            auto live = [weak]() -> std::shared_ptr<BannerView> {
                auto banner = weak.lock();
                return banner && !banner->destroyed ? banner : nullptr;
            };
            if (*outcome) {
                network.Raise([live, error = **outcome] {
                    if (auto banner = live()) banner->OnBannerAdLoadFailed.Invoke(error);
                });
                return;
            }
            network.Raise([live] {
                if (auto banner = live()) banner->OnBannerAdLoaded.Invoke();
            });
            network.Raise([live] {
                if (auto banner = live()) banner->OnAdImpressionRecorded.Invoke();
            });
            network.Raise([live, paid] {
                if (auto banner = live()) banner->OnAdPaid.Invoke(paid);
            });
        },
        [weak, outcome, generation] {
            auto banner = weak.lock();
            if (!banner || banner->destroyed || generation != banner->loadGeneration || *outcome) return;
            banner->ShowCreative();
        });
}

void BannerView::ShowCreative() {
    Scene& scene = Runtime::Current().Scene();
    if (GameObject* old = viewObject.Get()) scene.Destroy(*old);
    auto& object = scene.CreateObject("BannerAdView");
    scene.KeepAcrossLoads(object);
    auto& created = BannerAdView::Create(object, size, position);
    created.onClicked = [weak = weak_from_this()] {
        if (auto banner = weak.lock()) banner->RaiseClicked();
    };
    object.SetActive(!hidden);
    viewObject = object;
    view = created;
}

void BannerView::RaiseClicked() {
    TestAdNetwork& network = TestAdNetwork::Current();
    network.Schedule(0.0, [&network, weak = weak_from_this()] {
        network.Raise([weak] {
            if (auto banner = weak.lock(); banner && !banner->destroyed) banner->OnAdClicked.Invoke();
        });
    });
}

void BannerView::Show() {
    hidden = false;
    if (GameObject* object = viewObject.Get()) object->SetActive(true);
}

void BannerView::Hide() {
    hidden = true;
    if (GameObject* object = viewObject.Get()) object->SetActive(false);
}

void BannerView::Destroy() {
    if (destroyed) return;
    destroyed = true;
    GameObject* object = viewObject.Get();
    if (object != nullptr && !object->IsBeingDestroyed()) object->scene().Destroy(*object);
    viewObject.Reset();
    view.Reset();
}

bool BannerView::IsShowing() const {
    const GameObject* object = viewObject.Get();
    return !destroyed && object != nullptr && object->activeSelf() && !object->IsBeingDestroyed();
}

float BannerView::GetHeightInPixels() const {
    return BannerAdView::Layout(size, position).height;
}

float BannerView::GetWidthInPixels() const {
    return BannerAdView::Layout(size, position).width;
}

}  // namespace Platform::Ads
