#pragma once

#include <memory>

#include "src/economic/ui/ViewControllers/F2VariableHeightViewController.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2KVObserver;
class F2NewsHeadlineListSummaryViewModel;
class F2NewsHeadlineListSummaryView;
class F2NewsHeadlineListTableController;

// The release's latest headlines: the news feature's headline table over the summary view model,
// the loading and error overlays, "See more" opening the full list. It tells its host its height
// after every reload of the list.
class F2NewsHeadlineListSummaryViewController : public F2ViewController,
                                                public F2NewsActionItemSeguePerformer,
                                                public F2VariableHeightViewController {
public:
    static std::shared_ptr<F2NewsHeadlineListSummaryViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsHeadlineListSummaryViewModel> viewModel);
    using F2ViewController::F2ViewController;
    ~F2NewsHeadlineListSummaryViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }

    std::shared_ptr<F2NewsHeadlineListSummaryView> headlineListView() const;
    const std::shared_ptr<F2NewsHeadlineListSummaryViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<F2NewsHeadlineListTableController>& tableController() const { return tableController_; }
    void didTapSeeMore();

    // F2NewsActionItemSeguePerformer.
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;

private:
    void observeViewModel();
    void updateNewsHeadlineList();
    void notifyHeightChange();

    std::shared_ptr<F2NewsHeadlineListSummaryViewModel> viewModel_;
    std::unique_ptr<F2KVObserver> viewModelObserver_;
    std::shared_ptr<F2NewsHeadlineListTableController> tableController_;
};
