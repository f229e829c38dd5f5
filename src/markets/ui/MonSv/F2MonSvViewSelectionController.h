#pragma once

#include <memory>
#include <optional>

#include "platform/ui/TableViewDataSource.h"
#include "src/markets/ui/MonSv/F2MonSvView.h"
#include "src/markets/ui/MonSv/F2MonSvViewModel.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2MonSvViewSelectionDelegate;
class F2TableView;

// "Views": one section per view group, one row per view (name, description), a checkmark on the
// selected view. A tap selects the view and reports it at once; "Cancel" reports nothing chosen.
class F2MonSvViewSelectionController : public F2ViewController,
                                       public platform::ui::TableViewDataSource,
                                       public F2TableViewDelegate {
public:
    static std::shared_ptr<F2MonSvViewSelectionController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                               F2MonSvViewModel model);
    F2MonSvViewSelectionController(const std::shared_ptr<F2UserContext>& userContext, F2MonSvViewModel model);
    ~F2MonSvViewSelectionController() override;

    const F2MonSvViewModel& model() const { return model_; }
    const std::optional<F2MonSvView>& selectedView() const { return selectedView_; }
    void setSelectedView(std::optional<F2MonSvView> view) { selectedView_ = std::move(view); }
    void setDelegate(std::weak_ptr<F2MonSvViewSelectionDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    void cancel();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    F2MonSvViewModel model_;
    std::optional<F2MonSvView> selectedView_;
    std::weak_ptr<F2MonSvViewSelectionDelegate> delegate_;
    std::shared_ptr<F2TableView> tableView_;
};
