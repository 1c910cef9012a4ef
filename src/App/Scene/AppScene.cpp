#include "App/Scene/AppScene.h"

#include "App/Art/ArtPalette.h"
#include "App/Components/BoardCameraFit.h"
#include "App/ComponentsUI/Buttons/ButtonSpriteSwap.h"
#include "App/ComponentsUI/Buttons/PrivacyOptionsEntry.h"
#include "App/ComponentsUI/Others/GameHudCues.h"
#include "App/Data/LocalizedTerms.h"
#include "App/Scene/AppResources.h"
#include "App/Scene/AppStateAsset.h"
#include "App/Scene/BackButtonHandler.h"
#include "App/Scene/GameHudLayout.h"
#include "App/Scene/OrientationLayout.h"
#include "App/Scene/PopupTemplates.h"
#include "App/Scene/UiBuild.h"
#include "App/Scene/UiPalette.h"
#include "App/Scene/UiSounds.h"
#include "OrvoFramework/UI/Components/Panels/ShowHideCanvasGroup.h"
#include "OrvoFramework/UI/Components/SafeArea/SafeAreaBehavior.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Resources/ResourceRegistry.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"

namespace App::Scenes {

using Data::LocalizedTerms;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;
using Platform::UI::RectTransform;

namespace {

constexpr Vector2 REFERENCE{1080.0f, 1920.0f};
constexpr float MATCH = 0.5f;
constexpr float ICON_BUTTON = 150.0f;
constexpr Vector2 DROPDOWN_SIZE{520, 124};
constexpr int UI_SORTING_ORDER = 10;
// Held sideways, a screen's two columns stand around these fractions of its width.
constexpr float LEFT_HALF = 0.27f;
constexpr float RIGHT_HALF = 0.75f;
// The settings card held sideways: its two columns of rows side by side.
constexpr Vector2 WIDE_CARD{1760, 520};

struct Built {
    AppSceneHandles handles;
    UiSounds sounds;
    std::shared_ptr<Data::AppState> appState;
};

float BoardWorldWidth() {
    return Art::ArtPalette::SQUARE * 8.0f + Art::ArtPalette::MARGIN * 2.0f;
}

Platform::UI::CanvasGroup& ScreenGroup(GameObject& parent, const std::string& name) {
    auto& rect = UiBuild::Fill(parent, name);
    return rect.gameObject().AddComponent<Platform::UI::CanvasGroup>();
}

Platform::UI::Button& SpriteSwapButton(RectTransform& rect, const std::shared_ptr<Platform::Sprite>& normal,
                                       const std::shared_ptr<Platform::Sprite>& pressed,
                                       const UiSounds& sounds) {
    GameObject& object = rect.gameObject();
    UiBuild::Image(object, normal, Color::White(), true);
    auto& button = object.AddComponent<Platform::UI::Button>();
    if (pressed) {
        button.transition = Platform::UI::Selectable::Transition::SpriteSwap;
        button.spriteState.pressedSprite = pressed;
    }
    object.AddComponent<Platform::AudioSource>().clip = sounds.click;
    object.AddComponent<UI::ButtonSpriteSwap>();
    return button;
}

// The menu: the board shows through a veil; the title, Start and Settings. Held sideways the title
// takes the left half and the buttons the right.
void BuildMenu(GameObject& screen, Built& built, Managers::MenuManager& menu) {
    const auto& art = *built.handles.art;
    auto& sideways = screen.AddComponent<OrientationLayout>();
    UiBuild::Image(UiBuild::Fill(screen, "Veil", -400.0f).gameObject(), nullptr,
                   Color{0.09f, 0.05f, 0.03f, 0.62f}, true);
    auto& title = UiBuild::Node(screen, "Title");
    title.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -36}, {960, 440});
    UiBuild::Image(title.gameObject(), LocalizedTerms::ImgGameTitle());
    sideways.Add(title, {{LEFT_HALF, 0.5f}, {LEFT_HALF, 0.5f}, {0.5f, 0.5f}, {0, 60}, {960, 440}});

