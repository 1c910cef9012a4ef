#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Resources/PackagedResources.h"
#include "Platform/Resources/Resources.h"

namespace {

using Platform::LogLevel;

struct TestSettings {
    int targetFramerate = 0;
    std::string AppIdAndroid;
    int appLaunchCount = 0;  // run-time only, never in the file
};

void from_json(const nlohmann::json& json, TestSettings& settings) {
    settings.targetFramerate = json.at("targetFramerate").get<int>();
    settings.AppIdAndroid = json.value("AppIdAndroid", "");
}

// A settings asset with run-time counters that start over whenever it is read.
struct CountingSettings {
    int targetFramerate = 0;
    int gameCount = 7;
    int deserialized = 0;
    void OnAfterDeserialize() {
        gameCount = 0;
        ++deserialized;
    }
};

void from_json(const nlohmann::json& json, CountingSettings& settings) {
    settings.targetFramerate = json.at("targetFramerate").get<int>();
}

struct Holder : Platform::Component {
    bool awokeWithChild = false;
    void Awake() override { awokeWithChild = transform().childCount() == 1; }
};

struct NotInTheTemplate : Platform::Component {};

class ResourceTest : public ::testing::Test {
  protected:
    Platform::HeadlessHost host;
    Platform::ResourceRegistry& resources = host.Runtime().Resources();
};

TEST_F(ResourceTest, PackagedSettingsLoadOnceAndAreSharedForTheRun) {
    EXPECT_TRUE(Platform::PackagedResources::Find("Localization/zh").has_value())
        << "paths drop the extension";
    auto settings = Platform::Resources::LoadSettings<TestSettings>("TestSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->targetFramerate, 2);
    EXPECT_EQ(settings->AppIdAndroid, "com.example.cchess");
    settings->appLaunchCount = 3;
    EXPECT_EQ(Platform::Resources::LoadSettings<TestSettings>("TestSettings")->appLaunchCount, 3);
}

TEST_F(ResourceTest, MissingOrMalformedSettingsAreReportedAndGiveNothing) {
    struct Case {
        const char* path;
        const char* logPart;
    };
    resources.RegisterText("WrongShape", R"({"targetFramerate": "fast"})");
    for (const Case c :
         {Case{"NoSuchAsset", "no settings asset at NoSuchAsset"}, Case{"Broken", "not valid JSON"},
          Case{"WrongShape", "not a valid settings asset"}}) {
        Platform::LogCapture log;
        EXPECT_EQ(resources.LoadSettings<TestSettings>(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.ContainsPart(LogLevel::Error, c.logPart)) << c.path;
    }
}

TEST_F(ResourceTest, TemplatesBuildNamedObjectsThatWakeWhenComplete) {
    resources.RegisterTemplate("Prefabs/BannerAdBehavior",
                               {"BannerAdBehavior", [](Platform::GameObject& root) {
                                    root.transform().SetLocalPosition({3, 4, 0});
                                    root.transform().SetLocalRotation(30);
                                    root.AddComponent<Holder>();
                                    root.scene().CreateObject("Child", root);
                                }});
    Platform::GameObject* atOrigin = Platform::Resources::Instantiate("Prefabs/BannerAdBehavior");
    ASSERT_NE(atOrigin, nullptr);
    EXPECT_EQ(atOrigin->name(), "BannerAdBehavior");
    EXPECT_EQ(atOrigin->transform().position(), Platform::Vector3(0, 0, 0));
    EXPECT_EQ(atOrigin->transform().rotation(), 0.0f);
    EXPECT_TRUE(atOrigin->GetComponent<Holder>()->awokeWithChild);

    auto& parent = host.Scene().CreateObject("Canvas");
    parent.transform().SetLocalPosition({100, 0, 0});
    Platform::GameObject* underParent =
        Platform::Resources::Instantiate("Prefabs/BannerAdBehavior", &parent.transform());
    ASSERT_NE(underParent, nullptr);
    EXPECT_EQ(underParent->transform().parent(), &parent.transform());
    EXPECT_EQ(underParent->transform().localPosition(), Platform::Vector3(3, 4, 0));
}

TEST_F(ResourceTest, AnAssetsAfterLoadHookRunsOnceWhenItIsRead) {
    auto settings = Platform::Resources::LoadSettings<CountingSettings>("TestSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->targetFramerate, 2);
    EXPECT_EQ(settings->gameCount, 0);
    settings->gameCount = 5;
    EXPECT_EQ(Platform::Resources::LoadSettings<CountingSettings>("TestSettings")->deserialized, 1);
    EXPECT_EQ(settings->gameCount, 5) << "the shared asset is not read again";
}

TEST_F(ResourceTest, TypedInstantiationGivesTheCopysComponentFromAPathOrAHeldTemplate) {
    const Platform::TemplateObject spawned{"Spawned", [](Platform::GameObject& root) {
                                               root.transform().SetLocalPosition({5, 6, 0});
                                               root.AddComponent<Holder>();
                                               root.scene().CreateObject("Child", root);
                                           }};
    resources.RegisterTemplate("Prefabs/Spawned", spawned);
    using Placement = Platform::Resources::Placement;
    struct Case {
        Platform::TemplateRef reference;
        Placement placement;
        Platform::Vector3 position;
    };
    for (const Case& c : {Case{"Prefabs/Spawned", Placement::AtOrigin, {0, 0, 0}},
                          Case{spawned, Placement::AtOrigin, {0, 0, 0}},
                          Case{std::string("Prefabs/Spawned"), Placement::AsTemplate, {5, 6, 0}},
                          Case{spawned, Placement::AsTemplate, {5, 6, 0}}}) {
        Holder* holder = Platform::Resources::Instantiate<Holder>(c.reference, nullptr, c.placement);
        ASSERT_NE(holder, nullptr) << c.reference.Describe();
        EXPECT_EQ(holder->gameObject().name(), "Spawned");
        EXPECT_TRUE(holder->awokeWithChild) << "woken once complete";
        EXPECT_EQ(holder->transform().position(), c.position) << c.reference.Describe();
    }

    Platform::LogCapture log;
    EXPECT_EQ(Platform::Resources::Instantiate<Holder>("Prefabs/Nothing"), nullptr);
    EXPECT_EQ(Platform::Resources::Instantiate<NotInTheTemplate>(spawned), nullptr);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "the copy of template 'Spawned' has no NotInTheTemplate"));
    host.Step();
    size_t copies = 0;
    for (auto* root : host.Scene().RootObjects())
        copies += root->name() == "Spawned" ? 1 : 0;
    EXPECT_EQ(copies, 4u) << "the copy without the component is destroyed again";
}

TEST_F(ResourceTest, APathOfAnotherKindIsNotATemplate) {
    resources.RegisterSprite("Sprites/board", nullptr);
    Platform::LogCapture log;
    resources.RegisterTemplate("Sprites/board", {"Board", {}});
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "another kind"));
    EXPECT_EQ(Platform::Resources::Instantiate("Sprites/board"), nullptr);
    EXPECT_EQ(Platform::Resources::Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_FALSE(resources.FindText("Sprites/board").has_value());
}

}  // namespace
