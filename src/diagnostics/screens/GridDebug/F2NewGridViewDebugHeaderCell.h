#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"

namespace platform::ui {
class Label;
}

// A header cell for the developer grid screens: black centred text on yellow, a one-point black
// border. Kept beside the debug cell for header experiments; no screen shows it today.
class F2NewGridViewDebugHeaderCell : public platform::ui::CollectionViewCell {
public:
    static std::shared_ptr<F2NewGridViewDebugHeaderCell> create(const platform::ui::Rect& frame = {});
    explicit F2NewGridViewDebugHeaderCell(const platform::ui::Rect& frame = {});

    const std::shared_ptr<platform::ui::Label>& label() const { return m_label; }
    void setText(const std::string& text);

private:
    std::shared_ptr<platform::ui::Label> m_label;
};
