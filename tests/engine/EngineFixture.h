#pragma once

// An engine of its own for each test, with every reply collected.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UcciEngine.h"

namespace chuhe::ucci {

class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        replies().clear();
        engine = std::make_unique<UcciEngine>();
        engine->setCallback(&EngineFixture::collect);
        engine->setOutput(nullptr);
        engine->start();
        engine->newGame(nullptr, false, false);
        // A test never waits on standard input.
        engine->command("setoption batch on");
        replies().clear();
    }

    static std::vector<std::string>& replies() {
        static std::vector<std::string> collected;
        return collected;
    }
    static void collect(const char* text) { replies().emplace_back(text); }

    // The replies of one command.
    std::vector<std::string> send(const std::string& line) {
        replies().clear();
        engine->command(line.c_str());
        return replies();
    }

    std::unique_ptr<UcciEngine> engine;
};

using Replies = std::vector<std::string>;

}  // namespace chuhe::ucci
