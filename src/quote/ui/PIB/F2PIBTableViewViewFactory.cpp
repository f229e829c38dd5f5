/*
 * Turns topic items into table rows and keeps one header view that shows the chosen and total
 * counts. Rows are stateless here: configureCell copies what it needs from the item each time. The
 * header is the shared state: the count setters store a new number and rewrite its labels, and the
 * table is handed that same view.
 */
#include "src/quote/ui/PIB/F2PIBTableViewViewFactory.h"

#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/quote/ui/PIB/F2PIBSectionHeaderView.h"
#include "src/quote/ui/PIB/F2PIBTableViewCell.h"
#include "src/quote/ui/PIB/F2PIBTopicListItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

constexpr const char* kStrings = "F2Localizable";

}  // namespace

std::string F2PIBTableViewViewFactory::reuseIdentifierForCellAtIndexPath(const platform::ui::IndexPath&) {
    return F2PIBTableViewCell::kReuseIdentifier;
}

std::shared_ptr<platform::ui::TableViewCell> F2PIBTableViewViewFactory::createCellForRowAtIndexPath(const platform::ui::IndexPath&) {
    return F2PIBTableViewCell::create();
}

void F2PIBTableViewViewFactory::configureCell(platform::ui::TableViewCell& cell, const F2ListItem& item,
                                              const platform::ui::IndexPath&) {
    // An item of another type, or a null one, leaves the cell as it was.
    auto topic = std::dynamic_pointer_cast<F2PIBTopicListItem>(item);
    if (!topic) return;
    cell.textLabel()->setText(topic->name);
    cell.textLabel()->setFont(UIFontF2Theme::F2avenirHeavy(14).value_or(platform::ui::Font::boldSystemFont(14)));
    // Zero means no limit on lines, so a long name wraps instead of being cut off.
    cell.textLabel()->setNumberOfLines(0);
    cell.detailTextLabel()->setText(topic->details);
    cell.detailTextLabel()->setFont(UIFontF2Theme::F2kestrolanUnicodeI(12).value_or(platform::ui::Font::systemFont(12)));
    cell.detailTextLabel()->setTextColor(UIColorF2Theme::F2gray2());
    // Cells are reused, so the image and the alpha are set for both outcomes; setting them in one
    // case only would let a previous topic's look show through.
    cell.imageView()->setImage(platform::ui::Image::named(topic->checked ? "global_checkbox_filled.png" : "global_checkbox.png"));
    // A topic whose details never came cannot be chosen: shown dimmed.
    cell.setAlpha(topic->selectable ? 1.0 : 0.4);
    cell.setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    cell.setNeedsLayout();
}

std::shared_ptr<platform::ui::View> F2PIBTableViewViewFactory::viewForHeaderInSection(std::size_t, const std::optional<std::string>&) {
    return sectionHeaderView();
}

// Made on first use and then kept, so a count may be set before the table asks for its header and
// the text is already there when it does.
const std::shared_ptr<F2PIBSectionHeaderView>& F2PIBTableViewViewFactory::sectionHeaderView() {
    if (!sectionHeaderView_) sectionHeaderView_ = F2PIBSectionHeaderView::create();
    return sectionHeaderView_;
}

// An unchanged count returns early, sparing the string lookups and the layout.
void F2PIBTableViewViewFactory::setNumTopicsSelected(std::uint64_t count) {
    if (count == numTopicsSelected_) return;
    numTopicsSelected_ = count;
    updateSectionHeaderView();
}

void F2PIBTableViewViewFactory::setNumTopicsTotal(std::uint64_t count) {
    if (count == numTopicsTotal_) return;
    numTopicsTotal_ = count;
    updateSectionHeaderView();
}

void F2PIBTableViewViewFactory::updateSectionHeaderView() {
    auto bundle = platform::Bundle::main();
    const auto& header = sectionHeaderView();
    header->textLabel()->setText(bundle.localizedString("Quote.PIB.section_header_title", kStrings));
    // The format's two "%lu" take the chosen and the total count, in that order.
    std::string text = bundle.localizedString("Quote.PIB.section_header_value_format", kStrings);
    // Each search starts again from the front, which works because the digits put in never contain
    // the placeholder. With "%lu / %lu" and counts 3 and 12, the first pass gives "3 / %lu" and
    // the second "3 / 12". A format with fewer placeholders ends the loop early.
    for (const auto count : {numTopicsSelected_, numTopicsTotal_}) {
        const auto at = text.find("%lu");
        if (at == std::string::npos) break;
        text.replace(at, 3, std::to_string(count));
    }
    header->detailTextLabel()->setText(text);
    header->setNeedsLayout();
}
