/*
 * Turns the control's value-changed event into a call of the stored callback; create() does the
 * wiring, which the constructor alone does not.
 */
#include "src/theme/Components/F2DatePicker.h"

std::shared_ptr<F2DatePicker> F2DatePicker::create(const platform::ui::Rect& frame) {
    auto picker = std::make_shared<F2DatePicker>(frame);
    // Weak, because the picker holds this closure and would otherwise keep itself alive.
    std::weak_ptr<F2DatePicker> weakPicker = picker;
    picker->addAction(platform::ui::ControlEvents::ValueChanged, [weakPicker](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weakPicker.lock()) self->dateChanged();
    });
    return picker;
}

F2DatePicker::F2DatePicker(const platform::ui::Rect& frame) : DatePicker(frame) {}

void F2DatePicker::dateChanged() {
    if (m_onChanged) m_onChanged(date());
}