    auto& start = UiBuild::Node(screen, "BtnStart");
    start.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {720, 200});
    sideways.Add(start, {{RIGHT_HALF, 0.5f}, {RIGHT_HALF, 0.5f}, {0.5f, 0.5f}, {0, 170}, {720, 200}});
    auto& btnStart = SpriteSwapButton(start, nullptr, nullptr, built.sounds);
    btnStart.GetComponent<UI::ButtonSpriteSwap>()->OnPressed.AddListener(
        menu, &Managers::MenuManager::OnBtnStartGameClicked);
    built.handles.btnStart = btnStart;
    menu.btnStart = btnStart;

    auto& settings = UiBuild::Node(screen, "BtnSettings");
    settings.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -380}, {560, 160});
    sideways.Add(settings, {{RIGHT_HALF, 0.5f}, {RIGHT_HALF, 0.5f}, {0.5f, 0.5f}, {0, -60}, {560, 160}});
    auto& btnSettings = SpriteSwapButton(settings, LocalizedTerms::ImgBtnSettings(), nullptr, built.sounds);
    btnSettings.GetComponent<Platform::UI::Image>()->SetNativeSize();
    btnSettings.GetComponent<UI::ButtonSpriteSwap>()->OnPressed.AddListener(
        menu, &Managers::MenuManager::OnBtnSettingsClicked);
    built.handles.btnSettings = btnSettings;

    auto& name = UiBuild::Node(screen, "AppName");
    name.Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 70}, {980, 80});
    sideways.Add(name, {{LEFT_HALF, 0.0f}, {LEFT_HALF, 0.0f}, {0.5f, 0.0f}, {0, 40}, {900, 80}});
    UiBuild::Text(name.gameObject(), LocalizedTerms::AppName(), UiPalette::CaptionSize,
                  UiPalette::Gold.WithAlpha(0.85f));
    (void)art;
}

Platform::UI::Dropdown& Dropdown(GameObject& row, const std::string& name, const UiSounds& sounds,
                                 const std::shared_ptr<Platform::Sprite>& field) {
    auto& rect = UiBuild::Node(row, name);
    rect.Set({1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {0, 0}, DROPDOWN_SIZE);
    UiBuild::Image(rect.gameObject(), field, Color::White(), true);
    auto& dropdown = rect.gameObject().AddComponent<Platform::UI::Dropdown>();
    dropdown.listColor = Color::FromBytes(255, 248, 232);
    dropdown.selectedItemColor = UiPalette::Gold;
    dropdown.itemTextColor = UiPalette::Ink;
    rect.gameObject().AddComponent<Platform::AudioSource>().clip = sounds.dropdown;
    auto& caption = UiBuild::Node(rect.gameObject(), "Label");
    caption.Stretch({30, 0}, {DROPDOWN_SIZE.y + 6, 0});
    dropdown.captionText = UiBuild::Text(caption.gameObject(), "", UiPalette::CaptionSize + 4, UiPalette::Ink,
                                         Platform::UI::TextAnchor::MiddleLeft);
    return dropdown;
}

RectTransform& SettingsRow(GameObject& card, const std::string& name, float y, const std::string& label) {
    auto& row = UiBuild::Node(card, name);
    row.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, y}, {-110, 140});
    auto& caption = UiBuild::Node(row.gameObject(), "Label");
    caption.Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0, 0}, {270, 0});
    UiBuild::Text(caption.gameObject(), label, UiPalette::BodySize, UiPalette::Ink,
                  Platform::UI::TextAnchor::MiddleLeft);
    return row;
}

