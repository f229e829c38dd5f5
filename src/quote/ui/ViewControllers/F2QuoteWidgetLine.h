#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPhone.h"

namespace platform::ui {
class ActivityIndicatorView;
class Label;
}  // namespace platform::ui

// The pieces of a quote-line form of the home quote widget: a row of three texts over a hairline
// separator, a cell holding a quote line with its activity indicator, and the quote line whose
// ancillary values line up at fixed right edges (the first at 208 points, the last at 301, those
// between packed leftwards from the last). No screen uses them yet.
class F2QuoteWidgetRowViewCell : public platform::ui::CollectionViewCell {
public:
    static std::shared_ptr<F2QuoteWidgetRowViewCell> create(const platform::ui::Rect& frame);
    using CollectionViewCell::CollectionViewCell;
    std::shared_ptr<platform::ui::Label> leftLabel() const { return leftLabel_.lock(); }
    std::shared_ptr<platform::ui::Label> middleLabel() const { return middleLabel_.lock(); }
    std::shared_ptr<platform::ui::Label> rightLabel() const { return rightLabel_.lock(); }
    std::shared_ptr<platform::ui::View> separatorView() const { return separatorView_.lock(); }

private:
    std::weak_ptr<platform::ui::Label> leftLabel_, middleLabel_, rightLabel_;
    std::weak_ptr<platform::ui::View> separatorView_;
};

class F2QuoteWidgetLineViewCell : public platform::ui::CollectionViewCell {
public:
    static std::shared_ptr<F2QuoteWidgetLineViewCell> create(const platform::ui::Rect& frame);
    using CollectionViewCell::CollectionViewCell;
    std::shared_ptr<platform::ui::View> quoteLineView() const { return quoteLineView_.lock(); }
    void setQuoteLineView(const std::shared_ptr<platform::ui::View>& view);
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityIndicatorView() const { return activityIndicatorView_.lock(); }

private:
    std::weak_ptr<platform::ui::View> quoteLineView_;
    std::weak_ptr<platform::ui::ActivityIndicatorView> activityIndicatorView_;
};

class F2QuoteWidgetLineViewController : public F2QuoteLineViewControllerPhone {
public:
    static constexpr double kFirstRightEdge = 208;
    static constexpr double kLastRightEdge = 301;
    using F2QuoteLineViewControllerPhone::F2QuoteLineViewControllerPhone;
    void layoutAncillaryViews() override;
};
