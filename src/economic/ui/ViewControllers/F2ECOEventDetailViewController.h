/*
 * Declares the panel that joins a release view model to its label view, keeping both the model and
 * the observer that reports its changes.
 */
#pragma once

#include <memory>

#include "src/economic/ui/ViewControllers/F2VariableHeightViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ECODetailView;
class F2ECOEventDetailViewModel;
class F2KVObserver;

// The release panel: a fixed 200-point block filled from its view model, redrawn whenever the
// view model announces "detailModel".
class F2ECOEventDetailViewController : public F2ViewController, public F2VariableHeightViewController {
public:
    static std::shared_ptr<F2ECOEventDetailViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                              std::shared_ptr<F2ECOEventDetailViewModel> viewModel);
    using F2ViewController::F2ViewController;
    // Defined in the source file, because F2KVObserver is only declared here and the unique_ptr
    // needs its full definition to destroy it.
    ~F2ECOEventDetailViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }

    // Null until the view has been loaded.
    std::shared_ptr<F2ECODetailView> ecoDetailView() const;
    const std::shared_ptr<F2ECOEventDetailViewModel>& viewModel() const { return viewModel_; }
    void updateDetails();

private:
    void observeViewModel();

    // Also reached by the container, which observes the same object for its calendar button and
    // reads the release from it.
    std::shared_ptr<F2ECOEventDetailViewModel> viewModel_;
    std::unique_ptr<F2KVObserver> viewModelObserver_;
};
