#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/Log/Log.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Services/CrashReports/Breadcrumbs.h"

using Platform::Log;
using Platform::LogLevel;
using Platform::CrashReports::Breadcrumbs;

namespace {

std::string Copied(const Breadcrumbs& breadcrumbs, size_t capacity = size_t{64} * 1024) {
    std::vector<char> buffer(capacity, 'x');
    const size_t length = breadcrumbs.CopyTo(buffer.data(), buffer.size());
    EXPECT_LT(length, capacity);
    EXPECT_EQ(buffer[length], '\0');
    return {buffer.data(), length};
}

}  // namespace

// The ring keeps the newest CAPACITY lines in order, each with its level, cut to LINE_BYTES.
TEST(Breadcrumbs, KeepTheNewestLinesInOrderEachCutToItsSlot) {
    Breadcrumbs breadcrumbs;
    EXPECT_EQ(Copied(breadcrumbs), "");
    breadcrumbs.Add(LogLevel::Warning, "first");
    breadcrumbs.Add(LogLevel::Error, "second");
    EXPECT_EQ(Copied(breadcrumbs), "[warning] first\n[error] second\n");

    for (size_t i = 0; i < Breadcrumbs::CAPACITY + 3; ++i)
        breadcrumbs.Add(LogLevel::Info, "line " + std::to_string(i));
    const std::string all = Copied(breadcrumbs);
    EXPECT_EQ(all.find("line 2\n"), std::string::npos) << all;
    EXPECT_EQ(all.rfind("[info] line 3\n", 0), 0u) << all;
    EXPECT_NE(all.find("[info] line " + std::to_string(Breadcrumbs::CAPACITY + 2) + "\n"), std::string::npos);

    breadcrumbs.Clear();
    breadcrumbs.Add(LogLevel::Info, std::string(2 * Breadcrumbs::LINE_BYTES, 'a'));
    EXPECT_EQ(Copied(breadcrumbs), "[info] " + std::string(Breadcrumbs::LINE_BYTES - 1 - 7, 'a') + "\n");
}

// A buffer too small for the lines gets as much as fits, still ended by a NUL.
TEST(Breadcrumbs, ACopyIntoASmallBufferIsCutAndEnded) {
    Breadcrumbs breadcrumbs;
    breadcrumbs.Add(LogLevel::Info, "abcdefgh");
    const struct {
        size_t capacity;
        std::string expected;
    } cases[] = {{1, ""}, {8, "[info] "}, {16, "[info] abcdefgh"}, {17, "[info] abcdefgh\n"}};
    for (const auto& c : cases)
        EXPECT_EQ(Copied(breadcrumbs, c.capacity), c.expected) << c.capacity;
}

// Log listeners see every line from every thread, whole and in each thread's order, next to the
// log's captures; once removed they see no more.
TEST(LogListener, SeesEveryLineFromEveryThreadUntilRemoved) {
    Log::SetStandardErrorEnabled(false);
    Platform::LogCapture capture;
    std::vector<std::string> seen;  // written inside the log's lock
    const uint64_t id = Log::AddListener([&seen](LogLevel level, std::string_view line) {
        seen.push_back((level == LogLevel::Error ? "E " : "I ") + std::string(line));
    });
    constexpr int THREADS = 4;
    constexpr int LINES = 200;
    std::vector<std::thread> writers;
    writers.reserve(THREADS);
    for (int t = 0; t < THREADS; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < LINES; ++i)
                Log::Info("t" + std::to_string(t) + " " + std::to_string(i));
        });
    for (auto& writer : writers)
        writer.join();
    Log::Error("last");
    Log::RemoveListener(id);
    Log::Info("after removal");
    Log::SetStandardErrorEnabled(true);

    ASSERT_EQ(seen.size(), size_t{THREADS * LINES + 1});
    EXPECT_EQ(seen.back(), "E last");
    std::vector<int> next(THREADS, 0);
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        const int thread = seen[i][3] - '0';
        ASSERT_EQ(seen[i], "I t" + std::to_string(thread) + " " + std::to_string(next[thread]));
        ++next[thread];
    }
    EXPECT_EQ(capture.Lines().size(), seen.size() + 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "after removal"));
}
