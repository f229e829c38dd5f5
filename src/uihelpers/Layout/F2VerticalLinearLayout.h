#pragma once

#include <map>
#include <memory>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/View.h"

// Stacks its visible subviews from the top, one below the other, keeping their widths; hiding
// one closes the gap at the next layout. It follows the "hidden" of the subviews added through
// its own `addSubview`. Only its subviews take touches: gaps pass them to what lies behind.
class F2VerticalLinearLayout : public platform::ui::View {
public:
    static std::shared_ptr<F2VerticalLinearLayout> create(const platform::ui::Rect& frame = {});
    explicit F2VerticalLinearLayout(const platform::ui::Rect& frame = {});

    void addSubview(const std::shared_ptr<platform::ui::View>& view);
    bool allowSubviewResizing() const { return m_allowSubviewResizing; }
    void setAllowSubviewResizing(bool allow);
    void setNeedsLayoutAnimated();

    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    bool pointInside(platform::ui::Point point, const platform::ui::Event* event) const override;
    void layoutSubviews() override;
    void willRemoveSubview(platform::ui::View* subview) override;

private:
    void placeSubviews();

    bool m_allowSubviewResizing = false;
    bool m_animateNextLayout = false;
    std::map<const platform::ui::View*, platform::KeyValueObservation> m_hiddenObservations;
};
