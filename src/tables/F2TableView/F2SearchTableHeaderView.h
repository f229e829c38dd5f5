#pragma once

#include "platform/ui/View.h"

// The header of a search table: also hands touches to a pinned bar that lies outside its bounds.
class F2SearchTableHeaderView : public platform::ui::View {
public:
    using platform::ui::View::View;
    std::shared_ptr<platform::ui::View> hitTest(platform::ui::Point point, const platform::ui::Event* event) override;
};
