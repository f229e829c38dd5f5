#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"

class F2ANRDateRange;
class F2GridViewData;
namespace platform::ui {
class Label;
class View;
}  // namespace platform::ui

// The phone's compact recommendation summary above the consensus chart: the six rows of three
// cells of the component's summary grid as eighteen plain labels, two blocks of three rows side by
// side (captions left, values aligned after the block's widest caption) with a thin separator
// between them. It shows no data grid. The as-of date the chart uses becomes its only user option.
// Always six by three labels: missing cells stay empty, extra ones are ignored. Main thread only.
class F2ANRAnalyticsSummaryViewControllerPhone : public F2MonSvGridViewController {
public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 3;
    static constexpr const char* kAsOfDateOptionId = "as_of_date";

    // The layout and grid ids are not handed on: the summary shows the grid that arrives with
    // the component's layouts.
    static std::shared_ptr<F2ANRAnalyticsSummaryViewControllerPhone> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::string& layoutID, const std::string& gridID,
        bool requestGridData, const std::string& security);
    explicit F2ANRAnalyticsSummaryViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext);
    ~F2ANRAnalyticsSummaryViewControllerPhone() override;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    void updateLabels(F2GridViewData& grid);
    // Shows the summary as of the date: a refresh unless the current as-of option already says so.
    void setAsOfDateOption(platform::Date date);
    std::optional<platform::Date> maxAsOfDate() const;
    std::optional<platform::Date> minAsOfDate() const;

    float leftRightMargin() const { return m_leftRightMargin; }
    void setLeftRightMargin(float margin) { m_leftRightMargin = margin; }
    float topSpacing() const { return m_topSpacing; }
    void setTopSpacing(float spacing) { m_topSpacing = spacing; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& labels() const { return m_labels; }
    bool labelsPopulated() const { return m_labelsPopulated; }
    const std::shared_ptr<platform::ui::View>& separator() const { return m_separator; }
    void recalculateLayout();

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
    std::vector<std::shared_ptr<platform::ui::Label>> m_labels;
    bool m_labelsPopulated = false;
    std::shared_ptr<platform::ui::View> m_separator;
    std::unique_ptr<F2ANRDateRange> m_dateRange;
    float m_leftRightMargin = 10;
    float m_topSpacing = 10;
};
