/*
 * Builds a cell with two labels of its own on the left, leaving the style's detail label for the
 * text on the right.
 */
#include "src/people/ui/ViewControllers/Ring/F2RingFwdTableViewCell.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2RingFwdTableViewCell> F2RingFwdTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = make<F2RingFwdTableViewCell>(platform::ui::TableViewCellStyle::Value1, reuseIdentifier);
    const auto label = [](platform::ui::Rect frame, double size, platform::ui::Color colour) {
        auto l = platform::ui::Label::create("");
        l->setFrame(frame);
        if (const auto font = UIFontF2Theme::F2avenirBlack(size)) l->setFont(*font);
        l->setTextColor(colour);
        // The two frames overlap, y 7 to 32 and 13 to 53, so an opaque background on the second
        // label, added later, would cover part of the first.
        l->setBackgroundColor(platform::ui::Color::clear());
        l->setTextAlignment(platform::ui::TextAlignment::Left);
        return l;
    };
    cell->m_fromTypeLabel = label({10, 7, 290, 25}, 15, UIColorF2Theme::F2white());
    cell->m_fromNumberLabel = label({10, 13, 290, 40}, 12, UIColorF2Theme::F2gray2());
    cell->contentView()->addSubview(cell->m_fromTypeLabel);
    cell->contentView()->addSubview(cell->m_fromNumberLabel);
    return cell;
}
