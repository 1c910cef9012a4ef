#include "Platform/Backends/Sdl/PngFile.h"

#include <png.h>

#include <cstring>

namespace Platform {

namespace {
void SetError(std::string* error, const char* text) {
    if (error) {
        *error = text;
    }
}
}  // namespace

bool PngFile::Write(const std::string& path, const Texture& image, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.Data(), 0, nullptr)) {
        SetError(error, png.message);
        return false;
    }
    return true;
}

std::shared_ptr<Texture> PngFile::Read(const std::string& path, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        SetError(error, png.message);
        return nullptr;
    }
    png.format = PNG_FORMAT_RGBA;
    auto texture = Texture::Create(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, texture->MutableData(), 0, nullptr)) {
        SetError(error, png.message);
        png_image_free(&png);
        return nullptr;
    }
    return texture;
}

}  // namespace Platform
