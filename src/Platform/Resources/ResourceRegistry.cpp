#include "Platform/Resources/ResourceRegistry.h"

#include "Platform/Core/TypeName.h"

#include "Platform/Core/Scene.h"
#include "Platform/Resources/PackagedResources.h"

namespace Platform {

bool ResourceRegistry::Claim(const std::string& path, Kind kind) {
    const auto [entry, added] = kinds.emplace(path, kind);
    if (added || entry->second == kind) return true;
    Log::Error("Resources: " + path + " already names another kind of resource; the new one is ignored");
    return false;
}

void ResourceRegistry::RegisterTemplate(std::string path, TemplateObject object) {
    if (Claim(path, Kind::Template)) templates[std::move(path)] = std::move(object);
}

void ResourceRegistry::RegisterSprite(std::string path, std::shared_ptr<Sprite> sprite) {
    if (Claim(path, Kind::Sprite)) sprites[std::move(path)] = std::move(sprite);
}

void ResourceRegistry::RegisterClip(std::string path, std::shared_ptr<AudioClip> clip) {
    if (Claim(path, Kind::Clip)) clips[std::move(path)] = std::move(clip);
}

void ResourceRegistry::RegisterText(std::string path, std::string text) {
    if (Claim(path, Kind::Text)) texts[std::move(path)] = std::move(text);
}

const TemplateObject* ResourceRegistry::FindTemplate(std::string_view path) const {
    const auto found = templates.find(path);
    return found != templates.end() ? &found->second : nullptr;
}

std::shared_ptr<Sprite> ResourceRegistry::FindSprite(std::string_view path) const {
    const auto found = sprites.find(path);
    return found != sprites.end() ? found->second : nullptr;
}

std::shared_ptr<AudioClip> ResourceRegistry::FindClip(std::string_view path) const {
    const auto found = clips.find(path);
    return found != clips.end() ? found->second : nullptr;
}

std::optional<std::string_view> ResourceRegistry::FindText(std::string_view path) const {
    if (const auto found = texts.find(path); found != texts.end()) return std::string_view(found->second);
    if (kinds.find(path) != kinds.end()) return std::nullopt;  // the path names something else
    return PackagedResources::Find(path);
}

GameObject* ResourceRegistry::Instantiate(const TemplateObject& object, Transform* parent,
                                          Placement placement) {
    auto scope = scene.BeginBuild();
    GameObject& created = scene.CreateObject(object.name, parent);
    if (object.build) object.build(created);
    if (parent == nullptr && placement == Placement::AtOrigin) {
        created.transform().SetPosition({0, 0, 0});
        created.transform().SetRotation(0.0f);
    }
    return &created;
}

GameObject* ResourceRegistry::Instantiate(const TemplateRef& reference, Transform* parent,
                                          Placement placement) {
    const TemplateObject* found = reference.Object() ? reference.Object() : FindTemplate(reference.Path());
    if (found == nullptr) return nullptr;
    // A copy of the template, so that a build that registers templates cannot pull it away.
    const TemplateObject object = *found;
    return Instantiate(object, parent, placement);
}

void ResourceRegistry::ReportMissingComponent(const TemplateRef& reference, GameObject& created,
                                              const std::type_info& type) {
    Log::Error("Resources: the copy of template '" + std::string(reference.Describe()) + "' has no " +
               TypeName::Of(type));
    scene.Destroy(created);
}

std::optional<nlohmann::json> ResourceRegistry::ParseSettings(std::string_view path) const {
    const std::optional<std::string_view> text = FindText(path);
    if (!text) {
        Log::Error("Resources: no settings asset at " + std::string(path));
        return std::nullopt;
    }
    nlohmann::json document = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
    if (document.is_discarded()) {
        Log::Error("Resources: " + std::string(path) + " is not valid JSON");
        return std::nullopt;
    }
    return document;
}

}  // namespace Platform
