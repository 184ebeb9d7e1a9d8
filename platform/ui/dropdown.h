// Dropdown: shows the chosen option; a tap opens the list of options over
// everything else (a tap outside closes it).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/button.h"

namespace tt {

class Dropdown : public Graphic, public Selectable, public PointerHandler {
public:
    Dropdown() : Selectable(this) {}
    UiEvent<int> onValueChanged;
    float fontSize = 36;          // canvas units
    float itemHeight = 90;        // canvas units per option in the list
    int maxVisibleItems = 6;      // the list scrolls beyond this
    Color fieldColor{0.16f, 0.18f, 0.22f, 1};
    Color listColor{0.12f, 0.13f, 0.16f, 0.98f};
    Color textColor{1, 1, 1, 1};
    Color accentColor{1, 0.55f, 0.1f, 1};

    const std::vector<std::string>& options() const { return options_; }
    void SetOptions(std::vector<std::string> options);  // keeps value in range, no notify
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    int value() const { return value_; }
    void SetValue(int index);  // clamped; notifies when it changed
    void SetValueWithoutNotify(int index);
    const std::string& captionText() const;

    bool isOpen() const { return list_ != nullptr; }
    void Show();
    void Hide();

    void OnDisable() override;
    void OnDestroy() override;
    void Populate(UiPainter& painter, const Rect& rect) override;
    unsigned pointerKinds() const override { return kPress | kClick; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = IsInteractable(); }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override;

    // The open list's object (a canvas on top), or null; for tests.
    GameObject* listObject() const { return list_; }

private:
    friend class DropdownList;
    void Choose(int index);
    std::vector<std::string> options_;
    int value_ = 0;
    GameObject* list_ = nullptr;
};

}  // namespace tt
