#pragma once

#include <memory>
#include <string_view>

#include "Platform/Resources/ResourceRegistry.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform {

// The current runtime's resources, for game code.
class Resources {
  public:
    template <class T>
    static std::shared_ptr<T> LoadSettings(std::string_view path) {
        return Registry().LoadSettings<T>(path);
    }
    using Placement = ResourceRegistry::Placement;

    static GameObject* Instantiate(const TemplateRef& reference, Transform* parent = nullptr,
                                   Placement placement = Placement::AtOrigin) {
        return Registry().Instantiate(reference, parent, placement);
    }
    // The copy's own T:  auto* banner = Resources::Instantiate<BannerAdBehavior>(bannerTemplate);
    template <class T>
    static T* Instantiate(const TemplateRef& reference, Transform* parent = nullptr,
                          Placement placement = Placement::AtOrigin) {
        return Registry().Instantiate<T>(reference, parent, placement);
    }
    static const TemplateObject* FindTemplate(std::string_view path) { return Registry().FindTemplate(path); }
    static std::shared_ptr<Sprite> FindSprite(std::string_view path) { return Registry().FindSprite(path); }
    static std::shared_ptr<AudioClip> FindClip(std::string_view path) { return Registry().FindClip(path); }

  private:
    static ResourceRegistry& Registry() { return Runtime::Current().Resources(); }
};

}  // namespace Platform