UI::ToggleButtonSwitch& SoundSwitch(GameObject& row, const Built& built) {
    const auto& art = *built.handles.art;
    const Vector2 size{250, 116};
    auto& rect = UiBuild::Node(row, "SoundToggle");
    rect.Set({1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {0, 0}, size);
    auto& track = UiBuild::Image(rect.gameObject(), art.Pill(size, size.y / 2), UiPalette::Jade, true);
    auto& button = rect.gameObject().AddComponent<Platform::UI::Button>();
    rect.gameObject().AddComponent<Platform::AudioSource>().clip = built.sounds.toggle;
    auto& toggle = rect.gameObject().AddComponent<UI::ToggleButtonSwitch>();
    toggle.trackImage = track;
    toggle.trackColorOn = UiPalette::Jade;
    toggle.trackColorOff = UiPalette::Off;
    button.onClick.AddListener(toggle, &UI::ToggleButtonSwitch::OnButtonClick);

    // With the knob at the right when on, each caption takes the free side.
    auto& on = UiBuild::Node(rect.gameObject(), "TextOn");
    on.Set({0.0f, 0.0f}, {0.58f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UiBuild::Text(on.gameObject(), LocalizedTerms::LabelOn(), UiPalette::CaptionSize, Color::White());
    auto& off = UiBuild::Node(rect.gameObject(), "TextOff");
    off.Set({0.42f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UiBuild::Text(off.gameObject(), LocalizedTerms::LabelOff(), UiPalette::CaptionSize, Color::White());
    auto& knob = UiBuild::Node(rect.gameObject(), "Knob");
    knob.SetSizeDelta({size.y - 12, size.y - 12});
    UiBuild::Image(knob.gameObject(), art.Knob(size.y - 12));
    // Kept off the knob's edge: the knob's own sprite has its margin.
    toggle.buttonRectTransform = knob;
    toggle.mTextOn = on.gameObject();
    toggle.mTextOff = off.gameObject();
    return toggle;
}

// Under the card, where the region asks for consent to ads: the way to change that choice.
void PrivacyOptions(GameObject& card, Built& built) {
    const auto& art = *built.handles.art;
    const Vector2 size{600, 130};
    auto& holder = UiBuild::Node(card, "PrivacyOptions");
    holder.Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0, -30}, size);
    auto& entry = holder.gameObject().AddComponent<UI::PrivacyOptionsEntry>();
    auto& node = UiBuild::Node(holder.gameObject(), "BtnPrivacyOptions");
    node.Stretch();
    const std::string text = LocalizedTerms::Text(LocalizedTerms::btn_privacy_options);
    auto& button =
        SpriteSwapButton(node, art.Button(size, UiArt::ButtonStyle::Secondary, false, text, 48),
                         art.Button(size, UiArt::ButtonStyle::Secondary, true, text, 48), built.sounds);
    button.GetComponent<UI::ButtonSpriteSwap>()->OnPressed.AddListener(entry,
                                                                       &UI::PrivacyOptionsEntry::OnPressed);
    entry.entry = node.gameObject();
    // The region is known once consent information has been updated, after the scene is built.
    if (built.handles.btnSettings)
        built.handles.btnSettings->GetComponent<UI::ButtonSpriteSwap>()->OnPressed.AddListener(
            entry, &UI::PrivacyOptionsEntry::Refresh);
    built.handles.btnPrivacyOptions = button;
}

void BuildSettings(GameObject& screen, Built& built, Managers::MenuManager& menu,
                   Managers::MenuSettings& settings) {
    const auto& art = *built.handles.art;
    auto& sideways = screen.AddComponent<OrientationLayout>();
    UiBuild::Image(UiBuild::Fill(screen, "Backdrop", -400.0f).gameObject(), nullptr, UiPalette::Backdrop,
                   true);
    auto& header = UiBuild::Node(screen, "Header");
    header.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0, -90}, {-80, 130});
    sideways.Add(header, {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0, -20}, {-80, 120}});
    UiBuild::Text(header.gameObject(), LocalizedTerms::LabelSettings(), UiPalette::TitleSize,
                  UiPalette::Gold);

    const float cardHeight = 1040.0f;
    auto& card = UiBuild::Node(screen, "Card");
    card.Set({0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {-60, cardHeight});
    auto& cardImage = UiBuild::Image(card.gameObject(), art.Panel({1000, cardHeight}), Color::White(), true);
    sideways.Add(card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 15}, WIDE_CARD});
    sideways.OnOrientation.push_back([image = Platform::Handle<Platform::UI::Image>(cardImage),
                                      upright = cardImage.sprite,
                                      wide = art.Panel(WIDE_CARD)](bool landscape) {
        if (image) image->sprite = landscape ? wide : upright;
    });

    const auto field = art.DropdownField(DROPDOWN_SIZE);
    auto& red = SettingsRow(card.gameObject(), "RowRed", -140, LocalizedTerms::SettingTeamTypeRed());
    settings.RedPlayerTypeDropdown = Dropdown(red.gameObject(), "RedPlayerType", built.sounds, field);
    auto& black = SettingsRow(card.gameObject(), "RowBlack", -310, LocalizedTerms::SettingTeamTypeBlack());
    settings.BlackPlayerTypeDropdown = Dropdown(black.gameObject(), "BlackPlayerType", built.sounds, field);

    auto& mode = UiBuild::Node(card.gameObject(), "GameMode");
    mode.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, -420}, {-120, 70});
    settings.txtGameMode = UiBuild::Text(mode.gameObject(), "", UiPalette::CaptionSize, UiPalette::WoodDark);
    // What the number under a level is, said once.
    auto& note = UiBuild::Node(card.gameObject(), "RatingNote");
    note.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, -478}, {-120, 56});
    auto& noteText =
        UiBuild::Text(note.gameObject(), LocalizedTerms::Text(LocalizedTerms::setting_rating_note),
                      UiPalette::CaptionSize - 10, UiPalette::WoodDark);
    noteText.horizontalOverflow = Platform::UI::HorizontalWrapMode::Wrap;
    auto& rule = UiBuild::Node(card.gameObject(), "Rule");
    rule.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, -530}, {-160, 5});
    UiBuild::Image(rule.gameObject(), nullptr, UiPalette::Gold);
    // Sideways: the players on the left, the time and the sound on the right, the rule between.
    const Placement leftRow{{0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {-90, 140}};
    const Placement rightRow{{0.5f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {-90, 140}};
    const auto at = [](Placement placement, float y) {
        placement.anchoredPosition.y = y;
        return placement;
    };
    sideways.Add(red, at(leftRow, -110));
    sideways.Add(black, at(leftRow, -270));
    sideways.Add(mode, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, -380}, {-120, 70}});
    sideways.Add(note, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, -440}, {-120, 56}});
    sideways.Add(rule, {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {5, -120}});

    auto& time = SettingsRow(card.gameObject(), "RowTime", -660, LocalizedTerms::SettingTimeLimit());
    auto& timeDropdown = Dropdown(time.gameObject(), "TimeLimit", built.sounds, field);
    std::vector<std::string> times;
    times.reserve(LocalizedTerms::setting_time_option.size());
    for (const char* term : LocalizedTerms::setting_time_option)
        times.push_back(LocalizedTerms::Text(term));
    timeDropdown.AddOptions(times);
    settings.TimeLimitDropdown = timeDropdown;

    auto& sound = SettingsRow(card.gameObject(), "RowSound", -860, LocalizedTerms::SettingSound());
    settings.SoundToggle = SoundSwitch(sound.gameObject(), built);
    PrivacyOptions(card.gameObject(), built);
    sideways.Add(time, at(rightRow, -110));
    sideways.Add(sound, at(rightRow, -270));
    // Sideways the privacy options' entry stands in the right column, under the sound.
    if (auto* privacy = card.transform().Find("PrivacyOptions")) {
        sideways.Add(*privacy->gameObject().GetComponent<RectTransform>(),
                     {{0.75f, 1.0f}, {0.75f, 1.0f}, {0.5f, 1.0f}, {0, -345}, {600, 130}});
    }

    settings.RedPlayerTypeDropdown->onValueChanged.AddListener(
        settings, &Managers::MenuSettings::OnPlayerRedTypeChanged);
    settings.BlackPlayerTypeDropdown->onValueChanged.AddListener(
        settings, &Managers::MenuSettings::OnPlayerBlackTypeChanged);
    settings.TimeLimitDropdown->onValueChanged.AddListener(settings,
                                                           &Managers::MenuSettings::OnTimeLimitChanged);
    settings.SoundToggle->OnValueChanged.AddListener(settings, &Managers::MenuSettings::OnSoundChanged);

    auto& done = UiBuild::Node(screen, "BtnDone");
    done.Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 90}, {600, 170});
    sideways.Add(done, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 20}, {600, 170}});
    const std::string doneText = LocalizedTerms::Text(LocalizedTerms::btn_done);
    auto& btnDone =
        SpriteSwapButton(done, art.Button({600, 170}, UiArt::ButtonStyle::Primary, false, doneText),
                         art.Button({600, 170}, UiArt::ButtonStyle::Primary, true, doneText), built.sounds);
    btnDone.GetComponent<UI::ButtonSpriteSwap>()->OnPressed.AddListener(
        menu, &Managers::MenuManager::OnBtnSettingsDoneClicked);

    built.handles.btnSettingsDone = btnDone;
    built.handles.redDropdown = settings.RedPlayerTypeDropdown;
    built.handles.blackDropdown = settings.BlackPlayerTypeDropdown;
    built.handles.timeDropdown = settings.TimeLimitDropdown;
    built.handles.soundToggle = settings.SoundToggle;
}

