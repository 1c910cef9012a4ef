#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with everything in it at the end: for
// tests, and for the programs that run the app for tests (each of the monkey's runs keeps its data
// in one). `prefix` starts its name, so that a folder left by a killed run says whose it was.
class TempFolder {
  public:
    explicit TempFolder(std::string_view prefix = "cchess-test-") {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() /
               (std::string(prefix) + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

  private:
    std::filesystem::path path;
};
