/*
 * Creates a widget's content view with a default frame and background, and links it to its
 * controller through a weak pointer. Each layout pass is forwarded to the controller's hook after
 * the base class has done its own layout.
 */
#include "src/home/ui/Widgets/F2WidgetView.h"

#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2WidgetView> F2WidgetView::create(std::string reuseIdentifier) {
    return std::make_shared<F2WidgetView>(std::move(reuseIdentifier));
}

F2WidgetView::F2WidgetView(std::string reuseIdentifier)
    : platform::ui::View(platform::ui::Rect(0, 0, kDefaultWidth, kDefaultHeight)), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(UIColorF2Theme::F2gray4());
}

void F2WidgetView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    if (const auto controller = widgetController_.lock()) controller->widgetViewDidLayoutSubviews();
}

// Without a live controller the answer is empty rather than 0, which is a value a controller can
// really hold.
std::optional<int> F2WidgetView::widgetLayoutOfWidget() const {
    if (const auto controller = widgetController_.lock()) return controller->widgetLayout();
    return std::nullopt;
}
