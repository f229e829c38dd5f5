#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"

class F2GridViewData;
namespace platform::ui {
class Label;
class View;
}  // namespace platform::ui

// Five labelled figures about one analyst (coverage, average rating, return, benchmark,
// outperformance) at the head of the analyst's coverage: the first two columns of the first five
// rows of the analyst's coverage-summary grid in two blocks, the values in the colours the server
// gives. It shows no grid. On the phone its height follows its labels. Main thread only.
class F2AnalystCoverageSummaryViewController : public F2MonSvGridViewController {
public:
    static constexpr int kRows = 5;

    static std::shared_ptr<F2AnalystCoverageSummaryViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::string& title, const std::string& componentID,
        const std::string& layoutID, const std::string& gridID, const std::optional<std::string>& security);
    explicit F2AnalystCoverageSummaryViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2AnalystCoverageSummaryViewController() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void setupLabelPositions();
    void recalculateWidthAndPosition();
    void updateLabels(F2GridViewData& grid);

    // Row r's name (column 0) and value (column 1) labels.
    const std::shared_ptr<platform::ui::Label>& nameLabel(int row) const { return m_names[static_cast<std::size_t>(row)]; }
    const std::shared_ptr<platform::ui::Label>& valueLabel(int row) const { return m_values[static_cast<std::size_t>(row)]; }
    const std::shared_ptr<platform::ui::View>& separator() const { return m_separator; }

    void didGetLayoutsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::optional<std::string>& gridID,
                                   const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                   platform::Date requestDate) override;
    void didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::optional<std::string>& gridID,
                                         const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                         platform::Date requestDate) override;
    void didGetGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                        const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                        platform::Date requestDate) override;

private:
    std::vector<std::shared_ptr<platform::ui::Label>> m_names;
    std::vector<std::shared_ptr<platform::ui::Label>> m_values;
    std::shared_ptr<platform::ui::View> m_separator;
};
