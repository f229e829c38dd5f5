#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegateFlowLayout.h"
#include "src/analysts/ui/F2ANRMonSvViewController.h"
#include "src/analysts/ui/History/F2ANRAnalystHistoryData.h"
#include "src/quote/Core/F2QuoteLineCoreDelegate.h"

class F2QuoteLineCore;
namespace platform::ui {
class CollectionView;
}

// One analyst's ratings of one security over time ("HISTORY|<id>|<security>"), under a panel of
// four values: the analyst, the firm, the company and the security's last price (from the quote
// line, once it arrives). The panel's cells share the size of the largest and fill the width
// four, two or one to a line. Tapping a row opens nothing. Main thread only.
class F2ANRAnalystHistoryViewController : public F2ANRMonSvViewController,
                                          public F2QuoteLineCoreDelegate,
                                          public platform::ui::CollectionViewDataSource,
                                          public platform::ui::CollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kTitle = "Recommendation History";
    static constexpr const char* kCellIdentifier = "a";
    static constexpr std::array<const char*, 4> kRowNames = {"Analyst", "Firm", "Company", "Last Price"};

    static std::shared_ptr<F2ANRAnalystHistoryViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                 const std::string& layoutID, const std::string& gridID,
                                                                                 const std::string& security,
                                                                                 const F2ANRAnalystHistoryData& analystData);
    using F2ANRMonSvViewController::F2ANRMonSvViewController;
    ~F2ANRAnalystHistoryViewController() override;

    void viewDidLoad() override;
    void setupControls() override;
    bool shouldShowAccessoryViewForInterfaceOrientation(platform::ui::InterfaceOrientation orientation) override;
    std::shared_ptr<F2ANRMarketViewData> makeSortedData(const std::shared_ptr<F2MarketViewData>& gridData) override;

    // F2QuoteLineCoreDelegate.
    void quoteLineCoreDidGetDataModel(F2QuoteLineCore& core, const std::shared_ptr<F2QuoteLineDataModel>& model,
                                      std::optional<platform::Date> requestDate) override;
    void quoteLineCoreDidNotGetDataModel(F2QuoteLineCore& core) override;

    // The panel.
    std::size_t numberOfItems(platform::ui::CollectionView& collectionView, std::size_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& collectionView,
                                                                  const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::Size> sizeForItem(platform::ui::CollectionView& collectionView,
                                                  platform::ui::CollectionViewLayout& layout,
                                                  const platform::ui::IndexPath& indexPath) override;
    // The item size for a usable width A and the biggest cell (quarter, half or whole of A).
    static platform::ui::Size itemSize(double usableWidth, platform::ui::Size biggest);
    void findBiggestCell();
    std::optional<std::string> valueForRow(std::size_t row) const;

    const std::optional<std::string>& lastPriceText() const { return m_lastPriceText; }
    void setLastPriceText(std::optional<std::string> text) { m_lastPriceText = std::move(text); }
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return m_collectionView; }
    const F2ANRAnalystHistoryData& analystData() const { return m_analystData; }
    platform::ui::Size biggestCellSize() const { return m_biggestCellSize; }
    const std::shared_ptr<F2QuoteLineCore>& quoteLineCore() const { return m_quoteLineCore; }

private:
    F2ANRAnalystHistoryData m_analystData;
    std::shared_ptr<F2QuoteLineCore> m_quoteLineCore;
    std::shared_ptr<platform::ui::CollectionView> m_collectionView;
    platform::ui::Size m_biggestCellSize{};
    std::optional<std::string> m_lastPriceText;
};
