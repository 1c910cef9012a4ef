#include "DemoScene.h"

#include <memory>
#include <string>

#include "DemoArt.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioListener.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Scene.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Tweens/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Dropdown.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

const Color kRed = Color::FromBytes(178, 34, 34);
const Color kInk = Color::FromBytes(40, 30, 20);

RectTransform& Node(Scene& scene, const std::string& name, GameObject& parent, Vector2 position,
                    Vector2 size) {
    auto& object = scene.CreateObject(name, parent);
    auto& rt = object.AddComponent<RectTransform>();
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

Text& Label(Scene& scene, GameObject& parent, const std::string& text, int fontSize, Color color) {
    auto& object = scene.CreateObject("Text", parent);
    object.AddComponent<RectTransform>().Stretch();
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

Button& MakeButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& caption,
                   Vector2 position, Color fill) {
    auto& rt = Node(scene, name, parent, position, {520, 130});
    rt.gameObject().AddComponent<Image>().sprite = DemoArt::RoundedButton(fill, 520, 130);
    auto& button = rt.gameObject().AddComponent<Button>();
    Label(scene, rt.gameObject(), caption, 52, Color::White());
    return button;
}

std::shared_ptr<AnimatorController> PopupAnimations() {
    auto controller = std::make_shared<AnimatorController>();
    AnimationState hidden{"Hidden", {}, "", false};
    AnimationState show{"PopupShow", {}, "", false};
    show.Add({AnimatedProperty::GroupAlpha, 0, 0.25f, {1, 0, 0}, {0, 0, 0}, true, {}});
    show.Add({AnimatedProperty::LocalScale, 0, 0.25f, {1, 1, 1}, {0.85f, 0.85f, 1}, true, {}});
    AnimationState hide{"PopupHide", {}, "", false};
    hide.Add({AnimatedProperty::GroupAlpha, 0, 0.15f, {0, 0, 0}, {}, false, {}});
    controller->AddState(hidden).AddState(show).AddState(hide);
    return controller;
}

void BuildWorld(Scene& scene, DemoScene& demo) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = Color::FromBytes(46, 74, 62);

    auto& red = scene.CreateObject("Red General");
    red.transform().SetPosition({-1.5f, 2.6f, 0});
    auto& redRenderer = red.AddComponent<SpriteRenderer>();
    redRenderer.sprite = DemoArt::PieceDisc("帥", kRed, 128);
    redRenderer.sortingOrder = 4;
    Tweens::Move(red.transform(), {1.5f, 2.6f, 0}, 1.2f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    demo.piece = redRenderer;

    // Black's piece turned by half a turn, as the far player of a two-human game sees it.
    auto& black = scene.CreateObject("Black General");
    black.transform().SetPosition({0, 1.2f, 0});
    auto& blackRenderer = black.AddComponent<SpriteRenderer>();
    blackRenderer.sprite = DemoArt::PieceDisc("將", kInk, 128);
    blackRenderer.flipX = true;
    blackRenderer.flipY = true;
}

void BuildPopup(Scene& scene, GameObject& canvas, AudioSource& sound, Button& opener) {
    auto& popupRect = Node(scene, "Popup", canvas, {}, {});
    popupRect.Stretch();
    GameObject& popup = popupRect.gameObject();
    auto& group = popup.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    popup.AddComponent<Image>().color = Color{0, 0, 0, 0.55f};
    auto& animator = popup.AddComponent<Animator>();
    animator.controller = PopupAnimations();

    auto& panel = Node(scene, "Panel", popup, {0, 100}, {760, 560});
    panel.gameObject().AddComponent<Image>().sprite = DemoArt::Panel(760, 560);
    auto& title = Node(scene, "Title", panel.gameObject(), {0, 120}, {700, 120});
    Label(scene, title.gameObject(), "弹出窗口 · Popup", 60, kInk);
    Button& close = MakeButton(scene, panel.gameObject(), "Close", "关闭 Close", {0, -120}, kRed);

    Handle<CanvasGroup> groupHandle(group);
    Handle<Animator> animatorHandle(animator);
    Handle<AudioSource> soundHandle(sound);
    auto chime = DemoArt::ChimeSound();
    opener.onClick.AddListener([=] {
        if (!groupHandle || !animatorHandle) {
            return;
        }
        groupHandle->blocksRaycasts = true;
        groupHandle->interactable = true;
        animatorHandle->Play("PopupShow");
        if (soundHandle) {
            soundHandle->PlayOneShot(chime);
        }
    });
    close.onClick.AddListener([=] {
        if (!groupHandle || !animatorHandle) {
            return;
        }
        groupHandle->interactable = false;
        animatorHandle->Play("PopupHide");
    });
    animator.AddStateEndListener("PopupHide", [=] {
        if (groupHandle) {
            groupHandle->blocksRaycasts = false;
        }
    });
}

void BuildSettings(Scene& scene, GameObject& canvas, AudioSource& sound) {
    auto& toggleRect = Node(scene, "Sound Toggle", canvas, {-150, -830}, {220, 100});
    toggleRect.gameObject().AddComponent<Image>().color = Color{1, 1, 1, 0.25f};
    auto& toggle = toggleRect.gameObject().AddComponent<Toggle>();
    auto& check = Node(scene, "Check", toggleRect.gameObject(), {}, {200, 80});
    auto& checkImage = check.gameObject().AddComponent<Image>();
    checkImage.color = Color::FromBytes(90, 200, 120);
    toggle.graphic = checkImage;
    Label(scene, toggleRect.gameObject(), "声音 Sound", 40, Color::White());
    toggle.onValueChanged.AddListener([](bool on) { AudioListener::SetPause(!on); });

    auto& sliderRect = Node(scene, "Volume", canvas, {200, -830}, {400, 40});
    sliderRect.gameObject().AddComponent<Image>().color = Color{1, 1, 1, 0.3f};
    auto& slider = sliderRect.gameObject().AddComponent<Slider>();
    auto& fill = Node(scene, "Fill", sliderRect.gameObject(), {}, {});
    fill.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    fill.gameObject().AddComponent<Image>().color = Color::FromBytes(240, 200, 90);
    slider.fillRect = fill;
    slider.transition = Selectable::Transition::None;
    slider.SetValueWithoutNotify(1.0f);
    Handle<AudioSource> soundHandle(sound);
    auto click = DemoArt::ClickSound();
    slider.onValueChanged.AddListener([=](float v) {
        AudioListener::SetVolume(v);
        if (soundHandle) {
            soundHandle->PlayOneShot(click);
        }
    });
}

}  // namespace

