#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "OrvoFramework/Common/Components/DebugBuildOnlyBehavior.h"
#include "OrvoFramework/Common/Components/LinkNavigateBehavior.h"
#include "OrvoFramework/Common/Components/OnScreenComponent.h"
#include "OrvoFramework/Common/Components/PrefabSpawner.h"
#include "OrvoFramework/Common/Components/StartActive.h"
#include "OrvoFramework/Common/ScriptableObjs/AppCommonData.h"
#include "OrvoFramework/Common/Utils/LinkUtils.h"
#include "OrvoFramework/UI/Components/Extras/ContentFitterRefresh.h"
#include "OrvoFramework/UI/Utils/RectTransformUtils.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UiScene.h"

using namespace OrvoFramework;
using FrameworkTest::UiScene;
using Platform::RuntimePlatform;
using Platform::Vector2;

TEST(LinkUtils, StorePagesFollowThePlatform) {
    struct Case {
        RuntimePlatform platform;
        const char* app;
        const char* developer;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, "https://play.google.com/store/apps/details?id=com.orvo.cchess",
         "https://play.google.com/store/apps/developer?id=Orvo+Games"},
        {RuntimePlatform::IPhonePlayer, "https://apps.apple.com/us/app/id1600000001",
         "https://apps.apple.com/us/developer/orvo-games/id1574321986"},
        {RuntimePlatform::OSXPlayer, "https://apps.apple.com/us/app/id1600000001",
         "https://apps.apple.com/us/developer/orvo-games/id1574321986"},
        {RuntimePlatform::OSXEditor, "https://apps.apple.com/us/app/id1600000001",
         "https://apps.apple.com/us/developer/orvo-games/id1574321986"},
        {RuntimePlatform::LinuxPlayer, nullptr, nullptr},
        {RuntimePlatform::WindowsEditor, nullptr, nullptr},
    };
    AppCommonData data;
    data.AppIdAndroid = "com.orvo.cchess";
    data.AppIdIOS = "1600000001";
    for (const Case& c : cases) {
        Platform::HeadlessHost host;
        host.Runtime().AppInfo().platform = c.platform;
        LinkUtils::OpenAppURL(data);
        LinkUtils::OpenDeveloperURL(data);
        std::vector<std::string> expected;
        if (c.app) expected = {c.app, c.developer};
        EXPECT_EQ(host.OpenedUrls(), expected) << static_cast<int>(c.platform);
    }
}

TEST(LinkUtils, OpensOnlyWebAddresses) {
    FrameworkTest::QuietLog quiet;
    Platform::HeadlessHost host;
    Platform::LogCapture log;
    for (const char* url : {"https://orvo.games/a?b=c", "HTTP://example.org"})
        EXPECT_TRUE(LinkUtils::OpenURL(url));
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "httpx://a", "intent://scan"})
        EXPECT_FALSE(LinkUtils::OpenURL(url)) << url;
    EXPECT_EQ(host.OpenedUrls(),
              (std::vector<std::string>{"https://orvo.games/a?b=c", "HTTP://example.org"}));
    EXPECT_TRUE(
        log.ContainsPart(Platform::LogLevel::Warning, "LinkUtils: refused to open 'file:///etc/passwd'"));

    // An id with a separator in it cannot add to the address.
    host.Runtime().AppInfo().platform = RuntimePlatform::Android;
    EXPECT_EQ(LinkUtils::AppURL("a&b c", ""), "https://play.google.com/store/apps/details?id=a%26b%20c");
}

TEST(LinkNavigateBehavior, OpensItsLinkDefaultingToTheMakersSite) {
    Platform::HeadlessHost host;
    auto& link = host.Scene().CreateObject("Link").AddComponent<LinkNavigateBehavior>();
    link.Navigate();
    link.Link = "https://example.org/privacy";
    link.Navigate();
    EXPECT_EQ(host.OpenedUrls(),
              (std::vector<std::string>{"https://orvo.games", "https://example.org/privacy"}));
}

TEST(PrefabSpawner, SpawnsUnderItsParentOrWhereTheTemplatePlacesIt) {
    Platform::HeadlessHost host;
    host.Runtime().Resources().RegisterTemplate("Prefabs/Star",
                                                {"Star", [](Platform::GameObject& object) {
                                                     object.transform().SetLocalPosition({4, 5, 0});
                                                 }});
    auto& spawner = host.Scene().CreateObject("Spawner").AddComponent<PrefabSpawner>();
    spawner.PrefabGameObject = "Prefabs/Star";
    Platform::GameObject* free = spawner.Spawn();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->name(), "Star");
    EXPECT_EQ(free->transform().position(), (Platform::Vector3{4, 5, 0}));

    auto& parent = host.Scene().CreateObject("Parent");
    parent.transform().SetLocalPosition({1, 1, 0});
    spawner.ParentTransform = parent.transform();
    Platform::GameObject* under = spawner.Spawn();
    EXPECT_EQ(under->transform().parent(), &parent.transform());
    EXPECT_EQ(under->transform().position(), (Platform::Vector3{5, 6, 0}));

    FrameworkTest::QuietLog quiet;
    spawner.PrefabGameObject = "Prefabs/None";
    spawner.ParentTransform.Reset();
    EXPECT_EQ(spawner.Spawn(), nullptr);
}

