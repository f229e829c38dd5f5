#pragma once

#include <memory>

#include "platform/ui/View.h"

// A cell's rounded background in the table cells' colour.
class F2CellBackgroundView : public platform::ui::View {
public:
    static std::shared_ptr<F2CellBackgroundView> create(const platform::ui::Rect& frame);
    explicit F2CellBackgroundView(const platform::ui::Rect& frame);
};
