#pragma once

#include <memory>
#include <string>

#include "src/tables/G2Grid/G2GridViewCell.h"

namespace platform::ui {
class Label;
}

// The cell of the developer grid screens: white centred text on orange, grey when selected, a
// one-point black border.
class F2NewGridViewDebugCell : public G2GridViewCell {
public:
    static std::shared_ptr<F2NewGridViewDebugCell> create(const platform::ui::Rect& frame = {});
    explicit F2NewGridViewDebugCell(const platform::ui::Rect& frame = {});

    const std::shared_ptr<platform::ui::Label>& label() const { return m_label; }
    void setText(const std::string& text);

private:
    std::shared_ptr<platform::ui::Label> m_label;
};
