#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/tables/F2TableView/F2TableViewSectionHeader.h"

class F2ShadowView;
class F2ZivuSearch;

// The strip over the results naming the active sort and filters ("Most Viewed, Italian, $$,
// DELIVERY"), in the look of a table's section header (its title label). Main thread.
class F2ZivuCriteriaView : public F2TableViewSectionHeader {
public:
    static std::shared_ptr<F2ZivuCriteriaView> create(const platform::ui::Rect& frame);
    explicit F2ZivuCriteriaView(const platform::ui::Rect& frame);

    void update(const F2ZivuSearch& search);
    // A present name other than "Any" and "All" (any case).
    static bool isDisplayableFilter(const std::optional<std::string>& name);
    void setHasShadow(bool shadow);
    bool hasShadow() const;
    void layoutSubviews() override;

private:
    std::shared_ptr<F2ShadowView> m_shadowView;
};
