#pragma once

#include <vector>

#include "Platform/Graphics/DrawCommand.h"

namespace Platform {

// The quads of one frame in drawing order (world sprites first, then the UI canvases).
class DrawList {
  public:
    void Clear() { commands.clear(); }
    void Add(const DrawCommand& command) { commands.push_back(command); }
    const std::vector<DrawCommand>& Commands() const { return commands; }
    size_t Size() const { return commands.size(); }
    bool Empty() const { return commands.empty(); }

    Color clearColor = Color::Black();

  private:
    std::vector<DrawCommand> commands;
};

}  // namespace Platform
