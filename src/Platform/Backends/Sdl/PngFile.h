#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Texture.h"

namespace Platform {

// PNG files through libpng (screenshots; pixel tests read them back).
class PngFile {
  public:
    // Returns false (and an error text) when the file cannot be written.
    static bool Write(const std::string& path, const Texture& image, std::string* error = nullptr);
    // Null when the file is missing or not a PNG.
    static std::shared_ptr<Texture> Read(const std::string& path, std::string* error = nullptr);
};

}  // namespace Platform
