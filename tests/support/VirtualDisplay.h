#pragma once

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

// An X server of a test's own (Xvfb) for programs that open a real window, with the short commands
// (xdotool) that drive them on it. The server picks a free display itself and writes its number to a
// pipe once it takes connections (-displayfd): choosing a number here and starting a server on it
// raced with other test runs on the machine, and a run whose server lost the race drove the other
// run's window.
class VirtualDisplay {
  public:
    // Starts a server with one screen of `width` x `height`; Name() is empty when none came up.
    VirtualDisplay(int width, int height) { Start(fmt::format("{}x{}x24", width, height)); }
    ~VirtualDisplay() { Stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& Name() const { return name; }

    // Runs a short command on this display and gives its standard output; it is stopped after 10 s.
    std::string Run(const std::string& command) const {
        const std::string full = fmt::format("DISPLAY={} timeout 10 {} 2>/dev/null", name, command);
        std::string out;
        if (FILE* pipe = popen(full.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe))
                out += buffer;
            pclose(pipe);
        }
        return out;
    }

  private:
    void Start(const std::string& screen) {
        int ends[2] = {-1, -1};
        if (pipe(ends) != 0) return;
        server = fork();
        if (server == 0) {
            close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        std::string number;
        pollfd ready{ends[0], POLLIN, 0};
        char c = 0;
        // A loaded machine can take several seconds to start a server.
        while (server > 0 && poll(&ready, 1, 20000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ends[0]);
        if (number.empty() || Ended()) {
            Stop();
            return;
        }
        name = ":" + number;
    }

    // True once the server has ended (and been reaped: its id is no longer ours to signal).
    bool Ended() {
        if (server > 0 && waitpid(server, nullptr, WNOHANG) == server) server = -1;
        return server <= 0;
    }

    // Asked to end first, so that the server removes its lock file and socket.
    void Stop() {
        if (Ended()) return;
        kill(server, SIGTERM);
        for (int i = 0; i < 50; ++i) {
            if (Ended()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(server, SIGKILL);
        waitpid(server, nullptr, 0);
        server = -1;
    }

    pid_t server = -1;
    std::string name;
};
