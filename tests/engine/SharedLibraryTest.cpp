#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>& replies() {
    static std::vector<std::string> collected;
    return collected;
}

void collect(const char* text) {
    replies().emplace_back(text);
}

// libchuhe.so as a host in another language loads it: by path, binding the entry points by name.
TEST(SharedLibraryTest, ExportsTheSixEntryPointsAndNothingOfTheCore) {
    void* library = dlopen(CHUHE_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name :
         {"registerHostCallback", "engineInfo", "startEngine", "newGame", "ucciCommand", "stopEngine"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // The position's own functions stay inside.
    EXPECT_EQ(dlsym(library, "_ZN5chuhe10initialiseEv"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN5chuhe10decodeMoveESt17basic_string_viewIcSt11char_traitsIcEE"), nullptr);

    using Register = void (*)(void (*)(const char*));
    using Plain = void (*)();
    using Command = void (*)(const char*);
    const auto registerHost = reinterpret_cast<Register>(dlsym(library, "registerHostCallback"));
    const auto start = reinterpret_cast<Plain>(dlsym(library, "startEngine"));
    const auto command = reinterpret_cast<Command>(dlsym(library, "ucciCommand"));
    const auto stop = reinterpret_cast<Plain>(dlsym(library, "stopEngine"));
    ASSERT_TRUE(registerHost && start && command && stop);
    registerHost(&collect);
    start();
    command("isready");
    stop();
    EXPECT_EQ(replies(), (std::vector<std::string>{"startok", "readyok", "stopok"}));
    dlclose(library);
}

}  // namespace
