#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "src/quote/app/F2QuoteNewsSectionController.h"

class F2ANROverviewTableCell;

// The phone quote's "Analyst Recommendations" section: one row, the overview panel, while the
// recommendation app says the security qualifies (asked at every load with the quote line's
// security type, and again when the app's availability answer arrives after the load); "See More"
// opens the analyst list. The cell is made once and kept; a new security gives it a new panel.
class F2ANRQuoteSectionPreview : public F2QuoteSectionPreview {
public:
    explicit F2ANRQuoteSectionPreview(const std::shared_ptr<F2ViewController>& owner) : owner_(owner) {}
    ~F2ANRQuoteSectionPreview() override;

    void load(const QuoteSecurityModel& model, const std::string& companyId, std::function<void()> changed) override;
    // Asks again with the quote line's security type; a row already shown stays.
    void quoteLineDataLoadCompleted(const QuoteSecurityModel& model, const std::string& companyId,
                                    std::function<void()> changed) override;
    std::size_t rowCount() const override { return available_ ? 1 : 0; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, std::size_t row) override;
    double heightForRow(platform::ui::TableView& table, std::size_t row) override;
    void selectRow(std::size_t, const std::shared_ptr<F2ViewController>&) override {}
    void seeMore(const std::shared_ptr<F2ViewController>& owner) override;

    const std::shared_ptr<F2ANROverviewTableCell>& cell() const { return cell_; }

private:
    void take(const QuoteSecurityModel& model, std::function<void()> changed);
    void update(bool force, bool mayClear);

    std::weak_ptr<F2ViewController> owner_;
    bool available_ = false;
    std::int32_t type_ = 0;
    std::function<void()> changed_;
    // While it lives the app tells this preview of each availability answer.
    std::shared_ptr<void> observation_;
    std::string ticker_;
    std::string security_;   // the panel's security
    std::string parseKey_;   // the availability question's
    std::string shownSecurity_;
    std::shared_ptr<F2ANROverviewTableCell> cell_;
};
