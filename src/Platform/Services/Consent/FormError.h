#pragma once

#include <string>

namespace Platform::Consent {

// Why an update or a form failed.
struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

}  // namespace Platform::Consent
