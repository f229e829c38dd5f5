/*
 * Builds a grid cell whose centred label lies over an orange background, or a grey one when
 * selected. The constructor makes the views and create puts the label into the content view, so
 * cells should come from create.
 */
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform::ui;

std::shared_ptr<F2NewGridViewDebugCell> F2NewGridViewDebugCell::create(const Rect& frame) {
    auto cell = std::make_shared<F2NewGridViewDebugCell>(frame);
    cell->contentView()->addSubview(cell->m_label);
    return cell;
}

F2NewGridViewDebugCell::F2NewGridViewDebugCell(const Rect& frame) : G2GridViewCell(frame) {
    auto background = View::create(bounds());
    background->setBackgroundColor(Color::hex(0xFF8000));
    setBackgroundView(background);
    auto selected = View::create(bounds());
    selected->setBackgroundColor(Color::white(0.5));
    setSelectedBackgroundView(selected);
    layer()->setBorderWidth(1.0);
    layer()->setBorderColor(Color::black());
    m_label = Label::create(bounds());
    m_label->setTextAlignment(TextAlignment::Center);
    m_label->setTextColor(Color::whiteColor());
    // A clear label lets the normal or selected background show through.
    m_label->setBackgroundColor(Color::clear());
    // The default frame is empty, so the label has to grow with the cell once it is given a size.
    m_label->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
}

void F2NewGridViewDebugCell::setText(const std::string& text) { m_label->setText(text); }
