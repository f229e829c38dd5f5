/*
 * Shows a column of rows from a weakly held data source and turns touches into a choice of row.
 * The row count is asked afresh when needed, so the stored selection is checked against it on
 * reading. One finger is followed at a time: its moves shift the wheel, and its lift becomes a row
 * offset that goes through pickRow to the delegate.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>

#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"

#include "platform/ui/GraphicsContext.h"

namespace platform::ui {

std::shared_ptr<PickerView> PickerView::create(const Rect& frame) { return std::make_shared<PickerView>(frame); }

// A frame with neither width nor height takes the standard size at the given origin; one with
// either above zero is used as given.
PickerView::PickerView(const Rect& frame) : View(frame.size.width > 0 || frame.size.height > 0 ? frame : Rect{frame.origin, kSize}) {
    setBackgroundColor(Color::whiteColor());
}

long PickerView::numberOfRows() const {
    const auto source = dataSource_.lock();
    return source ? std::max(0L, source->numberOfRows(const_cast<PickerView&>(*this))) : 0;
}

std::string PickerView::titleForRow(long row) const {
    const auto source = dataSource_.lock();
    if (!source || row < 0 || row >= numberOfRows()) return {};
    return source->titleForRow(const_cast<PickerView&>(*this), row);
}

long PickerView::selectedRow() const {
    const long rows = numberOfRows();
    if (rows == 0) return -1;
    // selected_ itself is kept when rows go away: 7 reads as 4 with five rows and as 7 again once
    // there are ten.
    return selected_ < rows ? selected_ : rows - 1;
}

void PickerView::selectRow(long row, bool) {
    if (row < 0 || row >= numberOfRows()) return;
    selected_ = row;
    setNeedsDisplay();
}

void PickerView::pickRow(long row) {
    if (row < 0 || row >= numberOfRows()) return;
    selected_ = row;
    setNeedsDisplay();
    // Called last, so a delegate asking for selectedRow gets the new row.
    if (const auto delegate = delegate_.lock()) delegate->didSelectRow(*this, row);
}

void PickerView::draw(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    context.setFillColor(tintColor().withAlpha(0.08));
    context.fillRect(PickerWheel::band(b));
    const long selected = selectedRow();
    if (selected < 0) return;
    const long rows = numberOfRows();
    PickerWheel::drawColumn(context, b, wheel_.shift(), 20, [&](long offset) -> std::optional<PickerWheel::Row> {
        const long row = selected + offset;
        if (row < 0 || row >= rows) return std::nullopt;
        return PickerWheel::Row{titleForRow(row), offset == 0 ? Color::black() : Color::white(0.55)};
    });
}

void PickerView::touchesBegan(const TouchSet& touches, const Event* event) {
    // A further finger goes to the base class while the first is followed.
    if (touch_ || touches.empty() || !isUserInteractionEnabled()) {
        View::touchesBegan(touches, event);
        return;
    }
    touch_ = touches.front();
    PickerWheel::claim(touch_);
    wheel_.begin(touch_->locationIn(this));
}

void PickerView::touchesMoved(const TouchSet& touches, const Event*) {
    if (!touch_ || std::find(touches.begin(), touches.end(), touch_) == touches.end()) return;
    wheel_.move(touch_->locationIn(this));
    setNeedsDisplay();
}

void PickerView::touchesEnded(const TouchSet& touches, const Event*) {
    if (!touch_ || std::find(touches.begin(), touches.end(), touch_) == touches.end()) return;
    // Taken out of touch_ before pickRow, so the picker can follow a new finger by the time the
    // delegate is called; the local keeps the touch alive for its location.
    const auto touch = std::move(touch_);
    touch_.reset();
    const long rows = wheel_.end(touch->locationIn(this), bounds());
    setNeedsDisplay();
    const long selected = selectedRow();
    // No turn means no message to the delegate. Without rows the clamp below would have an upper
    // bound of −1, under its lower one. With ten rows, 8 turned by 5 stops at 9.
    if (rows == 0 || selected < 0) return;
    // A turn past either end stops at the last row there.
    pickRow(std::clamp(selected + rows, 0L, numberOfRows() - 1));
}

void PickerView::touchesCancelled(const TouchSet& touches, const Event*) {
    if (!touch_ || std::find(touches.begin(), touches.end(), touch_) == touches.end()) return;
    touch_.reset();
    wheel_.cancel();
    setNeedsDisplay();
}

void PickerView::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    items.push_back("selectedRow = " + std::to_string(selectedRow()));
}

}  // namespace platform::ui
