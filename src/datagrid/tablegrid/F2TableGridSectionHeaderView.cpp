/*
 * Creates one label in the constructor and sends later title and font changes to it, so the label
 * is the only place the title is stored.
 */
#include "src/datagrid/tablegrid/F2TableGridSectionHeaderView.h"

#include <cmath>

#include "platform/ui/Label.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2TableGridSectionHeaderView> F2TableGridSectionHeaderView::create(const Rect& frame) {
    return std::make_shared<F2TableGridSectionHeaderView>(frame);
}

F2TableGridSectionHeaderView::F2TableGridSectionHeaderView(const Rect& frame) : View(frame) {
    // Truncated so that the title starts at a whole coordinate: a padding of 7.5 becomes 7.
    const double padding = std::trunc(F2GridUI::widthColumnPaddingForMode(F2GridUI::currentMode()));
    m_titleLabel = Label::create(Rect(padding, 0, 300, frame.size.height));
    // The label keeps its width of 300, while its height follows the strip when that is resized.
    m_titleLabel->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    m_titleLabel->setBackgroundColor(Color::clear());
    // If the theme cannot supply its font, the bold system font of the same size is used.
    m_titleLabel->setFont(UIFontF2Theme::F2avenirBlack(12).value_or(Font::boldSystemFont(12)));
    m_titleLabel->setTextColor(UIColorF2Theme::F2red());
    m_titleLabel->setTextAlignment(TextAlignment::Left);
    addSubview(m_titleLabel);
    setBackgroundColor(UIColorF2Theme::F2gray4());
}

std::string F2TableGridSectionHeaderView::title() const { return m_titleLabel->text(); }

void F2TableGridSectionHeaderView::setTitle(const std::string& title) {
    m_titleLabel->setText(title);
    setNeedsLayout();
}

void F2TableGridSectionHeaderView::setTitleFont(const Font& font) { m_titleLabel->setFont(font); }
