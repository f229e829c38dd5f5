#include "platform/ui/PickerView.h"

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

std::shared_ptr<PickerView> PickerView::create(const Rect& frame) { return std::make_shared<PickerView>(frame); }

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
    if (const auto delegate = delegate_.lock()) delegate->didSelectRow(*this, row);
}

void PickerView::draw(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    context.setFillColor(tintColor().withAlpha(0.08));
    context.fillRect({b.x(), b.midY() - kRowHeight / 2, b.width(), kRowHeight});
    const long selected = selectedRow();
    if (selected < 0) return;
    const Font font = Font::systemFont(20);
    // The selected row in the band and as many neighbours as fit above and below it.
    const long reach = static_cast<long>(b.height() / 2 / kRowHeight) + 1;
    for (long offset = -reach; offset <= reach; ++offset) {
        const long row = selected + offset;
        if (row < 0 || row >= numberOfRows()) continue;
        const std::string title = titleForRow(row);
        const Size size = measureText(title, font);
        const double y = b.midY() + offset * kRowHeight - size.height / 2;
        const Color color = offset == 0 ? Color::black() : Color::white(0.55);
        context.drawText(title, {b.midX() - size.width / 2, y}, font, color);
    }
}

void PickerView::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    items.push_back("selectedRow = " + std::to_string(selectedRow()));
}

}  // namespace platform::ui
