/*
 * Carries one day's date, title label and display flags for the month page that owns it. The page
 * fills these in while it builds its grid, then changes only the selected flag when the selection
 * moves. Choosing a day runs through a tap recognizer that the page attaches, which hands the cell
 * back to the page's tap.
 */
#pragma once

#include <memory>

#include "platform/foundation/Date.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

class F2CalendarPageView;

// One day of a month page: its number, greyed outside the page's month or the allowed range,
// blue when it is the selected day of the month.
class F2CalendarPageCell : public platform::ui::View {
public:
    static std::shared_ptr<F2CalendarPageCell> create(const platform::ui::Rect& frame);
    explicit F2CalendarPageCell(const platform::ui::Rect& frame);

    platform::Date date() const { return m_date; }
    // Only stores the date; the page sets the label's text separately.
    void setDate(platform::Date date) { m_date = date; }
    bool isActive() const { return m_active; }
    void setActive(bool active);
    bool isValid() const { return m_valid; }
    void setValid(bool valid);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }
    std::shared_ptr<F2CalendarPageView> page() const { return m_page.lock(); }
    void setPage(const std::shared_ptr<F2CalendarPageView>& page) { m_page = page; }

    void layoutSubviews() override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

private:
    // The page's selectDate compares this by exact instant, so it has to be the start of the day.
    platform::Date m_date;
    bool m_active = false;
    bool m_valid = false;
    bool m_selected = false;
    bool m_highlighted = false;
    std::shared_ptr<platform::ui::Label> m_titleLabel;
    // Weak because the page owns its cells; a strong pointer back would keep both alive forever.
    std::weak_ptr<F2CalendarPageView> m_page;
};
