#include <gtest/gtest.h>

#include "App/Components/BoardCameraFit.h"
#include "AppTestSupport.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Graphics/SpriteRenderer.h"

namespace {

using App::Components::BoardCameraFit;

class BoardCameraFitTest : public AppTests::GameFixture {
  protected:
    // The board sprite's left and right edges on the screen, in pixels.
    std::pair<float, float> BoardEdgesOnScreen() {
        auto& renderer = *game.board->GetComponent<Platform::SpriteRenderer>();
        const auto centre = game.board->transform().position();
        const float half = renderer.sprite->WorldWidth() * 0.5f;
        return {game.camera->WorldToScreenPoint({centre.x - half, centre.y, 0}).x,
                game.camera->WorldToScreenPoint({centre.x + half, centre.y, 0}).x};
    }
};

TEST_F(BoardCameraFitTest, TheWholeBoardIsInViewOnEverySimulatedPhoneAndTheAuthoredSizeIsKeptWhereItFits) {
    auto& fit = host.Scene().CreateObject("Fit").AddComponent<BoardCameraFit>();
    fit.camera = game.camera;
    fit.board = game.board->GetComponent<Platform::SpriteRenderer>();
    fit.minOrthographicSize = App::Utils::GameBoardBuilder::CAMERA_SIZE;
    host.Step();
    // A 9:16 screen shows the board at the authored size.
    host.Runtime().ScreenInfo().Resize(405, 720);
    host.Step();
    EXPECT_FLOAT_EQ(game.camera->orthographicSize, App::Utils::GameBoardBuilder::CAMERA_SIZE);
    bool grown = false;
    for (const auto& profile : Platform::DeviceProfile::All()) {
        host.SimulateDevice(profile);
        host.Step();
        const auto [left, right] = BoardEdgesOnScreen();
        const float width = static_cast<float>(host.Runtime().ScreenInfo().width);
        EXPECT_GE(left, 0.0f) << profile.name << ": the board is cut at the left";
        EXPECT_LE(right, width) << profile.name << ": the board is cut at the right";
        EXPECT_GT(right - left, 0.9f * width) << profile.name << ": the board fills the width";
        grown = grown || game.camera->orthographicSize > App::Utils::GameBoardBuilder::CAMERA_SIZE + 0.01f;
    }
    EXPECT_TRUE(grown) << "no profile is narrower than 9:16; the fit was not exercised";
}

}  // namespace
