#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"

namespace Platform::UI {

// A choice among options. The caption shows the current option; a click opens the list under
// the control (over everything else on its canvas, with a blocker that closes it when the player
// touches elsewhere); choosing an item sets the value and raises onValueChanged only when it
// changed. SetValueWithoutNotify sets it silently (restoring stored settings).
class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Event<int> onValueChanged;
    Handle<Text> captionText;
    std::vector<OptionData> options;
    float itemHeight = 0.0f;  // 0: the control's own height
    Color listColor = Color::White();
    Color selectedItemColor = Color{0.85f, 0.85f, 0.85f, 1.0f};
    Color itemTextColor = Color::Black();

    int value() const { return current; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }
    // The open list's item objects, in option order (empty when closed).
    std::vector<GameObject*> ListItems() const;

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int ClampIndex(int v) const;
    void OnItemChosen(int index);
    GameObject& BuildItem(GameObject& parent, int index, Vector2 size, float top);

    int current = 0;
    Handle<GameObject> blocker;
    Handle<GameObject> list;
};

}  // namespace Platform::UI
