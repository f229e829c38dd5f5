/*
 * Builds a titled section header and a titled cell from theme fonts and colours, keeping a label's
 * default font when the theme supplies none.
 */
#include "src/portfolios/ui/Views/F2PrtShared.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

// Only the width of the frame is used; the origin is zero and the height is fixed, so the caller
// positions the result.
std::shared_ptr<ui::View> F2PrtShared::tableHeaderViewWithTitle(const std::string& title, const ui::Rect& frame) {
    auto header = ui::View::create(ui::Rect{0, 0, frame.size.width, kTableHeaderViewHeight});
    auto label = ui::Label::create(ui::Rect{kHeaderLabelInset, 0, frame.size.width, kTableHeaderViewHeight});
    if (auto font = UIFontF2Theme::F2avenirBlack(11)) label->setFont(*font);
    label->setBackgroundColor(ui::Color::black());
    label->setTextColor(UIColorF2Theme::F2amber());
    label->setText(title);
    header->addSubview(label);
    return header;
}

// Works on an existing cell as well as a new one, because it overwrites the title along with the
// styling.
void F2PrtShared::setupTableViewCell(ui::TableViewCell& cell, const std::string& title) {
    const auto& label = cell.textLabel();
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(UIColorF2Theme::F2gray1());
    if (auto font = UIFontF2Theme::F2avenirBlack(16)) label->setFont(*font);
    label->setText(title);
    label->setLineBreakMode(ui::LineBreakMode::WordWrap);
    // Zero means no line limit, so together with word wrapping a long title can run over several
    // lines.
    label->setNumberOfLines(0);
    cell.setBackgroundColor(UIColorF2Theme::F2gray1());
}

std::shared_ptr<ui::TableViewCell> F2PrtShared::tableViewCellWithTitle(const std::string& title) {
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kReuseIdentifier);
    setupTableViewCell(*cell, title);
    return cell;
}
