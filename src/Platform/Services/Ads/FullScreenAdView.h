#pragma once

#include <functional>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"

namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace Platform::Ads {

// The on-screen part of an interstitial or rewarded ad: a canvas over everything whose backdrop
// takes every touch, the test creative, and a close control that becomes active after a count-down
// in real time (so it runs while the game's time scale is 0). A rewarded view also counts down to
// its reward; closing before that gives none.
class FullScreenAdView : public Component {
  public:
    // The close control's side in points (density-independent pixels).
    static constexpr float CloseControlPoints = 44.0f;

    std::function<void()> onClosed;
    std::function<void()> onRewardEarned;
    std::function<void()> onClicked;

    // rewardSeconds < 0: no reward (an interstitial).
    static FullScreenAdView& Create(GameObject& object, const std::string& format, double closeSeconds,
                                    double rewardSeconds);

    bool CanClose() const;
    bool RewardEarned() const { return rewarded; }
    // The close control, for tests and for pointer presses at its place.
    UI::Button* CloseButton() const { return closeButton.Get(); }
    UI::Button* CreativeButton() const { return creativeButton.Get(); }
    // What the count-down label says now.
    std::string CountdownText() const;

    // Closes as the close control does, when it is active.
    void Close();

  protected:
    void Update() override;

  private:
    void Layout();
    void Refresh();

    Handle<UI::Button> closeButton;
    Handle<UI::Button> creativeButton;
    Handle<UI::Text> countdownLabel;
    Handle<UI::Text> closeLabel;
    double shownAt = 0.0;
    double closeAfter = 0.0;
    double rewardAfter = -1.0;
    bool rewarded = false;
    bool closed = false;
};

}  // namespace Platform::Ads
