#include "src/theme/GestureRecognizers/F2SwipeGestureRecognizer.h"

#include <algorithm>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "src/theme/GestureRecognizers/F2SwipeGestureRecognizerHost.h"
#include "src/theme/GestureRecognizers/F2WidgetLayoutSource.h"

using platform::ui::SwipeDirection;

std::shared_ptr<F2SwipeGestureRecognizer> F2SwipeGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<F2SwipeGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

std::shared_ptr<platform::ui::ScrollView> F2SwipeGestureRecognizer::firstScrollViewInView(platform::ui::View& view,
                                                                                      const platform::ui::TouchSet& touches) const {
    if (touches.empty()) return nullptr;
    auto hit = view.hitTest(touches.front()->locationIn(&view), nullptr);
    for (auto current = hit; current; current = current->superview()) {
        if (auto scroll = std::dynamic_pointer_cast<platform::ui::ScrollView>(current)) return scroll;
    }
    return nullptr;
}

std::optional<int> F2SwipeGestureRecognizer::parentWidgetLayout(const platform::ui::View& view) {
    if (auto* widget = dynamic_cast<const F2WidgetLayoutSource*>(&view)) return widget->widgetLayoutOfWidget();
    for (auto current = view.superview(); current; current = current->superview()) {
        if (auto* widget = dynamic_cast<const F2WidgetLayoutSource*>(current.get())) return widget->widgetLayoutOfWidget();
    }
    return std::nullopt;
}

void F2SwipeGestureRecognizer::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    auto host = m_host.lock();
    auto owner = view();
    auto scroll = owner ? firstScrollViewInView(*owner, touches) : nullptr;
    if (!host || host->masterHidden() || !scroll) {
        SwipeGestureRecognizer::touchesBegan(touches, event);
        return;
    }
    scroll->panGestureRecognizer()->requireToFail(std::static_pointer_cast<platform::ui::GestureRecognizer>(shared_from_this()));
    platform::ui::Rect bounds = scroll->bounds();
    platform::ui::Size content = scroll->contentSize();
    SwipeDirection d = direction();
    bool inWidget = parentWidgetLayout(*scroll) == 1;
    bool stepAside = (inWidget && d == SwipeDirection::Right && bounds.y() != 0) || (d == SwipeDirection::Right && bounds.x() != 0) ||
                     (d == SwipeDirection::Left && bounds.maxX() != std::max(content.width, bounds.width())) ||
                     (d == SwipeDirection::Down && bounds.y() != 0) ||
                     (d == SwipeDirection::Up && bounds.maxY() != std::max(content.height, bounds.height()));
    if (stepAside) {
        setState(platform::ui::GestureState::Failed);
        return;
    }
    SwipeGestureRecognizer::touchesBegan(touches, event);
}
