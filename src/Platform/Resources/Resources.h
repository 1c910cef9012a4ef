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
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr) {
        return Registry().Instantiate(path, parent);
    }
    static const TemplateObject* FindTemplate(std::string_view path) { return Registry().FindTemplate(path); }
    static std::shared_ptr<Sprite> FindSprite(std::string_view path) { return Registry().FindSprite(path); }
    static std::shared_ptr<AudioClip> FindClip(std::string_view path) { return Registry().FindClip(path); }

  private:
    static ResourceRegistry& Registry() { return Runtime::Current().Resources(); }
};

}  // namespace Platform
