#pragma once

#include <memory>

#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewSqrlNewsSection.h"

class F2QJChapterCellView;
class F2QJDataService;
class F2QJOfflineDataProvider;
class F2QJRequest;

// The headlines of one query string as one chapter of bits (kind 1): the headlines first, then the
// bits of their stories from the industry-research service, shown in a chapter cell. One loading
// row throughout (the error text after a failed headline request).
class F2QJOverviewSqrlChapterSection : public F2QJOverviewSqrlNewsSection, public F2QJDataServiceDelegate {
public:
    static std::shared_ptr<F2QJOverviewSqrlChapterSection> initWithSqrl(std::shared_ptr<F2QJSqrl> sqrl, std::uint32_t sectionIndex,
                                                                        std::shared_ptr<F2QJOfflineDataProvider> offlineDataProvider,
                                                                        const std::shared_ptr<F2UserContext>& userContext);
    F2QJOverviewSqrlChapterSection();
    ~F2QJOverviewSqrlChapterSection() override;

    std::int32_t typeOfSection() const override { return 1; }
    std::int32_t numberOfRowsInSection() const override;
    std::optional<std::string> titleForHeaderInSection() const override;
    float heightForRow(platform::ui::TableView& tableView, std::uint32_t row) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, std::uint32_t row) override;
    std::shared_ptr<F2Segue> segueForRow(std::uint32_t row) override;

    void fetchBits(bool force);
    void didGetBulkSuidBits(const List<F2QJBit>& bits, const Query& query) override;
    void qjQueryFailed(const Query& query, const platform::Error& error) override;

    const std::shared_ptr<F2QJChapter>& chapter() const { return m_chapter; }
    bool isLoading() const { return m_isLoading; }

protected:
    void headlinesArrived(bool force) override;
    void willRequestHeadlines() override { m_isLoading = true; }

private:
    std::shared_ptr<F2QJOfflineDataProvider> m_offlineDataProvider;
    std::shared_ptr<F2QJDataService> m_dataService;
    std::shared_ptr<F2QJRequest> m_bitRequest;
    std::shared_ptr<F2QJChapter> m_chapter;
    std::shared_ptr<F2QJChapterCellView> m_currentCell;
    bool m_isLoading = false;
};
