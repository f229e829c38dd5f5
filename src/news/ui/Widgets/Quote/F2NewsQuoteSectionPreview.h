#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "src/quote/app/F2QuoteNewsSectionController.h"

class F2AsyncTask;
class F2NewsArticleInfoListObserver;
class F2NewsCommandParameters;
class F2NewsHeadlineList;
class F2NewsHeadlineListBlockObserver;
class F2NewsProvider;

// The phone quote's "NEWS" rows: the security's company news ("<ticker> CN"), at most three
// headlines asked live from the user's news provider. A row opens its story over the whole list,
// "see more" the company's headline list; a story read elsewhere recolours its row. While a request
// is out another load sends nothing.
class F2NewsQuoteSectionPreview : public F2QuoteSectionPreview, public std::enable_shared_from_this<F2NewsQuoteSectionPreview> {
public:
    static constexpr std::uint32_t kRows = 3;

    explicit F2NewsQuoteSectionPreview(std::shared_ptr<F2NewsProvider> provider);
    ~F2NewsQuoteSectionPreview() override;

    // The company-news command of a security: mnemonic "CN", the ticker as the only ticker, "<ticker> CN".
    static std::shared_ptr<F2NewsCommandParameters> companyNewsCommand(const std::string& parsekeyable);
    // Fills the news entries of the phone quote's sections and of the pad quote's panels with the
    // user's News app (process-wide, main thread); every other entry is kept.
    static void installQuoteSlots();

    void load(const QuoteSecurityModel& model, const std::string& companyId, std::function<void()> changed) override;
    std::size_t rowCount() const override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, std::size_t row) override;
    double heightForRow(platform::ui::TableView& table, std::size_t row) override;
    void selectRow(std::size_t row, const std::shared_ptr<F2ViewController>& owner) override;
    void seeMore(const std::shared_ptr<F2ViewController>& owner) override;

private:
    void updateHeadlineList(std::shared_ptr<F2NewsHeadlineList> list);

    std::shared_ptr<F2NewsProvider> provider_;
    std::string parsekeyable_;
    std::function<void()> changed_;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::shared_ptr<F2NewsHeadlineList> headlineList_;
    std::shared_ptr<F2NewsArticleInfoListObserver> observer_;
    std::shared_ptr<F2NewsHeadlineListBlockObserver> relay_;
};
