#pragma once

#include "src/alerts/ui/ViewControllers/F2AlertDetailViewController.h"

namespace platform::ui {
class ViewController;
}
class F2ECOAlertWrapper;
struct F2ECOEventDetailModel;

// An economic alert in detail: the economic release screen of the economic data feature, made from
// the alert's figures and embedded whole (empty when no feature offers it). The container's Add
// to Calendar item stands for the release screen's own.
class F2ECODetailViewController : public F2AlertDetailViewController {
public:
    static std::shared_ptr<F2ECODetailViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                         const std::shared_ptr<F2ACDetailViewDatasource>& datasource);
    using F2AlertDetailViewController::F2AlertDetailViewController;

    // The release model of the alert: its time is the alert's own, its survey median the survey mean.
    static std::shared_ptr<F2ECOEventDetailModel> populateEcoEventDetailModelFromAlertWrapper(const F2ECOAlertWrapper& wrapper);

    std::shared_ptr<F2AlertWrapper> alertView() const override;
    const std::shared_ptr<F2ECOAlertWrapper>& alertWrapper() const { return m_alertWrapper; }
    const std::shared_ptr<F2ECOEventDetailModel>& ecoEventDetailModel() const { return m_ecoEventDetailModel; }
    // The embedded release screen, or none.
    const std::shared_ptr<platform::ui::ViewController>& releaseViewController() const { return m_releaseViewController; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<F2ECOAlertWrapper> m_alertWrapper;
    std::shared_ptr<F2ECOEventDetailModel> m_ecoEventDetailModel;
    std::shared_ptr<platform::ui::ViewController> m_releaseViewController;
};
