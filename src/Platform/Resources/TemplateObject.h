#pragma once

#include <functional>
#include <string>

namespace Platform {

class GameObject;

// An authored object that is copied into the scene at run time (a prefab): its name and the code
// that gives a fresh scene object its placement, components and children.
struct TemplateObject {
    std::string name;
    std::function<void(GameObject&)> build;
};

}  // namespace Platform
