#pragma once

#include <string>

namespace Platform::Analytics {

// One text parameter of an analytics event. An event's parameters keep their order: it is the
// order of the event log's line.
struct Parameter {
    std::string name;
    std::string value;

    bool operator==(const Parameter&) const = default;
};

}  // namespace Platform::Analytics
