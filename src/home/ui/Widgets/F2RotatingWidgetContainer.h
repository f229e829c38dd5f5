#pragma once

#include <cstdint>
#include <memory>

#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class Image;
}
class F2WidgetController;

// Hosts one widget (normally an F2RotatingWidget) as a child view controller in a frame of its
// own, and passes its layout on to the widget whenever it lays itself out: the strip layout (1)
// as 1, any other value as the column layout (0). Main thread only.
class F2RotatingWidgetContainer : public F2ViewController {
public:
    static std::shared_ptr<F2RotatingWidgetContainer> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2RotatingWidgetContainer(const std::shared_ptr<F2UserContext>& userContext);
    ~F2RotatingWidgetContainer() override;

    const std::shared_ptr<F2WidgetController>& widget() const { return widget_; }
    // The same widget again changes nothing; another replaces the current one.
    void setWidget(const std::shared_ptr<F2WidgetController>& widget);
    std::int32_t widgetLayout() const { return widgetLayout_; }
    const platform::ui::Rect& widgetFrame() const { return frame_; }
    void setWidgetLayout(std::int32_t layout, const platform::ui::Rect& frame);

    // Gives the widget a new content view in the content area.
    void addWidgetViewForWidget(const std::shared_ptr<F2WidgetController>& widget);
    void positionViews();
    // A picture of the container's view as it is now.
    std::shared_ptr<platform::ui::Image> image();
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidUnload() override;

private:
    std::shared_ptr<F2WidgetController> widget_;
    std::shared_ptr<platform::ui::View> contentView_;
    platform::ui::Rect frame_;
    std::int32_t widgetLayout_ = 0;
};
