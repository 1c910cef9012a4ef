#include "Platform/Resources/PackagedResources.h"

#include <map>

namespace Platform {
namespace {

std::map<std::string, std::string_view, std::less<>>& Table() {
    static std::map<std::string, std::string_view, std::less<>> table;
    return table;
}

}  // namespace

void PackagedResources::Add(std::string_view path, std::string_view bytes) {
    Table()[std::string(path)] = bytes;
}

std::optional<std::string_view> PackagedResources::Find(std::string_view path) {
    const auto found = Table().find(path);
    if (found == Table().end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> PackagedResources::Paths() {
    std::vector<std::string> paths;
    for (const auto& entry : Table())
        paths.push_back(entry.first);
    return paths;
}

}  // namespace Platform
