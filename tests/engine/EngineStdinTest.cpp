#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "EngineStdin.h"

namespace chuhe {
namespace {

// Everything `text` holds, read through the library's non-blocking input from a pipe whose
// writer runs on its own thread (the pipe holds less than an over-long line).
std::vector<std::string> linesOf(const std::string& text) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
    });
    EngineStdin input(fds[0]);
    std::vector<std::string> lines;
    std::string line;
    while (!input.finished()) {
        while (input.readLine(line))
            lines.push_back(line);
        input.waitForInput(20);
    }
    writer.join();
    ::close(fds[0]);
    return lines;
}

TEST(EngineStdinTest, OverLongLinesAreDroppedWhole) {
    const std::string limit(EngineStdin::kMaxLineLength, 'x');
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"isready\r\nstop\n", {"isready", "stop"}},
        // The tail of a line past the buffer's size is no command of its own.
        {std::string(69632, 'x') + "position startpos moves a0a5\nstatus\n", {"status"}},
        {std::string(200000, 'y') + "\nquit\n", {"quit"}},
        // Just past the limit with its newline in the same read.
        {limit + "z\nisready\n", {"isready"}},
        {limit + "\nisready\n", {limit, "isready"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.text), c.lines) << c.text.size();
}

}  // namespace
}  // namespace chuhe
