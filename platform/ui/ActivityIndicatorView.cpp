/*
 * Draws a spinner of twelve spokes and ties its visibility to whether it is animating. Starting,
 * stopping and setHidesWhenStopped all settle the hidden state, while style and colour only ask
 * for a redraw.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>

#include "platform/ui/GraphicsContext.h"

namespace platform::ui {

namespace {

// Side of the square in points, used for both the first frame and sizeThatFits.
double activityIndicatorSide(ActivityIndicatorViewStyle style) { return style == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20; }

}  // namespace

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(ActivityIndicatorViewStyle style) {
    return std::make_shared<ActivityIndicatorView>(style);
}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(Rect{0, 0, activityIndicatorSide(style), activityIndicatorSide(style)}), style_(style) {
    setOpaque(false);
    setUserInteractionEnabled(false);
    // Matches the starting state: stopped, with hidesWhenStopped on.
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() = default;

void ActivityIndicatorView::setStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
    setNeedsDisplay();
}

void ActivityIndicatorView::setColor(std::optional<Color> color) {
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // Works both ways: turning the setting off uncovers a stopped spinner, and an animating one is
    // never hidden by it.
    setHidden(hides && !animating_);
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    double side = activityIndicatorSide(style_);
    return {side, side};
}

void ActivityIndicatorView::draw(GraphicsContext& context, const Rect&) {
    Rect b = bounds();
    Color color = color_.value_or(style_ == ActivityIndicatorViewStyle::Gray ? Color::white(0.5) : Color::whiteColor());
    double radius = std::min(b.width(), b.height()) / 2;
    // A side of 20 gives radius 10 and a width of about 1.67; below radius 9 the floor of 1.5
    // applies.
    context.setLineWidth(std::max(1.5, radius / 6));
    context.setLineCap(LineCap::Round);
    for (int i = 0; i < 12; ++i) {
        double angle = i * M_PI / 6;
        // Opacity climbs from 0.25 + 0.75 / 12 = 0.3125 at the first spoke to 1 at the last,
        // scaled by the colour's own alpha.
        context.setStrokeColor(color.withAlpha(color.alpha * (0.25 + 0.75 * (i + 1) / 12.0)));
        Point c = b.center();
        context.strokeLine({c.x + std::cos(angle) * radius * 0.5, c.y + std::sin(angle) * radius * 0.5},
                           {c.x + std::cos(angle) * radius * 0.9, c.y + std::sin(angle) * radius * 0.9});
    }
}

void ActivityIndicatorView::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    if (animating_) items.push_back("animating = YES");
}

}  // namespace platform::ui
