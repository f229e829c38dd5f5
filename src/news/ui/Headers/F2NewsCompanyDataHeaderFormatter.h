#pragma once

#include <memory>

class F2NewsCompanyData;

namespace platform::ui {
class Label;
}

// Fills a company header's four labels from one company of a ticker list: the name, then the last
// price, the change and the percent change, coloured by the sign of the change. The labels belong
// to the header view that made the formatter (held weakly: a label gone is skipped). Main thread.
class F2NewsCompanyDataHeaderFormatter {
public:
    F2NewsCompanyDataHeaderFormatter(const std::shared_ptr<platform::ui::Label>& companyNameLabel,
                                     const std::shared_ptr<platform::ui::Label>& lastPriceLabel,
                                     const std::shared_ptr<platform::ui::Label>& changeLabel,
                                     const std::shared_ptr<platform::ui::Label>& percentChangeLabel);

    // Without a last price: "N.A." in the percent label only, the other two cleared (NO at creation:
    // "N.A." in all three).
    bool showNAForPercentChangeLabelOnly() const { return showNAForPercentChangeLabelOnly_; }
    void setShowNAForPercentChangeLabelOnly(bool only) { showNAForPercentChangeLabelOnly_ = only; }

    void updateLabelsUsingCompanyData(const F2NewsCompanyData& companyData) const;

private:
    std::weak_ptr<platform::ui::Label> companyNameLabel_;
    std::weak_ptr<platform::ui::Label> lastPriceLabel_;
    std::weak_ptr<platform::ui::Label> changeLabel_;
    std::weak_ptr<platform::ui::Label> percentChangeLabel_;
    bool showNAForPercentChangeLabelOnly_ = false;
};
