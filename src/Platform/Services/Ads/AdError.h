#pragma once

#include <string>

namespace Platform::Ads {

// Why a load or a presentation failed: the network's code, the domain that raised it and a short
// message; FullDescription joins them for a log line.
struct AdError {
    int code = 0;
    std::string domain = "com.cchess.testads";
    std::string message;

    std::string GetMessage() const { return message; }
    std::string FullDescription() const {
        return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
    }
};

}  // namespace Platform::Ads
