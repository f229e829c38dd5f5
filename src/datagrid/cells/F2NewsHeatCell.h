#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "src/datagrid/gridview/F2GridViewCell.h"

class F2QuoteLineNewsHeatView;

// The news heat of a security: the four markers of F2QuoteLineNewsHeatView, centred in the
// content view less 2 points at the right and bottom. Read out as "News Heat", "<level> of 4".
class F2NewsHeatCell : public F2GridViewCell {
public:
    static std::string reuseIndentifier() { return "F2NewsHeatCell"; }
    static std::shared_ptr<F2NewsHeatCell> cell() { return makeCell<F2NewsHeatCell>(); }

    using F2GridViewCell::F2GridViewCell;

    const std::shared_ptr<F2QuoteLineNewsHeatView>& newsHeatView() const { return m_hewsHeatView; }
    std::uint32_t level() const;
    void setLevel(std::uint32_t level);
    const std::optional<std::string>& levelKey() const;
    void setLevelKey(std::optional<std::string> key);

    void layoutSubviews() override;
    std::string accessibilityLabel() const override { return "News Heat"; }
    std::string accessibilityValue() const override;

protected:
    void setUp() override;

private:
    std::shared_ptr<F2QuoteLineNewsHeatView> m_hewsHeatView;
};
