#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/quote/app/F2QuoteNewsSectionController.h"

class F2AsyncTask;
class F2EVTSEventCellModuleStyle;
class F2EVTSProvider;
class F2UserContext;
struct F2EVTSEvent;

// The phone quote's "EVENTS" rows: of the security's events a year back and a year ahead, the
// three nearest now, latest first. A row opens its details, "See More" the security's event list.
// A failed fetch keeps the rows shown; one fetch at a time. Main thread.
class F2EVTSQuoteSectionPreview : public F2QuoteSectionPreview, public std::enable_shared_from_this<F2EVTSQuoteSectionPreview> {
public:
    F2EVTSQuoteSectionPreview(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2EVTSProvider> provider);
    ~F2EVTSQuoteSectionPreview() override;

    void load(const QuoteSecurityModel& model, const std::string& companyId, std::function<void()> changed) override;
    std::size_t rowCount() const override { return events_.size(); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, std::size_t row) override;
    double heightForRow(platform::ui::TableView& table, std::size_t row) override;
    void selectRow(std::size_t row, const std::shared_ptr<F2ViewController>& owner) override;
    void seeMore(const std::shared_ptr<F2ViewController>& owner) override;

    const std::vector<std::shared_ptr<const F2EVTSEvent>>& events() const { return events_; }
    const std::string& ticker() const { return ticker_; }

private:
    // Every field of the row but its confirmation status, which takes no room of its own: the
    // measurement cell is filled with this alone.
    void configure(F2EVTSEventCellModuleStyle& cell, const F2EVTSEvent& event) const;
    void logMetric(const char* name) const;

    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2EVTSProvider> provider_;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::string ticker_;
    std::vector<std::shared_ptr<const F2EVTSEvent>> events_;
    std::shared_ptr<F2EVTSEventCellModuleStyle> measurementCell_;
};
