#pragma once

#include <cstdint>
#include <memory>

#include "src/company/Model/F2CFDocumentFlatModel.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"

class F2AsyncTask;
class F2CFProvider;

// The phone quote's "COMPANY FILINGS" rows: the three latest filings of the equity through the
// user's filings provider; a row opens through the launcher, "See More" the full list.
class F2CFQuoteSectionPreview : public F2QuoteSectionPreview, public std::enable_shared_from_this<F2CFQuoteSectionPreview> {
public:
    static constexpr std::uint32_t kRows = 3;
    // The quote's own filing rows, apart from the filings list's.
    static constexpr const char* kCellReuseIdentifier = "CFDocumentCell";

    explicit F2CFQuoteSectionPreview(std::shared_ptr<F2CFProvider> provider) : provider_(std::move(provider)) {}
    ~F2CFQuoteSectionPreview() override;

    void load(const QuoteSecurityModel& model, const std::string& companyId, std::function<void()> changed) override;
    std::size_t rowCount() const override { return model_.totalNumberOfItems(); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, std::size_t row) override;
    double heightForRow(platform::ui::TableView& table, std::size_t row) override;
    void selectRow(std::size_t row, const std::shared_ptr<F2ViewController>& owner) override;
    void seeMore(const std::shared_ptr<F2ViewController>& owner) override;

private:
    std::shared_ptr<F2CFProvider> provider_;
    std::string parseKey_;
    std::shared_ptr<F2AsyncTask> task_;
    F2CFDocumentFlatModel model_;
};
