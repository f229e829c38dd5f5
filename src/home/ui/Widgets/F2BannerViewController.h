#pragma once

#include <memory>

#include "src/home/ui/Widgets/F2RotatingWidgetContainer.h"

// The container of the home banner: the widget becomes visible as the container appears and
// leaves the screen as it disappears; a refresh reaches the widget at once, visible or not.
class F2BannerViewController : public F2RotatingWidgetContainer {
public:
    static std::shared_ptr<F2BannerViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    using F2RotatingWidgetContainer::F2RotatingWidgetContainer;

    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
};
