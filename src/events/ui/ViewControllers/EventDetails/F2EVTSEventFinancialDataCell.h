#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2LabelAvenirBlack;
class F2LabelKXUnicodeI;
struct F2EVTSEventEarningsRelease;

// The details screen's block of earnings figures: "Actual", "Estimate", "% Surprise" and
// "Guidance" down the left, their values (three decimals, "- -" when not set) right-aligned a
// little lower. Actual and surprise are coloured by the figure rules; estimate and guidance stay
// white. Inert; 114 points high. Main thread.
class F2EVTSEventFinancialDataCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2EVTSEventFinancialDataCell";

    static std::shared_ptr<F2EVTSEventFinancialDataCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2TableViewCell::F2TableViewCell;
    ~F2EVTSEventFinancialDataCell() override;

    static double cellHeight() { return 114; }
    void setEarningsRelease(const F2EVTSEventEarningsRelease& figures);

    const std::shared_ptr<F2LabelAvenirBlack>& actualLabel() const { return actualLabel_; }
    const std::shared_ptr<F2LabelKXUnicodeI>& actualValueLabel() const { return actualValueLabel_; }
    const std::shared_ptr<F2LabelAvenirBlack>& estimateLabel() const { return estimateLabel_; }
    const std::shared_ptr<F2LabelKXUnicodeI>& estimateValueLabel() const { return estimateValueLabel_; }
    const std::shared_ptr<F2LabelAvenirBlack>& surpriseLabel() const { return surpriseLabel_; }
    const std::shared_ptr<F2LabelKXUnicodeI>& surpriseValueLabel() const { return surpriseValueLabel_; }
    const std::shared_ptr<F2LabelAvenirBlack>& guidanceLabel() const { return guidanceLabel_; }
    const std::shared_ptr<F2LabelKXUnicodeI>& guidanceValueLabel() const { return guidanceValueLabel_; }

    void layoutSubviews() override;

protected:
    void initialize() override;

private:
    std::shared_ptr<F2LabelAvenirBlack> actualLabel_, estimateLabel_, surpriseLabel_, guidanceLabel_;
    std::shared_ptr<F2LabelKXUnicodeI> actualValueLabel_, estimateValueLabel_, surpriseValueLabel_, guidanceValueLabel_;
};