void AdoptClock(Components::TimeCounter& clock, RectTransform& row, const UiArt& art) {
    clock.transform().SetParent(&row.transform(), false);
    auto* rect = clock.GetComponent<RectTransform>();
    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {330, 120});
    if (auto* panel = clock.GetComponent<Platform::UI::Image>()) {
        panel->sprite = art.Pill({330, 120}, 36);
        panel->color = Color{0.10f, 0.06f, 0.03f, 0.78f};
    }
}

// The game screen: Black's clock above the board; Red's clock between pause and undo below it.
void BuildGame(GameObject& screen, Built& built, Managers::GameUIManager& gameUI,
               Managers::MenuManager& menu) {
    const auto& art = *built.handles.art;
    auto& clocks = UiBuild::Fill(screen, "Clocks");
    auto& top = UiBuild::Node(clocks.gameObject(), "TopRow");
    top.SetSizeDelta({980, 120});
    auto& bottom = UiBuild::Node(clocks.gameObject(), "BottomRow");
    bottom.SetSizeDelta({980, ICON_BUTTON});
    AdoptClock(*built.handles.game.clocks[1], top, art);
    AdoptClock(*built.handles.game.clocks[0], bottom, art);
    menu.TimeCountersParent = clocks.gameObject();

    auto& controls = UiBuild::Fill(screen, "Controls");
    auto& controlRow = UiBuild::Node(controls.gameObject(), "ControlRow");
    controlRow.SetSizeDelta({980, ICON_BUTTON});
    auto& pause = UiBuild::Node(controlRow.gameObject(), "BtnPause");
    pause.Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {10, 0}, {ICON_BUTTON, ICON_BUTTON});
    auto& btnPause = SpriteSwapButton(pause, art.IconButton(ICON_BUTTON, UiArt::Icon::Pause, false),
                                      art.IconButton(ICON_BUTTON, UiArt::Icon::Pause, true), built.sounds);
    btnPause.GetComponent<UI::ButtonSpriteSwap>()->OnPressed.AddListener(
        gameUI, &Managers::GameUIManager::OnBtnPauseClicked);
    auto& undo = UiBuild::Node(controlRow.gameObject(), "BtnUndo");
    undo.Set({1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-10, 0}, {ICON_BUTTON, ICON_BUTTON});
    auto& btnUndo = SpriteSwapButton(undo, art.IconButton(ICON_BUTTON, UiArt::Icon::Undo, false),
                                     art.IconButton(ICON_BUTTON, UiArt::Icon::Undo, true), built.sounds);
    btnUndo.GetComponent<UI::ButtonSpriteSwap>()->OnPressed.AddListener(
        gameUI, &Managers::GameUIManager::OnBtnUndoMoveClicked);
    gameUI.btnUndoMove = undo.gameObject();

    auto& popups = UiBuild::Fill(screen, "Popups");
    gameUI.DynamicPopupsParent = popups.gameObject();

    auto& layout = screen.AddComponent<GameHudLayout>();
    layout.camera = built.handles.game.camera;
    layout.board = built.handles.game.board->GetComponent<Platform::SpriteRenderer>();
    layout.canvas = screen.GetComponentInParent<Platform::UI::Canvas>();
    layout.topRow = top;
    layout.bottomRow = bottom;
    // The pause and undo row lies over Red's clock row, outside the clocks' parent.
    layout.controlRow = controlRow;
    layout.popups = popups;
    layout.minOrthographicSize = Utils::GameBoardBuilder::CAMERA_SIZE;
    // Each clock row stays by its side's pieces: on a turned board Red's row (its clock, its turn
    // plate) is above the board and Black's below; the status line stays above the board.
    Platform::Handle<GameHudLayout> layoutHandle = layout;
    Platform::Handle<RectTransform> redRow = bottom;
    Platform::Handle<RectTransform> blackRow = top;
    built.handles.game.board->OnTurned.AddListener(layout, [layoutHandle, redRow, blackRow](bool turned) {
        if (!layoutHandle || !redRow || !blackRow) return;
        RectTransform& above = turned ? *redRow : *blackRow;
        RectTransform& below = turned ? *blackRow : *redRow;
        layoutHandle->topRow = above;
        layoutHandle->bottomRow = below;
        for (RectTransform* row : {&*redRow, &*blackRow}) {
            if (Platform::Transform* status = row->transform().Find("StatusLine")) {
                status->SetParent(&above.transform(), false);
            }
        }
        layoutHandle->Refresh();
    });
    built.handles.btnPause = btnPause;
    built.handles.btnUndo = btnUndo;
    built.handles.popupsParent = popups.gameObject();

    // Whose turn, the thinking cue, refused moves and the result line, on the clocks' rows.
    auto& cues = screen.AddComponent<UI::GameHudCues>();
    const auto& game = built.handles.game;
    cues.GameState = game.gameState;
    cues.AppState = built.appState;
    cues.Game = game.gameManager;
    cues.GameUI = gameUI;
    cues.Engine = game.engine;
    cues.Board = game.board;
    cues.Camera = game.camera;
    cues.Clocks = game.clocks;
    cues.BuildViews(art);
    built.handles.cues = cues;
}

}  // namespace

