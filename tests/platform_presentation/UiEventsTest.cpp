#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Runtime/Time.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/IPointerUpHandler.h"
#include "UiFixture.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// Writes every pointer event it gets into a shared journal.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { journal->push_back(gameObject().name() + " down"); }
    void OnPointerUp(PointerEventData&) override { journal->push_back(gameObject().name() + " up"); }
    void OnPointerClick(PointerEventData&) override { journal->push_back(gameObject().name() + " click"); }
};

// Screen centre of the 540 x 960 screen; canvas units are twice screen pixels.
constexpr Vector2 kCentre{270, 480};

}  // namespace

TEST(UiHitTest, FindsTheTopmostElementAndOnlyWhereThereIsOne) {
    UiFixture ui;
    auto& back = ui.Node("Back", ui.CanvasObject(), {}, {400, 400});
    auto& front = ui.Node("Front", ui.CanvasObject(), {100, 0}, {400, 400});
    auto hits = EventSystem::RaycastAll(ui.host.Scene(), kCentre + Vector2{10, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &front.gameObject());  // later sibling lies on top
    EXPECT_EQ(hits[1], &back.gameObject());
    EXPECT_EQ(EventSystem::RaycastAll(ui.host.Scene(), kCentre + Vector2{-90, 0}).size(), 1u);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ui.host.Scene(), {5, 5}));
    // A graphic that does not take touches, or an inactive one, is not "UI under the pointer".
    front.gameObject().GetComponent<Image>()->raycastTarget = false;
    back.gameObject().SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ui.host.Scene(), kCentre));
}

TEST(UiHitTest, CanvasOrderDecidesWhichCanvasIsOnTop) {
    UiFixture ui;
    auto& overlayObject = ui.host.Scene().CreateObject("Overlay");
    auto& overlay = overlayObject.AddComponent<Canvas>();
    ui.Node("OverlayImage", overlayObject, {}, {200, 200});
    auto& under = ui.Node("Under", ui.CanvasObject(), {}, {200, 200});
    // Equal orders: the canvas created later is on top.
    EXPECT_EQ(EventSystem::RaycastAll(ui.host.Scene(), kCentre).front()->name(), "OverlayImage");
    overlay.sortingOrder = -1;
    EXPECT_EQ(EventSystem::RaycastAll(ui.host.Scene(), kCentre).front(), &under.gameObject());
    overlay.sortingOrder = 10;
    EXPECT_EQ(EventSystem::RaycastAll(ui.host.Scene(), kCentre).front()->name(), "OverlayImage");
}

TEST(AlphaGroup, TouchBlockingAndInteractableApplyToTheWholeSubtree) {
    UiFixture ui;
    auto& below = ui.Node("Below", ui.CanvasObject(), {}, {400, 400});
    auto& popup = ui.Node("Popup", ui.CanvasObject(), {}, {400, 400}, false);
    auto& group = popup.gameObject().AddComponent<CanvasGroup>();
    auto& inner = ui.Node("Inner", popup.gameObject(), {}, {200, 200}, false);
    auto& button = ui.Node("Button", inner.gameObject(), {}, {100, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    ui.Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    group.interactable = false;  // still hit (blocks the touch) but does not react
    ui.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::RaycastAll(ui.host.Scene(), kCentre).front(), &button.gameObject());
    EXPECT_FALSE(button.IsInteractable());

    group.interactable = true;
    group.blocksRaycasts = false;  // touches fall through the whole popup to what lies below
    EXPECT_EQ(EventSystem::RaycastAll(ui.host.Scene(), kCentre).front(), &below.gameObject());
    ui.Tap(kCentre);
    EXPECT_EQ(clicks, 1);

    // A nested group that ignores its parents decides for its own subtree.
    auto& own = inner.gameObject().AddComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    ui.Tap(kCentre);
    EXPECT_EQ(clicks, 2);
    group.alpha = 0.5f;
    own.alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button.gameObject()), 0.5f);
    own.ignoreParentGroups = false;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button.gameObject()), 0.25f);
}

TEST(PointerEvents, DownUpAndClickGoToTheTopmostHandlerInOrder) {
    UiFixture ui;
    std::vector<std::string> journal;
    auto& parent = ui.Node("Parent", ui.CanvasObject(), {}, {600, 600});
    parent.gameObject().AddComponent<Recorder>().journal = &journal;
    // A child graphic without handlers of its own: its events bubble to the parent.
    ui.Node("Decor", parent.gameObject(), {-200, 0}, {100, 100});
    auto& top = ui.Node("Top", parent.gameObject(), {200, 0}, {100, 100});
    top.gameObject().AddComponent<Recorder>().journal = &journal;

    ui.Tap(kCentre + Vector2{100, 0});
    ui.Tap(kCentre + Vector2{-100, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"Top down", "Top up", "Top click", "Parent down",
                                                 "Parent up", "Parent click"}));

    // Released somewhere else: the pressed element still hears the release, but nothing clicks.
    journal.clear();
    ui.host.PressPointer(kCentre + Vector2{100, 0});
    ui.host.Step();
    ui.host.MovePointer({5, 5});
    ui.host.ReleasePointer({5, 5});
    ui.host.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Top down", "Top up"}));
}

TEST(Button, ClicksWhileGameTimeIsFrozenAndShowsItsPressedSprite) {
    UiFixture ui;
    auto& rt = ui.Node("Resume", ui.CanvasObject(), {}, {300, 120});
    auto& button = rt.gameObject().AddComponent<Button>();
    auto pressedSprite = Sprite::Create(Texture::Create(2, 2));
    button.transition = Selectable::Transition::SpriteSwap;
    button.spriteState.pressedSprite = pressedSprite;
    int clicks = 0;
    button.onClick.AddListener([&] {
        ++clicks;
        Time::SetTimeScale(1.0f);
    });
    Time::SetTimeScale(0.0f);
    ui.host.Step();
    double frozenAt = Time::GameTime();

    ui.host.PressPointer(kCentre);
    ui.host.Step();
    auto* image = rt.gameObject().GetComponent<Image>();
    EXPECT_EQ(image->activeSprite(), pressedSprite);
    EXPECT_EQ(Time::GameTime(), frozenAt);
    ui.host.ReleasePointer(kCentre);
    ui.host.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->activeSprite(), nullptr);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    button.interactable = false;
    ui.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}
