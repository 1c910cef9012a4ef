#include "Platform/Services/Consent/ConsentTexts.h"

#include "Platform/Runtime/Runtime.h"

namespace Platform::Consent {

namespace {

// "zh-Hant", "zh-TW", "zh-HK", "zh-MO" and the like are written in traditional characters; any
// other Chinese in simplified ones.
bool IsTraditionalChinese(std::string_view languageCode) {
    for (std::string_view mark : {"Hant", "TW", "HK", "MO"})
        if (languageCode.find(mark) != std::string_view::npos) return true;
    return false;
}

ConsentTexts SimplifiedChinese() {
    return ConsentTexts{
        "您的隐私",
        "本游戏展示广告。\n征得您的同意后，我们的合作伙伴\n可以使用本设备的数据来选择广告。\n您可以随时在"
        "设置中更改选择。",
        "隐私选项",
        "选择合作伙伴能否使用\n本设备的数据来展示广告。",
        "同意",
        "不同意",
        "管理选项",
        "返回",
        "当前选择：同意",
        "当前选择：不同意",
        "当前选择：无",
    };
}

ConsentTexts TraditionalChinese() {
    return ConsentTexts{
        "您的隱私",
        "本遊戲展示廣告。\n徵得您的同意後，我們的合作夥伴\n可以使用本裝置的資料來選擇廣告。\n您可以隨時在"
        "設定中更改選擇。",
        "隱私選項",
        "選擇合作夥伴能否使用\n本裝置的資料來展示廣告。",
        "同意",
        "不同意",
        "管理選項",
        "返回",
        "目前選擇：同意",
        "目前選擇：不同意",
        "目前選擇：無",
    };
}

ConsentTexts English() {
    return ConsentTexts{
        "Your privacy",
        "This game shows ads.\nWith your consent, our partners may\nuse data from this device to "
        "choose\nthem. "
        "You can change your choice\nat any time in the settings.",
        "Privacy options",
        "Choose whether our partners may use\ndata from this device to show ads.",
        "Consent",
        "Do not consent",
        "Manage options",
        "Back",
        "Current choice: consent",
        "Current choice: do not consent",
        "Current choice: none",
    };
}

}  // namespace

ConsentTexts ConsentTexts::For(std::string_view languageCode) {
    if (languageCode.substr(0, 2) != "zh") return English();
    return IsTraditionalChinese(languageCode) ? TraditionalChinese() : SimplifiedChinese();
}

ConsentTexts ConsentTexts::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    return For(runtime != nullptr ? runtime->Translations().CurrentLanguage() : "en");
}

}  // namespace Platform::Consent
