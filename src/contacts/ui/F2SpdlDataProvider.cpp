/*
 * Draws the sections and rows of one address book entry. Row keys, values and ids come from the
 * inherited lookups, and the methods here choose fonts, colours, frames and heights for them.
 * Group members use recycled one-label cells, while other rows get a new cell laid out for their
 * section. Header view and header height depend on the same emptiness test, and row height and
 * cell layout share one height formula, so each pair has to change together.
 */
#include "src/contacts/ui/F2SpdlDataProvider.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "src/contacts/F2ContactHandlerCallbackBridge.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

constexpr const char* kGroupMemberCell = "groupMemberCell";

// The maker may have no font to give, in which case the system font of the same size stands in, so
// callers can use the result without a check.
Font face(std::optional<Font> (*maker)(double), double size) {
    const auto font = maker(size);
    return font ? *font : Font::systemFont(size);
}

Color background() {
    const auto theme = KXTheme::theme();
    return theme ? theme->generalBackgroundColor() : Color::black();
}

// Changes ASCII letters only: 'b' becomes 'B', while bytes outside a to z, including those of
// multi-byte UTF-8 characters, pass through unchanged.
std::string upperHeader(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The tag is what lets cellForRow find a label again inside a recycled cell. The clear background
// lets the cell's own colour show through.
std::shared_ptr<Label> cellLabel(std::int64_t tag, const Rect& frame, const Font& font, const Color& colour) {
    auto label = Label::create(frame);
    label->setTag(tag);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    return label;
}

}  // namespace

std::shared_ptr<F2SpdlDataProvider> F2SpdlDataProvider::initWithContact(std::shared_ptr<const MSG::cContact> contact,
                                                                        std::shared_ptr<MSG::cContactHandler> handler,
                                                                        std::weak_ptr<F2UserContext> userContext) {
    auto provider = ContactDataProvider::make<F2SpdlDataProvider>(std::move(contact), handler, std::move(userContext));
    // Attaching the bridge is a separate step on the finished object, so code that calls make
    // directly does not get it from there.
    provider->attachBridge();
    return provider;
}

std::shared_ptr<View> F2SpdlDataProvider::createSectionHeader(const std::string& text) {
    // As wide as the row, so that the group's "(showing N of M)" fits.
    auto label = Label::create(Rect{12, 0, 296, kHeaderHeight});
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    label->setFont(face(&UIFontF2Theme::F2avenirBlack, 11));
    label->setText(upperHeader(text));
    label->setTextColor(UIColorF2Theme::F2amber());
    label->setBackgroundColor(background());
    return label;
}

std::shared_ptr<View> F2SpdlDataProvider::viewForHeader(TableView&, std::size_t section) {
    // The range test has to come first because section indexes the arrays after it. A section
    // without rows gets an empty view, matching the height of 1 that heightForHeader returns for
    // it.
    if (section >= ContactSectionCount || m_sectionRows[section].empty()) return View::create(Rect{});
    auto view = View::create(Rect{0, 0, 300, kHeaderHeight});
    view->setBackgroundColor(background());
    // A section may have rows but no header label; it then shows the bare background strip.
    if (const auto& header = m_sectionHeaders[section]) view->addSubview(header);
    return view;
}

std::optional<double> F2SpdlDataProvider::heightForHeader(TableView&, std::size_t section) {
    return section < ContactSectionCount && !m_sectionRows[section].empty() ? kHeaderHeight : 1.0;
}

std::optional<double> F2SpdlDataProvider::heightForRow(TableView& tableView, const IndexPath& indexPath) {
    const auto value = valueForRowAtIndexPath(indexPath);
    const double rowHeight = tableView.rowHeight();
    if (!value || value->empty()) return rowHeight;
    // Text height is capped at 500, then 10 is added, and the row height is the lower limit. With
    // a row height of 44, text 20 high gives 30 and so 44, text 60 high gives 70, and text 800
    // high gives 510.
    const double height = std::min(measureText(*value, face(&UIFontF2Theme::F2kestrolanUnicodeI, 12), kMeasureWidth).height,
                                   500.0) + 10;
    return std::max(height, rowHeight);
}

