#pragma once

#include <map>
#include <memory>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/View.h"

// Lines its visible subviews up from left to right, top-aligned, `padding` apart, cutting the
// last ones to the width left. It follows each subview's "hidden" and lays out again when it
// changes. Only its subviews take touches: gaps pass them to what lies behind.
class F2HorizontalLinearLayout : public platform::ui::View {
public:
    static std::shared_ptr<F2HorizontalLinearLayout> create(const platform::ui::Rect& frame = {});
    explicit F2HorizontalLinearLayout(const platform::ui::Rect& frame = {});

    void addSubview(const std::shared_ptr<platform::ui::View>& view);
    void clearAllSubviews();
    void setNeedsLayoutAnimated();

    double padding() const { return m_padding; }
    void setPadding(double padding) { m_padding = padding; }
    bool allowSubviewResizing() const { return m_allowSubviewResizing; }
    void setAllowSubviewResizing(bool allow) { m_allowSubviewResizing = allow; }

    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    bool pointInside(platform::ui::Point point, const platform::ui::Event* event) const override;
    void layoutSubviews() override;
    void willRemoveSubview(platform::ui::View* subview) override;

private:
    double naturalWidth(const platform::ui::View& view, platform::ui::Size within) const;
    void placeSubviews();

    bool m_animateNextLayout = false;
    bool m_allowSubviewResizing = true;
    double m_padding = 5;
    std::map<const platform::ui::View*, platform::KeyValueObservation> m_hiddenObservations;
};
