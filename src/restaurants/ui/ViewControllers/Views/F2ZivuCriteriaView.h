#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

class F2ShadowView;
class F2ZivuSearch;

// The strip over the results naming the active sort and filters ("Most Viewed, Italian, $$,
// DELIVERY"). Main thread.
class F2ZivuCriteriaView : public platform::ui::View {
public:
    static std::shared_ptr<F2ZivuCriteriaView> create(const platform::ui::Rect& frame);
    explicit F2ZivuCriteriaView(const platform::ui::Rect& frame);

    void update(const F2ZivuSearch& search);
    // A present name other than "Any" and "All" (any case).
    static bool isDisplayableFilter(const std::optional<std::string>& name);
    void setHasShadow(bool shadow);
    bool hasShadow() const;
    void layoutSubviews() override;
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return m_titleLabel; }

private:
    std::shared_ptr<platform::ui::Label> m_titleLabel;
    std::shared_ptr<F2ShadowView> m_shadowView;
};
