#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

// The view type of the tooltips a grid data source offers for a cell's text. The data source
// sizes and fills it; the grid places it and sets where it stands relative to the point it
// explains: 0 below it, 2 above it.
class G2GridTooltipView : public platform::ui::View {
public:
    static std::shared_ptr<G2GridTooltipView> create(const platform::ui::Rect& frame = {});
    explicit G2GridTooltipView(const platform::ui::Rect& frame = {});

    std::int32_t arrowOrientation() const { return arrowOrientation_; }
    void setArrowOrientation(std::int32_t orientation) { arrowOrientation_ = orientation; }

private:
    std::int32_t arrowOrientation_ = 0;
};
