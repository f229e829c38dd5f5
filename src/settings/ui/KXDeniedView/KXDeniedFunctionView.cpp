#include "src/settings/ui/KXDeniedView/KXDeniedFunctionView.h"

#include <cmath>

#include "platform/ui/Screen.h"
#include "src/settings/ui/KXDeniedView/KXDeniedFunctionViewDelegate.h"

namespace ui = platform::ui;

std::shared_ptr<KXDeniedFunctionView> KXDeniedFunctionView::create(const std::optional<std::string>& description,
                                                                   const std::shared_ptr<ui::View>& parent, const ui::Rect& frame) {
    auto view = std::make_shared<KXDeniedFunctionView>(frame);
    view->setUp(description, parent, nullptr);
    return view;
}

std::shared_ptr<KXDeniedFunctionView> KXDeniedFunctionView::create(const std::optional<std::string>& description,
                                                                   const std::shared_ptr<ui::View>& parent) {
    return create(description, parent, parent ? parent->frame() : ui::Rect{});
}

std::shared_ptr<KXDeniedFunctionView> KXDeniedFunctionView::create(const std::optional<std::string>& description,
                                                                   const std::shared_ptr<ui::View>& parent,
                                                                   const std::shared_ptr<ui::View>& childView) {
    auto view = std::make_shared<KXDeniedFunctionView>(childView ? childView->frame() : ui::Rect{});
    view->setUp(description, parent, childView);
    return view;
}

void KXDeniedFunctionView::display(bool showPrompt, bool animated) {
    if (m_contentView) m_contentView->setHidden(!showPrompt);
    showAnimated(animated);
}

double KXDeniedFunctionView::centredOffset(double outer, double inner) const {
    double scale = ui::Screen::main().scale();
    if (scale <= 0) scale = 1;
    return std::round((outer - inner) / 2 * scale) / scale;
}

void KXDeniedFunctionView::didTap() {
    if (auto delegate = m_delegate.lock()) delegate->userIsInteractingWithDeniedFunctionView(*this);
}
