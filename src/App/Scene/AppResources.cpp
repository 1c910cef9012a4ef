#include "App/Scene/AppResources.h"

#include "App/Data/LocalizedTerms.h"
#include "App/Scene/AppLanguage.h"
#include "OrvoAdmob/Scripts/Components/AdPlacementTemplates.h"
#include "OrvoFirebase/Analytics/Scripts/Components/EventAnalyticsInvoker.h"
#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsInit.h"
#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsManager.h"
#include "OrvoFramework/Common/Components/AppCommonBehavior.h"
#include "OrvoFramework/Common/Data/DirectoryConstants.h"
#include "Platform/Application/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Localization/Localizer.h"
#include "Platform/Runtime/Runtime.h"

namespace App::Scenes {

using Data::LocalizedTerms;

namespace {

// The services object as this app authors it: the framework's behaviour with the launch event bound
// to its creation, which happens once per cold start, so each launch sends "app_launch" once with
// the count it has just made.
Platform::TemplateObject AppServicesTemplate() {
    return {OrvoFramework::DirectoryConstants::PrefabAppCommonBehaviorResDir,
            [](Platform::GameObject& object) {
                auto& services = object.AddComponent<OrvoFramework::AppCommonBehavior>();
                auto& analytics = object.AddComponent<OrvoFirebase::EventAnalytics::EventAnalyticsInvoker>();
                const Platform::Handle<OrvoFramework::AppCommonBehavior> counted = services;
                services.OnAwake.AddListener(analytics, [&analytics, counted] {
                    if (counted) analytics.LogEventAppLaunch(counted->AppLaunchCount());
                });
            }};
}

void RegisterTemplates(Platform::ResourceRegistry& resources) {
    resources.RegisterTemplate(OrvoFramework::DirectoryConstants::PrefabAppCommonBehaviorResDir,
                               AppServicesTemplate());
    OrvoAdmob::RegisterAdPlacementTemplates(resources);
    resources.RegisterTemplate(OrvoFirebase::Crashlytics::CrashlyticsManager::CrashlyticsInitializerResDir,
                               OrvoFirebase::Crashlytics::CrashlyticsInit::Template());
}

}  // namespace

void AppResources::Register(Platform::Runtime& runtime, const UiArt& art,
                            const std::optional<std::string>& languageOverride) {
    RegisterTemplates(runtime.Resources());
    Platform::Localizer& translations = runtime.Translations();
    for (std::string_view code : {AppLanguage::EN, AppLanguage::ZH_HANS, AppLanguage::ZH_HANT}) {
        translations.LoadLanguage(std::string(code), "Localization/" + std::string(code));
    }
    translations.SetFallbackLanguage(std::string(AppLanguage::EN));
    // The platform's localizer knows languages by their first part only, which would merge the two
    // Chinese scripts: the app chooses the table itself and sets it as the override.
    const std::string chosen =
        languageOverride && translations.HasLanguage(*languageOverride)
            ? *languageOverride
            : AppLanguage::ForLocale(languageOverride ? *languageOverride
                                                      : Platform::Application::deviceLocale());
    translations.SetLanguageOverride(chosen);
    DrawLocalizedSprites(runtime, art);
}

void AppResources::DrawLocalizedSprites(Platform::Runtime& runtime, const UiArt& art) {
    const std::string code = runtime.Translations().CurrentLanguage();
    const auto text = [&](const char* term) { return runtime.Translations().GetText(term); };
    const std::string base = "Sprites/" + code + "/";
    auto& resources = runtime.Resources();
    const Platform::Vector2 startSize{720, 200};
    resources.RegisterSprite(
        base + LocalizedTerms::img_btn_start,
        art.Button(startSize, UiArt::ButtonStyle::Primary, false, text(LocalizedTerms::art_start), 84));
    resources.RegisterSprite(
        base + LocalizedTerms::img_btn_start_pressed,
        art.Button(startSize, UiArt::ButtonStyle::Primary, true, text(LocalizedTerms::art_start), 84));
    resources.RegisterSprite(
        base + LocalizedTerms::img_btn_settings,
        art.Button({560, 160}, UiArt::ButtonStyle::Secondary, false, text(LocalizedTerms::art_settings), 64));
    resources.RegisterSprite(base + LocalizedTerms::img_game_title,
                             art.Title(text(LocalizedTerms::art_title), text(LocalizedTerms::art_subtitle)));
    resources.RegisterSprite(base + LocalizedTerms::img_result_win,
                             art.ResultImage(UiArt::Result::Win, text(LocalizedTerms::art_win)));
    resources.RegisterSprite(base + LocalizedTerms::img_result_lose,
                             art.ResultImage(UiArt::Result::Lose, text(LocalizedTerms::art_lose)));
    resources.RegisterSprite(base + LocalizedTerms::img_result_draw,
                             art.ResultImage(UiArt::Result::Draw, text(LocalizedTerms::art_draw)));
}

}  // namespace App::Scenes
