#include "Platform/UI/Dropdown.h"

#include <algorithm>

#include "Platform/Application/Screen.h"
#include "Platform/Core/Scene.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

namespace {

GameObject* RootCanvasObject(GameObject& from) {
    GameObject* root = nullptr;
    for (GameObject* node = &from; node != nullptr;) {
        if (node->GetComponent<Canvas>()) {
            root = node;
        }
        Transform* up = node->transform().parent();
        node = up ? &up->gameObject() : nullptr;
    }
    return root;
}

}  // namespace

int Dropdown::ClampIndex(int v) const {
    if (options.empty()) {
        return 0;
    }
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
    int next = ClampIndex(v);
    if (next == current) {
        RefreshShownValue();
        return;
    }
    current = next;
    RefreshShownValue();
    onValueChanged.Invoke(current);
}

void Dropdown::SetValueWithoutNotify(int v) {
    current = ClampIndex(v);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) {
        options.push_back({t, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    current = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) {
        return;
    }
    caption->SetText(options.empty() ? std::string{}
                                     : options[static_cast<size_t>(ClampIndex(current))].text);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

GameObject& Dropdown::BuildItem(GameObject& parent, int index, Vector2 size, float top) {
    GameObject& item =
        scene().CreateObject("Item " + std::to_string(index) + ": " + options[index].text, parent);
    auto& rt = item.AddComponent<RectTransform>();
    rt.Set({0, 1}, {0, 1}, {0, 1}, {0, -top}, size);
    auto& background = item.AddComponent<Image>();
    background.color = index == current ? selectedItemColor : listColor;
    auto& button = item.AddComponent<Button>();
    Handle<Dropdown> self(this);
    button.onClick.AddListener([self, index] {
        if (Dropdown* d = self.Get()) {
            d->OnItemChosen(index);
        }
    });

    GameObject& label = scene().CreateObject("Item Label", item);
    auto& labelRect = label.AddComponent<RectTransform>();
    labelRect.Stretch({10, 0}, {10, 0});
    auto& text = label.AddComponent<Text>();
    text.raycastTarget = false;
    text.SetText(options[index].text);
    text.alignment = TextAnchor::MiddleLeft;
    text.color = itemTextColor;
    if (Text* caption = captionText.Get()) {
        text.font = caption->font;
        text.fontSize = caption->fontSize;
    }
    return item;
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) {
        return;
    }
    GameObject* root = RootCanvasObject(gameObject());
    auto* self = GetComponent<RectTransform>();
    if (!root || !self) {
        return;
    }
    auto* canvas = root->GetComponent<Canvas>();
    Affine2 rootMap = canvas->RootToScreen();
    Rect screen = self->ScreenRect();
    Vector2 bottomLeft = rootMap.Invert({screen.x, screen.y});
    Vector2 topRight = rootMap.Invert({screen.xMax(), screen.yMax()});
    float width = topRight.x - bottomLeft.x;
    float rowHeight = itemHeight > 0 ? itemHeight : topRight.y - bottomLeft.y;
    float height = rowHeight * static_cast<float>(options.size());
    // Below the control when it fits in the safe area, else above it, else (a long list on a screen
    // held sideways) as low as the safe area allows, over the control.
    const Rect safe = Screen::safeArea();
    const float safeBottom = rootMap.Invert({safe.x, safe.y}).y;
    const float safeTop = rootMap.Invert({safe.xMax(), safe.yMax()}).y;
    float listTop = bottomLeft.y;
    if (listTop - height < safeBottom) {
        listTop =
            topRight.y + height <= safeTop ? topRight.y + height : std::min(safeTop, safeBottom + height);
    }

    GameObject& blockerObject = scene().CreateObject("Blocker", *root);
    blockerObject.AddComponent<RectTransform>().Stretch();
    blockerObject.AddComponent<Image>().color = Color::Clear();
    auto& blockerButton = blockerObject.AddComponent<Button>();
    blockerButton.transition = Transition::None;
    Handle<Dropdown> handle(this);
    blockerButton.onClick.AddListener([handle] {
        if (Dropdown* d = handle.Get()) {
            d->Hide();
        }
    });
    blocker = blockerObject;

    GameObject& listObject = scene().CreateObject("Dropdown List", *root);
    listObject.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {bottomLeft.x, listTop},
                                                 {width, height});
    listObject.AddComponent<Image>().color = listColor;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        BuildItem(listObject, i, {width, rowHeight}, rowHeight * static_cast<float>(i));
    }
    list = listObject;
}

std::vector<GameObject*> Dropdown::ListItems() const {
    std::vector<GameObject*> items;
    if (GameObject* l = list.Get()) {
        for (Transform* child : l->transform().children()) {
            items.push_back(&child->gameObject());
        }
    }
    return items;
}

void Dropdown::Hide() {
    if (GameObject* b = blocker.Get()) {
        scene().Destroy(*b);
    }
    if (GameObject* l = list.Get()) {
        scene().Destroy(*l);
    }
    blocker.Reset();
    list.Reset();
}

void Dropdown::OnItemChosen(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

}  // namespace Platform::UI
