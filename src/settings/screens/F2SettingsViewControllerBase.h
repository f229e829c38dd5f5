#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

class F2TableView;

// The base of every settings screen: a grouped themed table that becomes the screen's view (15
// points of inset at the top, the theme's general background), with this screen as its data
// source and delegate. The base's table has no sections; subclasses supply the rows.
class F2SettingsViewControllerBase : public F2ViewController,
                                     public platform::ui::TableViewDataSource,
                                     public F2TableViewDelegate {
public:
    static constexpr double kTopInset = 15;

    static std::shared_ptr<F2SettingsViewControllerBase> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2SettingsViewControllerBase(const std::shared_ptr<F2UserContext>& userContext, std::string layoutName = {});
    ~F2SettingsViewControllerBase() override;

    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }

    void loadView() override;
    void viewDidUnload() override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<F2TableView> tableView_;
};
