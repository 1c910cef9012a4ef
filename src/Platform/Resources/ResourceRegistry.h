#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "Platform/Core/GameObject.h"
#include "Platform/Log/Log.h"
#include "Platform/Resources/TemplateObject.h"
#include "Platform/Resources/TemplateRef.h"

namespace Platform {

class AudioClip;
class Scene;
class Sprite;
class Transform;

// The resources of one runtime by resource path: settings assets (JSON texts, packaged into the
// program or registered), templates, sprites and sound clips. One path names one resource, so a
// lookup of the wrong kind (a template at a sprite's path) finds nothing.
class ResourceRegistry {
  public:
    explicit ResourceRegistry(Scene& scene) : scene(scene) {}

    void RegisterTemplate(std::string path, TemplateObject object);
    void RegisterSprite(std::string path, std::shared_ptr<Sprite> sprite);
    void RegisterClip(std::string path, std::shared_ptr<AudioClip> clip);
    // A text resource of this runtime; it hides a packaged one of the same path.
    void RegisterText(std::string path, std::string text);

    const TemplateObject* FindTemplate(std::string_view path) const;
    std::shared_ptr<Sprite> FindSprite(std::string_view path) const;
    std::shared_ptr<AudioClip> FindClip(std::string_view path) const;
    std::optional<std::string_view> FindText(std::string_view path) const;

    // Without a parent, where a copy goes: to the world origin without rotation, or where the
    // template's build puts it (spawners, the crash-report initializer).
    enum class Placement { AtOrigin, AsTemplate };

    // A new scene object made from a template (the one a reference holds, or the one registered at
    // its path: Instantiate("Prefabs/Piece")), named after the template: under `parent` with the
    // template's own local placement, or else as `placement` says. Its components wake once the
    // whole copy is built. Null when there is no template at that path (the caller reports it).
    GameObject* Instantiate(const TemplateRef& reference, Transform* parent = nullptr,
                            Placement placement = Placement::AtOrigin);
    GameObject* Instantiate(const TemplateObject& object, Transform* parent = nullptr,
                            Placement placement = Placement::AtOrigin);
    // The copy's own T (on its root object). Null when there is no template, or (with an error in
    // the log) when the copy has no T; that copy is destroyed again.
    template <class T>
    T* Instantiate(const TemplateRef& reference, Transform* parent = nullptr,
                   Placement placement = Placement::AtOrigin) {
        GameObject* created = Instantiate(reference, parent, placement);
        if (created == nullptr) return nullptr;
        if (T* component = created->GetComponent<T>()) return component;
        ReportMissingComponent(reference, *created, typeid(T));
        return nullptr;
    }

    // The settings asset at `path`, read from JSON into a T (through nlohmann's from_json). Every
    // caller gets the same object for the whole run. A missing or malformed asset is reported in
    // the log and gives null. When T has `void OnAfterDeserialize()`, it runs once the asset is
    // read (an asset that resets its run-time counters on load).
    template <class T>
    std::shared_ptr<T> LoadSettings(std::string_view path) {
        const auto key = std::make_pair(std::string(path), std::type_index(typeid(T)));
        if (auto cached = settings.find(key); cached != settings.end())
            return std::static_pointer_cast<T>(cached->second);
        std::optional<nlohmann::json> document = ParseSettings(path);
        if (!document) return nullptr;
        try {
            auto loaded = std::make_shared<T>(document->template get<T>());
            if constexpr (requires(T & asset) { asset.OnAfterDeserialize(); }) loaded->OnAfterDeserialize();
            settings[key] = loaded;
            return loaded;
        } catch (const std::exception& error) {
            Log::Error("Resources: " + std::string(path) + " is not a valid settings asset: " + error.what());
            return nullptr;
        }
    }

  private:
    enum class Kind { Template, Sprite, Clip, Text };
    void ReportMissingComponent(const TemplateRef& reference, GameObject& created,
                                const std::type_info& type);
    bool Claim(const std::string& path, Kind kind);
    std::optional<nlohmann::json> ParseSettings(std::string_view path) const;

    Scene& scene;
    std::map<std::string, Kind, std::less<>> kinds;
    std::map<std::string, TemplateObject, std::less<>> templates;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> settings;
};

}  // namespace Platform
