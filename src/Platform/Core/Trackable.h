#pragma once

#include <memory>

namespace Platform {

// Something that weak handles can point at: the object carries a token that handles watch, and
// ending the lifetime drops the token, so every handle reads empty from then on.
class Trackable {
  public:
    Trackable() : alive(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    std::weak_ptr<const void> Watch() const { return alive; }

  protected:
    ~Trackable() = default;
    void EndLifetime() { alive.reset(); }

  private:
    std::shared_ptr<const void> alive;
};

}  // namespace Platform
