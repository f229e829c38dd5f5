/*
 * Hosts one widget as a child view controller and keeps its view and layout in step with the
 * container's own. The widget, the layout and the frame can be set before the view is loaded; they
 * are stored, and viewDidLoad attaches the widget's view and applies them. Once the view is
 * loaded, setWidget and setWidgetLayout act at once.
 */
#include "src/home/ui/Widgets/F2RotatingWidgetContainer.h"

#include "platform/ui/Image.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/home/ui/Widgets/F2WidgetView.h"
#include "src/shell/userviews/transitions/F2ViewTransition.h"

using platform::ui::AutoresizingMask;

std::shared_ptr<F2RotatingWidgetContainer> F2RotatingWidgetContainer::create(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2RotatingWidgetContainer>(userContext);
}

F2RotatingWidgetContainer::F2RotatingWidgetContainer(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

F2RotatingWidgetContainer::~F2RotatingWidgetContainer() = default;

void F2RotatingWidgetContainer::viewDidLoad() {
    F2ViewController::viewDidLoad();
    contentView_ = platform::ui::View::create(view()->bounds());
    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    contentView_->setBackgroundColor(platform::ui::Color::black());
    view()->addSubview(contentView_);
    if (widget_) addWidgetViewForWidget(widget_);
}

void F2RotatingWidgetContainer::addWidgetViewForWidget(const std::shared_ptr<F2WidgetController>& widget) {
    // Without a content area there is nowhere to put the view; viewDidLoad calls this again once
    // the area exists.
    if (!widget || !contentView_) return;
    if (auto content = widget->createWidgetView()) {
        content->setFrame(contentView_->bounds());
        widget->setWidgetView(content);
    }
    const auto widgetView = widget->view();
    widgetView->setFrame(contentView_->bounds());
    widgetView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    contentView_->addSubview(widgetView);
    // Applies the stored layout and frame again, so a widget that arrives after setWidgetLayout
    // still learns its size.
    setWidgetLayout(widgetLayout_, frame_);
}

void F2RotatingWidgetContainer::setWidget(const std::shared_ptr<F2WidgetController>& widget) {
    if (widget == widget_) return;
    if (widget_) {
        // The old view leaves between the two parent calls, mirroring the new widget below, whose
        // view is added between addChildViewController and didMoveToParentViewController.
        widget_->willMoveToParentViewController(nullptr);
        if (isViewLoaded()) widget_->view()->removeFromSuperview();
        widget_->removeFromParentViewController();
    }
    widget_ = widget;
    if (!widget_) return;
    addChildViewController(widget_);
    if (isViewLoaded()) addWidgetViewForWidget(widget_);
    widget_->didMoveToParentViewController(sharedAs<platform::ui::ViewController>());
}

void F2RotatingWidgetContainer::setWidgetLayout(std::int32_t layout, const platform::ui::Rect& frame) {
    widgetLayout_ = layout;
    frame_ = frame;
    if (!isViewLoaded()) return;
    view()->setFrame(frame);
    positionViews();
}

void F2RotatingWidgetContainer::positionViews() {
    if (!widget_ || !isViewLoaded()) return;
    // Only the value passed on is narrowed: a stored layout of 2 reaches the widget as 0, while
    // widgetLayout() still returns 2.
    widget_->setWidgetLayout(widgetLayout_ == 1 ? 1 : 0, view()->bounds().size);
}

void F2RotatingWidgetContainer::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    positionViews();
}

void F2RotatingWidgetContainer::viewDidUnload() {
    F2ViewController::viewDidUnload();
    // widget_ is kept, so the next viewDidLoad builds a new content area and attaches the same
    // widget to it.
    contentView_.reset();
}

std::shared_ptr<platform::ui::Image> F2RotatingWidgetContainer::image() {
    return F2ViewTransition::imageFromView(view());
}
