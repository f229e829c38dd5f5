/*
 * Shows a column of titles and turns a finger's height on it into a title index for the picked
 * callback. Layout and hit testing share lineHeight and top, so the title picked is the one drawn
 * under the finger. A touch first reports tracking, then picks; moves pick again only when the
 * index changes, and lifting or cancelling ends tracking.
 */
#include "platform/ui/TableIndexView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

std::shared_ptr<TableIndexView> TableIndexView::create(std::function<void(std::size_t)> picked,
                                                       std::function<void(bool)> tracking) {
    return std::make_shared<TableIndexView>(std::move(picked), std::move(tracking));
}

TableIndexView::TableIndexView(std::function<void(std::size_t)> picked, std::function<void(bool)> tracking)
    : View(Rect{}), picked_(std::move(picked)), tracking_(std::move(tracking)) {
    setBackgroundColor(Color::clear());
}

TableIndexView::~TableIndexView() = default;

void TableIndexView::setTitles(const std::vector<std::string>& titles, Color textColor) {
    // Labels are rebuilt only for different titles, so a caller may pass the same list at every
    // layout and merely refresh the colour.
    if (titles != titles_) {
        for (auto& label : labels_) label->removeFromSuperview();
        labels_.clear();
        titles_ = titles;
        for (const auto& title : titles_) {
            auto label = Label::create(title, Font::boldSystemFont(kFontSize));
            label->setTextAlignment(TextAlignment::Center);
            label->setBackgroundColor(Color::clear());
            // Touches must reach this view, not a label, for the column to pick.
            label->setUserInteractionEnabled(false);
            addSubview(label);
            labels_.push_back(std::move(label));
        }
        last_.reset();
        setNeedsLayout();
    }
    for (auto& label : labels_) label->setTextColor(textColor);
}

// 26 titles in a height of 260 get min(14, 260 / 26) = 10 points each; in 400 they keep 14.
double TableIndexView::lineHeight() const {
    if (titles_.empty()) return kLineHeight;
    return std::min(kLineHeight, bounds().height() / static_cast<double>(titles_.size()));
}

double TableIndexView::top() const {
    return std::round((bounds().height() - lineHeight() * static_cast<double>(titles_.size())) / 2);
}

void TableIndexView::layoutSubviews() {
    View::layoutSubviews();
    const double line = lineHeight();
    const double y0 = top();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // One point kept clear at the right, so a wide letter does not touch the screen's edge.
        labels_[i]->setFrame(Rect(0, y0 + line * static_cast<double>(i), std::max(0.0, bounds().width() - 1), line));
    }
}

std::optional<std::size_t> TableIndexView::indexAt(double y) const {
    if (titles_.empty()) return std::nullopt;
    const double line = lineHeight();
    if (line <= 0) return std::nullopt;
    // Above the first line or below the last, the nearest one: a finger sliding off the ends
    // keeps the first or last title.
    const double at = std::floor((y - top()) / line);
    return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(titles_.size() - 1)));
}

void TableIndexView::pick(const TouchSet& touches) {
    if (touches.empty()) return;
    auto index = indexAt(touches.front()->locationIn(this).y);
    if (!index || index == last_) return;
    last_ = index;
    if (picked_) picked_(*index);
}

void TableIndexView::touchesBegan(const TouchSet& touches, const Event*) {
    // Forgetting the last pick lets a new touch pick the same title again.
    last_.reset();
    if (tracking_) tracking_(true);
    pick(touches);
}

void TableIndexView::touchesMoved(const TouchSet& touches, const Event*) { pick(touches); }

void TableIndexView::touchesEnded(const TouchSet&, const Event*) {
    if (tracking_) tracking_(false);
}

void TableIndexView::touchesCancelled(const TouchSet&, const Event*) {
    if (tracking_) tracking_(false);
}

}  // namespace platform::ui