TEST(StartActive, SetsItsObjectOnTheFirstFrame) {
    Platform::HeadlessHost host;
    auto& hidden = host.Scene().CreateObject("Hidden");
    hidden.AddComponent<StartActive>().Active = false;
    auto& shown = host.Scene().CreateObject("Shown");
    shown.AddComponent<StartActive>().Active = true;
    EXPECT_TRUE(hidden.activeSelf());
    host.Step();
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_TRUE(shown.activeSelf());
}

TEST(DebugBuildOnlyBehavior, StaysOnlyInDebugBuilds) {
    for (bool debug : {true, false}) {
        Platform::HeadlessHost host;
        host.Runtime().AppInfo().isDebugBuild = debug;
        auto& object = host.Scene().CreateObject("Cheats");
        object.AddComponent<DebugBuildOnlyBehavior>();
        Platform::Handle<Platform::GameObject> kept = object;
        host.StepFrames(2);
        EXPECT_EQ(static_cast<bool>(kept), debug);
    }
}

namespace {
class Hud : public OnScreenComponent<Hud> {};
}  // namespace

TEST(OnScreenComponent, FindsTheFirstActiveOneAtEachCall) {
    Platform::HeadlessHost host;
    EXPECT_EQ(Hud::component(), nullptr);
    auto& first = host.Scene().CreateObject("First").AddComponent<Hud>();
    auto& second = host.Scene().CreateObject("Second").AddComponent<Hud>();
    EXPECT_EQ(Hud::component(), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Hud::component(), &second);
    host.Scene().Destroy(second.gameObject());
    host.Step();
    EXPECT_EQ(Hud::component(), nullptr);
}

TEST(ContentFitterRefresh, LaysOutNestedContentBeforeTheFrameDraws) {
    UiScene ui;
    auto& list = ui.Node("List", ui.CanvasObject(), {}, {400, 10}, false);
    auto& group = list.gameObject().AddComponent<Platform::UI::VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    auto& fitter = list.gameObject().AddComponent<Platform::UI::ContentSizeFitter>();
    fitter.verticalFit = Platform::UI::ContentSizeFitter::FitMode::PreferredSize;
    for (float height : {100.0f, 50.0f}) {
        auto& item = ui.Node("Item", list.gameObject(), {}, {400, height}, false);
        item.gameObject().AddComponent<Platform::UI::LayoutElement>().preferredHeight = height;
    }
    auto& refresher = list.gameObject().AddComponent<UI::ContentFitterRefresh>();
    refresher.Refresh();
    EXPECT_FLOAT_EQ(list.rect().height, 150.0f);

    list.gameObject().SetActive(false);
    list.SetSizeDelta({400, 10});
    refresher.Refresh();  // an inactive node is left as it is
    EXPECT_FLOAT_EQ(list.rect().height, 10.0f);
}

TEST(RectTransformUtils, WorldPointsAndUiNodesMapIntoARectangle) {
    UiScene ui;
    auto& cameraObject = ui.Scene().CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.orthographicSize = 5;  // 1920 pixels show 10 units: 192 pixels a unit
    auto& panel = ui.Node("Panel", ui.CanvasObject(), {100, 0}, {400, 400});

    // World (1, 0) is 192 pixels right of the screen centre; the panel's pivot is 100 right of it.
    const Vector2 local =
        UI::RectTransformUtils::WorldPointToLocalPointInRectangle({1, 0, 0}, camera, *ui.canvas, panel);
    EXPECT_NEAR(local.x, 92, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);

    auto& marker = ui.Node("Marker", ui.CanvasObject(), {-50, 200}, {10, 10});
    const Vector2 between =
        UI::RectTransformUtils::TranslateLocalPointBetweenRectangles(camera, *ui.canvas, marker, panel);
    EXPECT_NEAR(between.x, -150, 1e-3);
    EXPECT_NEAR(between.y, 200, 1e-3);

    panel.gameObject().transform().SetLocalScale({0, 0, 1});  // a collapsed rectangle takes no points
    EXPECT_EQ(UI::RectTransformUtils::WorldPointToLocalPointInRectangle({1, 0, 0}, camera, *ui.canvas, panel),
              (Vector2{0, 0}));
}
