/*
 * Builds the parts that the tablet and phone sheets share: an optional title label and the column
 * of buttons. Positions here are provisional; the derived sheet's create calls setUp first, then
 * measures the title and places both parts.
 */
#include "src/theme/F2ActionSheet/F2ActionSheetView.h"

#include "platform/ui/Label.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButtonView.h"

void F2ActionSheetView::setUp(const std::string& title, const std::vector<std::shared_ptr<F2ActionSheetButton>>& buttons) {
    double width = bounds().size.width;
    // An empty title leaves the label null, which the derived sheets test before laying it out.
    if (!title.empty()) {
        m_titleLabel = platform::ui::Label::create(platform::ui::Rect{0, 0, width, 25});
        m_titleLabel->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
        m_titleLabel->setTextColor(platform::ui::Color::whiteColor());
        m_titleLabel->setBackgroundColor(platform::ui::Color::clear());
        m_titleLabel->setTextAlignment(platform::ui::TextAlignment::Center);
        m_titleLabel->setNumberOfLines(5);
        m_titleLabel->setText(title);
        addSubview(m_titleLabel);
    }
    m_buttonView = F2ActionSheetButtonView::create(buttons, width);
    m_buttonView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    addSubview(m_buttonView);
}