std::shared_ptr<TableViewCell> F2SpdlDataProvider::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    const double rowHeight = tableView.rowHeight();
    const std::size_t section = indexPath.section();
    if (section == ContactSectionGroupMembers) {
        auto cell = tableView.dequeueReusableCell(kGroupMemberCell);
        if (!cell) {
            cell = TableViewCell::create(TableViewCellStyle::Default, kGroupMemberCell);
            cell->setFrame(Rect{0, 0, 300, rowHeight});
            cell->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
            auto label = cellLabel(1, Rect{13, 0, 270, rowHeight}, face(&UIFontF2Theme::F2kestrolanUnicodeI, 11),
                                   Color::whiteColor());
            label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
            cell->contentView()->addSubview(label);
        }
        // The text is set on every pass, outside the creation branch, because a recycled cell
        // still shows the member it was last used for. A missing value becomes an empty string for
        // the same reason.
        if (auto label = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(1)))
            label->setText(valueForRowAtIndexPath(indexPath).value_or(""));
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        return cell;
    }

    // These cells have no reuse identifier and are built anew each time, so frames, fonts and
    // extra views of one section cannot turn up in another.
    auto cell = TableViewCell::create(TableViewCellStyle::Default, {});
    cell->setFrame(Rect{0, 0, 290, rowHeight});
    cell->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    const double keyWidth = section == ContactSectionStatistics ? 80 : section == ContactSectionScrapedPrices ? 140 : 90;
    const Rect valueFrame = section == ContactSectionStatistics     ? Rect{105, 0, 90, rowHeight}
                            : section == ContactSectionScrapedPrices ? Rect{140, 0, 150, rowHeight}
                                                                     : Rect{90, 0, 220, rowHeight};
    const Font valueFont = face(&UIFontF2Theme::F2kestrolanUnicodeI, 12);
    auto key = cellLabel(1, Rect{13, 0, keyWidth, rowHeight}, valueFont, Color::whiteColor());
    key->setNumberOfLines(6);
    auto value = cellLabel(2, valueFrame, valueFont, UIColorF2Theme::F2amber());
    value->setNumberOfLines(0);
    value->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    cell->contentView()->addSubview(key);
    cell->contentView()->addSubview(value);

    if (section == ContactSectionStatistics) {
        key->setFont(face(&UIFontF2Theme::F2helveticaNeueBold, 11));
        key->setTextColor(UIColorF2Theme::F2gray2());
        // The dividers fall in the gaps between the columns: the key spans 13 to 93, the first
        // counter 105 to 195 and the second 205 to 295, with lines at 100 and 200.
        for (const double x : {100.0, 200.0}) {
            auto line = View::create(Rect{x, 0, 1, rowHeight});
            line->setBackgroundColor(Color::black());
            cell->contentView()->addSubview(line);
        }
        value->setTextAlignment(TextAlignment::Right);
        auto second = cellLabel(3, Rect{205, 0, 90, rowHeight}, face(&UIFontF2Theme::F2kestrolanUnicodeI, 11),
                                Color::whiteColor());
        second->setNumberOfLines(0);
        second->setTextAlignment(TextAlignment::Right);
        second->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
        cell->contentView()->addSubview(second);
        const auto rowId = rowIdForIndexPath(indexPath);
        // The heading row reuses the two counter labels for its column titles and restyles them. A
        // row without an id leaves both counters blank.
        if (rowId == ContactRowStatisticsHeading) {
            value->setText("SENT");
            second->setText("RECEIVED");
            for (const auto& label : {value, second}) {
                label->setFont(face(&UIFontF2Theme::F2avenirBlack, 11));
                label->setTextColor(UIColorF2Theme::F2gray2());
            }
        } else if (rowId) {
            value->setText(getToStatsValueForRow(*rowId).value_or(""));
            second->setText(getFromStatsValueForRow(*rowId).value_or(""));
        }
    }
    key->setText(keyForRowAtIndexPath(indexPath).value_or(""));
    // Statistics rows already have their counters from the branch above, and this general value
    // would overwrite the first of them.
    if (section != ContactSectionStatistics) value->setText(valueForRowAtIndexPath(indexPath).value_or(""));
    cell->setSelectionStyle(selectionStyleForRowAtIndexPath(indexPath) ? TableViewCellSelectionStyle::Blue
                                                                        : TableViewCellSelectionStyle::None);
    // Measuring has to wait until the text and font of the value are final. The key gets the same
    // height as the value, so a wrapped value enlarges both labels together.
    const double measured = std::min(measureText(value->text(), value->font(), kMeasureWidth).height, 500.0) + 10;
    const double height = std::max(measured, rowHeight);
    for (const auto& label : {key, value}) {
        Rect frame = label->frame();
        frame.size.height = height;
        label->setFrame(frame);
    }
    cell->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    return cell;
}
