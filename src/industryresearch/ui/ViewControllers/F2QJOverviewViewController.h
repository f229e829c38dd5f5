#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "src/industryresearch/ui/ViewControllers/F2QJLatestAnalysisViewController.h"

class F2QJIndustry;
class F2QJRegion;

// The overview of one industry in one region (chapters and grids as well as query strings). An
// overview with grids reloads every section by force on each change of the market-data lock.
// Its first "LIST" query string becomes the stack item's home widget data ("%s (Overview)").
class F2QJOverviewViewController : public F2QJLatestAnalysisViewController {
public:
    static std::shared_ptr<F2QJOverviewViewController> initWithOverview(std::shared_ptr<F2QJOverview> overview,
                                                                        std::shared_ptr<F2QJIndustry> industry,
                                                                        std::shared_ptr<F2QJRegion> region,
                                                                        const std::shared_ptr<F2UserContext>& userContext);
    F2QJOverviewViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2QJOverview> overview,
                               std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region);
    ~F2QJOverviewViewController() override;

    const std::shared_ptr<F2QJIndustry>& industry() const { return m_industry; }
    const std::shared_ptr<F2QJRegion>& region() const { return m_region; }

    void createDataSource() override;
    void marketDataLockStatusChanged();

private:
    std::shared_ptr<F2QJIndustry> m_industry;
    std::shared_ptr<F2QJRegion> m_region;
    platform::ObserverToken m_lockObservation;
};
