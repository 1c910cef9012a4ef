#include "Platform/Core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Platform {

std::string TypeName::Of(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !readable) return type.name();
    std::string name = readable.get();
    // Types local to a test or a source file read "(anonymous namespace)::X"; the short form is
    // what a reader looks for.
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    for (size_t at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
        name.erase(at, anonymous.size());
    return name;
}

}  // namespace Platform
