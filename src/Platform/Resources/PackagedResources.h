#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The resources built into the program: texts (JSON settings, translation tables) by resource
// path. The build embeds them (platform_embed_resources in EmbedResources.cmake); the generated code
// adds them before main runs, and nothing changes them afterwards.
class PackagedResources {
  public:
    // `bytes` must outlive the program (the generated code passes static arrays).
    static void Add(std::string_view path, std::string_view bytes);
    static std::optional<std::string_view> Find(std::string_view path);
    static std::vector<std::string> Paths();
};

}  // namespace Platform