AppSceneHandles AppScene::Build(Platform::Runtime& runtime, const Options& options) {
    const auto& screenInfo = runtime.ScreenInfo();
    const Vector2 screen{static_cast<float>(screenInfo.width), static_cast<float>(screenInfo.height)};
    const float orthographicSize = Components::BoardCameraFit::OrthographicSizeFor(
        BoardWorldWidth(), screen.x / screen.y, Utils::GameBoardBuilder::CAMERA_SIZE, 1.04f);
    const float canvasScale = Platform::UI::Canvas::ScaleFactorFor(screen, REFERENCE, MATCH);

    Built built;
    built.handles.art = std::make_shared<UiArt>(canvasScale);
    AppResources::Register(runtime, *built.handles.art, options.language);
    built.sounds = UiSounds::Build();
    PopupTemplates::Register(runtime.Resources(), *built.handles.art, built.sounds);

    auto& resources = runtime.Resources();
    std::shared_ptr<Data::GameState> gameState = resources.LoadSettings<Data::GameState>("GameState");
    if (!gameState) gameState = std::make_shared<Data::GameState>();
    built.appState = resources.LoadSettings<Data::AppState>("AppState");
    if (!built.appState) built.appState = std::make_shared<Data::AppState>();

    Platform::Scene& scene = runtime.Scene();
    auto scope = scene.BeginBuild();
    Utils::GameBoardBuilder::Options boardOptions;
    boardOptions.gameState = gameState;
    boardOptions.appState = built.appState;
    boardOptions.art =
        std::make_shared<Art::GameArt>(Art::GameArt::Build(screen.y / (2.0f * orthographicSize)));
    built.handles.game = Utils::GameBoardBuilder::Build(scene, boardOptions);
    built.handles.game.camera->orthographicSize = orthographicSize;

    GameObject& canvasObject = scene.CreateObject("UICanvas");
    auto& canvas = canvasObject.AddComponent<Platform::UI::Canvas>();
    canvas.referenceResolution = REFERENCE;
    canvas.matchWidthOrHeight = MATCH;
    canvas.sortingOrder = UI_SORTING_ORDER;
    canvasObject.AddComponent<RectTransform>();
    auto& safeArea = UiBuild::Fill(canvasObject, "SafeArea");
    safeArea.gameObject().AddComponent<OrvoFramework::UI::SafeAreaBehavior>().LogEnabled = false;

    auto& menuGroup = ScreenGroup(safeArea.gameObject(), "MenuScreen");
    auto& gameGroup = ScreenGroup(safeArea.gameObject(), "GameScreen");
    auto& settingsGroup = ScreenGroup(safeArea.gameObject(), "SettingsScreen");
    // The settings and the menu lie over the game screen, in this order.
    gameGroup.transform().SetAsFirstSibling();

    GameObject& managers = scene.CreateObject("Managers");
    auto& groups = managers.AddComponent<OrvoFramework::UI::ShowHideCanvasGroup>();
    groups.CanvasGroups = {menuGroup, gameGroup, settingsGroup};

    GameObject& uiObject = scene.CreateObject("GameUIManager");
    auto& gameUI = uiObject.AddComponent<Managers::GameUIManager>();
    gameUI.GameState = gameState;
    gameUI.PrefabPopupPause = PopupTemplates::PAUSE;
    gameUI.PrefabPopupGameResult = PopupTemplates::RESULT;
    gameUI.PrefabPopupEnd = PopupTemplates::END;
    gameUI.PrefabPopupConfirm = PopupTemplates::CONFIRM;

    GameObject& menuObject = scene.CreateObject("MenuManager");
    auto& menu = menuObject.AddComponent<Managers::MenuManager>();
    menu.AppState = built.appState;
    menu.ShowHideCanvasGroup = groups;
    menu.Board = built.handles.game.board->gameObject();
    menu.PrefabPopupLoading = PopupTemplates::LOADING;

    GameObject& settingsObject = scene.CreateObject("MenuSettings");
    auto& settings = settingsObject.AddComponent<Managers::MenuSettings>();
    settings.GameState = gameState;

    BuildGame(gameGroup.gameObject(), built, gameUI, menu);
    BuildMenu(menuGroup.gameObject(), built, menu);
    BuildSettings(settingsGroup.gameObject(), built, menu, settings);

    // A popup of the game screen belongs to the game on it: leaving the screen closes it, and a
    // result image still on its way opens no end-of-game popup there.
    Platform::Handle<Managers::GameUIManager> gameUIHandle = gameUI;
    menu.OnScreenShown.AddListener(gameUI, [gameUIHandle](Data::ScreenEnum shown) {
        if (shown != Data::ScreenEnum::Game && gameUIHandle) gameUIHandle->OnGameScreenLeft();
    });

    auto& back = managers.AddComponent<BackButtonHandler>();
    back.AppState = built.appState;
    back.menu = menu;
    back.gameUI = gameUI;
    back.overlayParent = safeArea.gameObject();
    back.PrefabPopupConfirm = PopupTemplates::CONFIRM;

    built.handles.menu = menu;
    built.handles.settings = settings;
    built.handles.gameUI = gameUI;
    return built.handles;
}

}  // namespace App::Scenes
