#include "Platform/Services/Consent/ConsentTexts.h"

#include "Platform/Runtime/Runtime.h"

namespace Platform::Consent {

ConsentTexts ConsentTexts::For(std::string_view languageCode) {
    if (languageCode.substr(0, 2) == "zh") {
        return ConsentTexts{
            "您的隐私",
            "本游戏展示广告。\n征得您的同意后，我们的合作伙伴\n可以使用本设备的数据来选择广告。\n您可以随时在"
            "设置中更改选择。",
            "隐私选项",
            "选择合作伙伴能否使用\n本设备的数据来展示广告。",
            "同意",
            "不同意",
            "管理选项",
            "当前选择：同意",
            "当前选择：不同意",
            "当前选择：无",
        };
    }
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
        "Current choice: consent",
        "Current choice: do not consent",
        "Current choice: none",
    };
}

ConsentTexts ConsentTexts::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    return For(runtime != nullptr ? runtime->Translations().CurrentLanguage() : "en");
}

}  // namespace Platform::Consent
