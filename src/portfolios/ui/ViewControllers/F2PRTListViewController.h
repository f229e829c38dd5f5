#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "src/markets/Monitors/F2ViewLibListModel.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2PRTListModel;
class F2Segue;
class F2TableView;

namespace platform::ui {
class Label;
}

// The Portfolios app's first screen: the user's portfolios in the server's sections (titles in
// upper case), "No Portfolios found" over the table's area when there are none. A row opens its
// portfolio and is remembered; the list selects it again after each reload. The pad's variant
// ("All Portfolios") keeps the selection and opens the first portfolio of the second section by
// itself while none is remembered; the phone's forgets it whenever the list shows again.
class F2PRTListViewController : public F2ViewController,
                                public platform::ui::TableViewDataSource,
                                public F2TableViewDelegate,
                                public F2ViewLibListModelDelegate {
public:
    static constexpr const char* kTitle = "Portfolios";
    static constexpr const char* kPadTitle = "All Portfolios";
    static constexpr const char* kCellIdentifier = "Portfolios";
    static constexpr const char* kEmptyText = "No Portfolios found";

    // The pad's list unless the device is a phone.
    static std::shared_ptr<F2PRTListViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext);

    explicit F2PRTListViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2PRTListViewController() override;

    const std::shared_ptr<F2PRTListModel>& model() const { return m_model; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ui::Label>& errorLabel() const { return m_errorLabel; }
    const std::optional<std::string>& currentPortfolio() const { return m_currentPortfolio; }

    virtual void selectDefaultItemAnimated(bool animated) { (void)animated; }

    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }
    bool usesMarketData() const override { return false; }
    void transportRunningStateDidStart() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void responseReady(F2ViewLibListModel& model) override;

protected:
    void selectCurrentPortfolio();
    void performSegueAnimated(const std::shared_ptr<F2Segue>& segue, bool animated);

    std::shared_ptr<F2PRTListModel> m_model;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::Label> m_errorLabel;
    std::optional<std::string> m_currentPortfolio;
};

class F2PRTListViewControllerPhone : public F2PRTListViewController {
public:
    using F2PRTListViewController::F2PRTListViewController;
    void viewWillAppear(bool animated) override;
};

class F2PRTListViewControllerPad : public F2PRTListViewController {
public:
    explicit F2PRTListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext);
    void viewDidLoad() override;
    void responseReady(F2ViewLibListModel& model) override;
    // Opens the first portfolio of the second section.
    void selectDefaultItemAnimated(bool animated) override;
};
