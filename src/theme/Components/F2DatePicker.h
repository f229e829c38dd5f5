#pragma once

#include <functional>
#include <memory>

#include "platform/ui/DatePicker.h"

// A date picker that hands each picked date to a callback.
class F2DatePicker : public platform::ui::DatePicker {
public:
    static std::shared_ptr<F2DatePicker> create(const platform::ui::Rect& frame = {});
    explicit F2DatePicker(const platform::ui::Rect& frame = {});

    void setOnChanged(std::function<void(platform::Date)> onChanged) { m_onChanged = std::move(onChanged); }
    void dateChanged();

private:
    std::function<void(platform::Date)> m_onChanged;
};
