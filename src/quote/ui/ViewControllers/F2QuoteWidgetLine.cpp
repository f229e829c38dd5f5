/*
 * Builds two kinds of table cell and adjusts the ancillary line of a quote line shown in a widget.
 * One cell splits its width among three labels; the other starts with an activity indicator and
 * later takes in a quote line's view. The line controller keeps the phone layout and only moves
 * the right edges of the secondary ancillary values.
 */
#include "src/quote/ui/ViewControllers/F2QuoteWidgetLine.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/quote/ui/Views/F2QuoteLineDataValueView.h"

std::shared_ptr<F2QuoteWidgetRowViewCell> F2QuoteWidgetRowViewCell::create(const platform::ui::Rect& frame) {
    auto cell = std::make_shared<F2QuoteWidgetRowViewCell>(frame);
    auto content = cell->contentView();
    // A 300-point cell gives labels at 0, 100 and 200, each 100 wide.
    const double third = frame.size.width / 3;
    std::shared_ptr<platform::ui::Label> labels[3];
    for (int i = 0; i < 3; ++i) {
        labels[i] = platform::ui::Label::create();
        labels[i]->setFrame({third * i, 0, third, frame.size.height});
        content->addSubview(labels[i]);
    }
    labels[1]->setTextAlignment(platform::ui::TextAlignment::Center);
    labels[2]->setTextAlignment(platform::ui::TextAlignment::Right);
    cell->leftLabel_ = labels[0];
    cell->middleLabel_ = labels[1];
    cell->rightLabel_ = labels[2];
    // A hairline at the bottom.
    auto separator = platform::ui::View::create({0, frame.size.height - 0.5, frame.size.width, 0.5});
    // The separator stretches with the cell's width and stays at its bottom edge when the height
    // changes.
    separator->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleTopMargin);
    content->addSubview(separator);
    cell->separatorView_ = separator;
    return cell;
}

std::shared_ptr<F2QuoteWidgetLineViewCell> F2QuoteWidgetLineViewCell::create(const platform::ui::Rect& frame) {
    auto cell = std::make_shared<F2QuoteWidgetLineViewCell>(frame);
    auto indicator = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    indicator->setCenter({frame.size.width / 2, frame.size.height / 2});
    cell->contentView()->addSubview(indicator);
    cell->activityIndicatorView_ = indicator;
    return cell;
}

void F2QuoteWidgetLineViewCell::setQuoteLineView(const std::shared_ptr<platform::ui::View>& view) {
    // The old view is detached before the new one is added, so passing the same view again
    // re-attaches it, and passing null just empties the slot. The cell holds the view weakly, so
    // lock() yields nothing once it is gone.
    if (auto old = quoteLineView_.lock()) old->removeFromSuperview();
    quoteLineView_ = view;
    if (view) contentView()->addSubview(view);
}

void F2QuoteWidgetLineViewController::layoutAncillaryViews() {
    F2QuoteLineViewControllerPhone::layoutAncillaryViews();
    const auto& views = ancillarySecondaryValueViews();
    if (views.empty()) return;
    const double gutter = metrics().ancillarySecondaryGutter;
    F2Utils::setRight(&*views.front(), kFirstRightEdge);
    // A lone value is both front and back, and must keep the first edge.
    if (views.size() < 2) return;
    F2Utils::setRight(&*views.back(), kLastRightEdge);
    // Runs right to left because each value hangs off its right-hand neighbour. With four values,
    // index 2 is placed before 1, and index 0 keeps its fixed edge. With two, i starts at 0 and
    // the loop is skipped; stopping at 1 also keeps the unsigned index from wrapping.
    for (std::size_t i = views.size() - 2; i >= 1; --i) F2Utils::setRight(&*views[i], F2Utils::left(&*views[i + 1]) - gutter);
}
