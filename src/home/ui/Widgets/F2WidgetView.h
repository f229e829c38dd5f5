#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "src/theme/GestureRecognizers/F2WidgetLayoutSource.h"

class F2WidgetController;

// The content view of a widget, under its header. The home list keeps released content views and
// gives them again to widgets of the same reuse identifier (after `prepareForReuse`). After each
// layout it tells its controller (`widgetViewDidLayoutSubviews`).
class F2WidgetView : public platform::ui::View, public F2WidgetLayoutSource {
public:
    static constexpr double kDefaultWidth = 768;
    static constexpr double kDefaultHeight = 256;

    // 768 by 256 at the origin, in the theme's grey.
    static std::shared_ptr<F2WidgetView> create(std::string reuseIdentifier);
    explicit F2WidgetView(std::string reuseIdentifier);

    // Subclasses clear their content.
    virtual void prepareForReuse() {}
    void layoutSubviews() override;

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    std::shared_ptr<F2WidgetController> widgetController() const { return widgetController_.lock(); }
    void setWidgetController(const std::shared_ptr<F2WidgetController>& controller) { widgetController_ = controller; }
    // The controller's `widgetLayout`; nothing without a controller.
    std::optional<int> widgetLayoutOfWidget() const override;

private:
    std::string reuseIdentifier_;
    std::weak_ptr<F2WidgetController> widgetController_;
};
