/*
 * Builds a header cell with a centred black label over yellow. The constructor makes the label,
 * but only create adds it to the content view, so a cell made directly would lack its text.
 */
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugHeaderCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform::ui;

std::shared_ptr<F2NewGridViewDebugHeaderCell> F2NewGridViewDebugHeaderCell::create(const Rect& frame) {
    auto cell = std::make_shared<F2NewGridViewDebugHeaderCell>(frame);
    cell->contentView()->addSubview(cell->m_label);
    return cell;
}

F2NewGridViewDebugHeaderCell::F2NewGridViewDebugHeaderCell(const Rect& frame) : CollectionViewCell(frame) {
    auto background = View::create(bounds());
    background->setBackgroundColor(Color::rgb(1, 1, 0));
    setBackgroundView(background);
    layer()->setBorderWidth(1.0);
    layer()->setBorderColor(Color::black());
    m_label = Label::create(bounds());
    m_label->setTextAlignment(TextAlignment::Center);
    m_label->setTextColor(Color::black());
    m_label->setBackgroundColor(Color::clear());
    // The label starts at the cell's initial bounds, empty by default, and follows later size
    // changes through this mask.
    m_label->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
}

void F2NewGridViewDebugHeaderCell::setText(const std::string& text) { m_label->setText(text); }