DemoScene DemoScene::Build(Scene& scene) {
    DemoScene demo;
    auto build = scene.BeginBuild();
    BuildWorld(scene, demo);
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& sound = scene.CreateObject("Sound").AddComponent<AudioSource>();

    auto& canvasObject = scene.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0.5f;
    canvasObject.AddComponent<RectTransform>();

    auto& title = Node(scene, "Title", canvasObject, {0, -110}, {1000, 120});
    title.SetAnchorMin({0.5f, 1});
    title.SetAnchorMax({0.5f, 1});
    Label(scene, title.gameObject(), "平台演示 · Platform demo", 64, Color::White());

    auto& labelRect = Node(scene, "Click Label", canvasObject, {0, -140}, {800, 110});
    Text& label = Label(scene, labelRect.gameObject(), "Clicks: 0", 64, Color::FromBytes(255, 230, 120));
    demo.clickLabel = label;

    Button& clickButton = MakeButton(scene, canvasObject, "Click Button", "点我 Click me", {0, -300}, kRed);
    demo.clickButton = clickButton;
    auto clicks = std::make_shared<int>(0);
    Handle<AudioSource> soundHandle(sound);
    auto clickSound = DemoArt::ClickSound();
    // Bound to the label: once it is gone the listener is too, so it never writes into it.
    Text* shown = &label;
    clickButton.onClick.AddListener(label, [=] {
        ++*clicks;
        shown->SetText("Clicks: " + std::to_string(*clicks));
        if (soundHandle) {
            soundHandle->PlayOneShot(clickSound);
        }
    });

    auto& dropdownRect = Node(scene, "Tint Dropdown", canvasObject, {0, -470}, {520, 120});
    dropdownRect.gameObject().AddComponent<Image>().sprite =
        DemoArt::RoundedButton(Color::FromBytes(70, 90, 140), 520, 120);
    auto& dropdown = dropdownRect.gameObject().AddComponent<Dropdown>();
    dropdown.captionText = Label(scene, dropdownRect.gameObject(), "", 48, Color::White());
    dropdown.AddOptions({"原色 Natural", "红 Red", "绿 Green", "蓝 Blue"});
    Handle<SpriteRenderer> pieceHandle = demo.piece;
    dropdown.onValueChanged.AddListener([=](int option) {
        static const Color tints[] = {Color::White(), Color{1, 0.6f, 0.6f, 1}, Color{0.6f, 1, 0.6f, 1},
                                      Color{0.6f, 0.7f, 1, 1}};
        if (pieceHandle) {
            Tweens::ColorTo(*pieceHandle, tints[option], 0.25f);  // stops by itself if the piece goes
        }
    });

    Button& popupButton = MakeButton(scene, canvasObject, "Popup Button", "弹窗 Popup", {0, -640},
                                     Color::FromBytes(40, 120, 90));
    BuildSettings(scene, canvasObject, sound);
    BuildPopup(scene, canvasObject, sound, popupButton);
    return demo;
}
