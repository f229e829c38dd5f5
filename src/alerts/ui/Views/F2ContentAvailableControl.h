#pragma once

#include <memory>
#include <utility>

#include "platform/ui/Button.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

// The rounded "new alerts" button floated over the top of an alert list: counts what arrived,
// shows "1 new alert" or "%1$i new alerts" with an up-arrow, sizes itself to its text, centres in
// its superview and slides in from above. The owner feeds counts and shows or hides it.
class F2ContentAvailableControl : public platform::ui::Button {
public:
    static std::shared_ptr<F2ContentAvailableControl> initWithYPosition(double y);
    F2ContentAvailableControl();

    // Adds n (>= 1) new alerts: the text and size follow, the control stays invisible (alpha 0)
    // until an animated show.
    void updateCount(int n);
    void clear() { m_count = 0; }
    void setHidden(bool hidden, bool animated, bool autohide, bool showArrow);
    using Button::setHidden;
    double suggestedheight() const;
    void layoutSubviews() override;

    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    const std::shared_ptr<platform::ui::Label>& label() const { return m_label; }
    const std::shared_ptr<platform::ui::ImageView>& arrow() const { return m_arrow; }
    // Replace the views the control lays out; placing them in the view tree is the caller's
    // business (the ones made at creation stay where they are). Never null.
    void setLabel(std::shared_ptr<platform::ui::Label> label) { m_label = std::move(label); }
    void setArrow(std::shared_ptr<platform::ui::ImageView> arrow) { m_arrow = std::move(arrow); }
    double originalTop() const { return m_originalTop; }
    void setOriginalTop(double top) { m_originalTop = top; }

    static constexpr double kShownAlpha = 0.9;

private:
    int m_count = 0;
    std::shared_ptr<platform::ui::Label> m_label;
    std::shared_ptr<platform::ui::ImageView> m_arrow;
    double m_originalTop = 0;
};
