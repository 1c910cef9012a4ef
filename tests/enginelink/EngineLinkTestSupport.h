#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Engines/BestMoveListener.h"
#include "CChess/Engines/IChessEngineListener.h"
#include "CChess/Engines/IEngineNativeCallback.h"
#include "Platform/Backends/Headless/HeadlessHost.h"

namespace EngineLinkTests {

inline std::string ColorName(CChess::Core::PieceColor color) {
    return color == CChess::Core::PieceColor::Red ? "Red" : "Black";
}

// Writes every event as one readable line ("OnMoveMade(Black)") with the thread it came on.
class RecordingListener : public CChess::Engine::IChessEngineListener {
  public:
    std::vector<std::string> events;    // every event but OnEngineMsgReceived
    std::vector<std::string> messages;  // OnEngineMsgReceived
    std::vector<std::thread::id> threads;
    // Runs after each event has been recorded, for listeners that act on an event.
    std::function<void(const std::string& event)> onEvent;

    void Clear() {
        events.clear();
        messages.clear();
        threads.clear();
    }

    void OnEngineMsgReceived(const std::string& msg) override {
        messages.push_back(msg);
        threads.push_back(std::this_thread::get_id());
    }
    void OnNewGame(CChess::Core::PieceColor startColor) override {
        Record("OnNewGame(" + ColorName(startColor) + ")");
    }
    void OnBestMoveFound(const std::string& bestmove, CChess::Core::PieceColor activeColor) override {
        Record("OnBestMoveFound(" + bestmove + "," + ColorName(activeColor) + ")");
    }
    void OnMoveMade(CChess::Core::PieceColor nextColor) override {
        Record("OnMoveMade(" + ColorName(nextColor) + ")");
    }
    void OnPerpetualMove(CChess::Core::PieceColor activeColor, bool perpetualLose) override {
        Record("OnPerpetualMove(" + ColorName(activeColor) + "," + (perpetualLose ? "lose" : "win") + ")");
    }
    void OnMoveDraw(bool isPerpetualMove) override {
        Record(std::string("OnMoveDraw(") + (isPerpetualMove ? "perpetual" : "rule") + ")");
    }
    void OnMoveInCheck() override { Record("OnMoveInCheck()"); }
    void OnMoveIllegal() override { Record("OnMoveIllegal()"); }

  private:
    void Record(const std::string& event) {
        events.push_back(event);
        threads.push_back(std::this_thread::get_id());
        if (onEvent) onEvent(event);
    }
};

// The receiver of a search for someone else (a hint's), written down as RecordingListener does.
class RecordingSearchListener : public CChess::Engine::BestMoveListener {
  public:
    std::vector<std::string> events;
    std::vector<std::string> messages;

    void Clear() {
        events.clear();
        messages.clear();
    }

    void OnEngineMsgReceived(const std::string& msg) override { messages.push_back(msg); }
    void OnBestMoveFound(const std::string& bestmove, CChess::Core::PieceColor activeColor) override {
        events.push_back("OnBestMoveFound(" + bestmove + "," + ColorName(activeColor) + ")");
    }
    void OnNoBestMove() override { events.push_back("OnNoBestMove()"); }
};

// Collects what the bridge forwards, from whichever thread it comes.
class RecordingReceiver : public CChess::Engine::IEngineNativeCallback {
  public:
    struct Received {
        std::string message;
        std::thread::id thread;
    };

    void OnEngineMessage(const std::string& message) override {
        const std::lock_guard lock(mutex);
        received.push_back({message, std::this_thread::get_id()});
    }
    std::vector<Received> Take() {
        const std::lock_guard lock(mutex);
        return std::exchange(received, {});
    }
    std::vector<std::string> TakeMessages() {
        std::vector<std::string> texts;
        for (auto& item : Take())
            texts.push_back(item.message);
        return texts;
    }

  private:
    std::mutex mutex;
    std::vector<Received> received;
};

// Steps frames of `frameSeconds` until `done` holds, giving the engine's search thread real time between
// frames. False when `timeout` of real time passed first.
inline bool StepUntil(Platform::HeadlessHost& host, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20),
                      double frameSeconds = 0.05) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        host.Step(frameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace EngineLinkTests
