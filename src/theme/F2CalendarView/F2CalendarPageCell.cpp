/*
 * Shows a title in a calendar cell whose colours depend on four flags. Each setter stores its flag
 * and asks for layout; layoutSubviews then derives every colour from all the flags together, so
 * the setters may be called in any order. Touches drive just the highlight.
 */
#include "src/theme/F2CalendarView/F2CalendarPageCell.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Color;

// The constructor makes the title label but does not add it, so cells should come from here.
std::shared_ptr<F2CalendarPageCell> F2CalendarPageCell::create(const platform::ui::Rect& frame) {
    auto cell = std::make_shared<F2CalendarPageCell>(frame);
    cell->addSubview(cell->m_titleLabel);
    return cell;
}

F2CalendarPageCell::F2CalendarPageCell(const platform::ui::Rect& frame) : View(frame) {
    m_titleLabel = platform::ui::Label::create(bounds());
    m_titleLabel->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    m_titleLabel->setFont(platform::ui::Font::systemFont(17));
    m_titleLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    m_titleLabel->setShadowOffset({0, 1});
    m_titleLabel->setBackgroundColor(Color::white(0.16));
    // While this cell tracks a touch, other views in the window do not receive touches, so two
    // cells are not pressed at once.
    setExclusiveTouch(true);
    setClipsToBounds(true);
}

void F2CalendarPageCell::setActive(bool active) {
    m_active = active;
    setNeedsLayout();
}
void F2CalendarPageCell::setValid(bool valid) {
    m_valid = valid;
    setNeedsLayout();
}
void F2CalendarPageCell::setSelected(bool selected) {
    m_selected = selected;
    setNeedsLayout();
}
void F2CalendarPageCell::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    setNeedsLayout();
}

void F2CalendarPageCell::layoutSubviews() {
    View::layoutSubviews();
    // These are the colours of a cell that is not valid; being active makes no difference to it.
    // Valid cells replace all four below, with one set for active and one for inactive.
    Color text = Color::white(0.3, 0.8), shadow = Color::black().withAlpha(0.9), lit = Color::white(0.2), marked = Color::white(0.15);
    if (m_valid && m_active) {
        text = Color::white(0.7), shadow = Color::white(0.3, 0.8), lit = Color::black(), marked = UIColorF2Theme::F2blue4();
    } else if (m_valid) {
        text = Color::white(0.3), shadow = Color::black().withAlpha(0.8), lit = Color::white(0.7), marked = Color::white(0.25);
    }
    m_titleLabel->setTextColor(text);
    m_titleLabel->setShadowColor(shadow);
    m_titleLabel->setHighlightedTextColor(lit);
    // Selected and highlighted cells look the same. A valid, active cell with either flag shows
    // black text on F2blue4.
    bool marking = m_selected || m_highlighted;
    m_titleLabel->setHighlighted(marking);
    // The unmarked grey equals the one set in the constructor, so change both together.
    m_titleLabel->setBackgroundColor(marking ? marked : Color::white(0.16));
}

// The touch handlers leave selection alone: a selected cell stays marked when the touch ends, and
// an unselected one returns to its plain colours.
void F2CalendarPageCell::touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event*) { setHighlighted(true); }
void F2CalendarPageCell::touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event*) { setHighlighted(false); }
void F2CalendarPageCell::touchesCancelled(const platform::ui::TouchSet&, const platform::ui::Event*) { setHighlighted(false); }
