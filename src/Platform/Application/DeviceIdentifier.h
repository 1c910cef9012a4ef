#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The install id's form: 32 lower-case hexadecimal digits (128 random bits).
class DeviceIdentifier {
  public:
    static std::string Generate();
    static bool IsWellFormed(std::string_view text);
};

}  // namespace Platform
