#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Resources/TemplateObject.h"

namespace Platform {

// A reference to a template as a field holds it: either the resource path of a registered
// template ("Prefabs/BannerAdBehavior") or the template itself, as a scene built in code links a
// component to the template it spawns. Copies share the template.
class TemplateRef {
  public:
    TemplateRef() = default;
    TemplateRef(std::string path) : path(std::move(path)) {}
    TemplateRef(std::string_view path) : path(path) {}
    TemplateRef(const char* path) : path(path) {}
    TemplateRef(TemplateObject object) : object(std::make_shared<const TemplateObject>(std::move(object))) {}

    bool IsSet() const { return object != nullptr || !path.empty(); }
    // The held template, or null when this refers by path.
    const TemplateObject* Object() const { return object.get(); }
    // Empty when this holds the template itself.
    const std::string& Path() const { return path; }
    // For log lines: the path, or the held template's name.
    std::string_view Describe() const {
        return object ? std::string_view(object->name) : std::string_view(path);
    }

  private:
    std::string path;
    std::shared_ptr<const TemplateObject> object;
};

}  // namespace Platform
