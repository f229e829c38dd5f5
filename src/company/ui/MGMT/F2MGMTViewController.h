#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/company/Management/F2MGMTController.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2MGMTTableViewController;
class F2Segue;
class F2TableView;

// "Management": a company's executives, one row each (60 points on the phone, 80 on the pad); a
// tap opens the person's contact card through the "KXDP <people id>" command. Main thread only.
class F2MGMTViewController : public F2ViewController,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate,
                             public F2MGMTControllerDelegate {
public:
    static constexpr const char* kTitle = "Management";

    static std::shared_ptr<F2MGMTViewController> create(std::shared_ptr<F2MGMTController> viewModel,
                                                        const std::shared_ptr<F2UserContext>& userContext);
    F2MGMTViewController(std::shared_ptr<F2MGMTController> viewModel, const std::shared_ptr<F2UserContext>& userContext);
    ~F2MGMTViewController() override;

    // The command text that opens an executive's card ("KXDP 3000000001": unsigned, whatever the size).
    static std::string commandTextForPeopleId(std::uint32_t peopleId);
    // Runs that command's segue from `source`; nothing when no function answers the command.
    static bool openContactFor(const std::shared_ptr<platform::ui::ViewController>& source, const F2UserContext& context,
                               const F2MGMTExecutiveWithPhoto& executive);

    const std::string& backButtonTitle() const { return backButtonTitle_; }
    void setBackButtonTitle(std::string title) { backButtonTitle_ = std::move(title); }
    const std::shared_ptr<F2Segue>& backButtonSegue() const { return backButtonSegue_; }
    void setBackButtonSegue(std::shared_ptr<F2Segue> segue) { backButtonSegue_ = std::move(segue); }
    const std::shared_ptr<F2MGMTController>& viewModel() const { return viewModel_; }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<F2MGMTTableViewController>& tableViewController() const { return tableViewController_; }
    virtual double rowHeight() const { return 60; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& executive) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView&, std::size_t) override { return 0.0; }
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<F2MGMTController> viewModel_;
    std::string backButtonTitle_;
    std::shared_ptr<F2Segue> backButtonSegue_;
    std::shared_ptr<F2TableView> tableView_;
    std::shared_ptr<F2MGMTTableViewController> tableViewController_;
};

// The pad's list: the chosen executive's card goes to the detail pane beside the list (its
// master stays, so the card can be left for another executive); the first one is shown when the
// list comes on screen.
class F2MGMTViewControllerPad : public F2MGMTViewController {
public:
    // The list whose stack item carries the management widget's data for its company, so the
    // card beside it can be told apart, and never offers to add itself to the home screen.
    static std::shared_ptr<F2MGMTViewControllerPad> create(std::shared_ptr<F2MGMTController> viewModel,
                                                           const std::shared_ptr<F2UserContext>& userContext);
    using F2MGMTViewController::F2MGMTViewController;
    double rowHeight() const override { return 80; }
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& executive) override;
};
