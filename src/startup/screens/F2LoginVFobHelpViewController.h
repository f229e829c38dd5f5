#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class IndexPath;
class TableView;
class TableViewCell;
}  // namespace platform::ui
class F2LoginVFobHelpViewControllerDelegate;
class F2TableViewGrouped;

// The V-Fob help the login screen opens: how to obtain a code, what to do without the V-Fob
// (customer support), and sending the diagnostics log. A grouped table of three fixed sections.
class F2LoginVFobHelpViewController : public platform::ui::ViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "kVFobHelpCellIdentifier";
    static constexpr double kHeaderRowHeight = 44;
    static constexpr double kTextPadding = 32;

    static std::shared_ptr<F2LoginVFobHelpViewController> create();
    F2LoginVFobHelpViewController();
    ~F2LoginVFobHelpViewController() override;

    std::shared_ptr<F2LoginVFobHelpViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2LoginVFobHelpViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    // The text of a row; none outside the table.
    static std::optional<std::string> textForCellAtIndexPath(const platform::ui::IndexPath& indexPath);
    // Pushes the customer-support screen for "I don't have my V-Fob". Filled by the owner of
    // that screen; until then the row does nothing but deselect.
    using CustomerSupportPusher = std::function<void(F2LoginVFobHelpViewController& help)>;
    static void setCustomerSupportPusher(CustomerSupportPusher pusher);

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    platform::ui::Size contentSizeForViewInPopover() const;
    void forcePopoverSize();
    void setupAccessibilityLabels();

    // platform::ui::TableViewDataSource / TableViewDelegate
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    // The height of a row whose cell is `cellWidth` wide.
    static double heightForRow(const platform::ui::IndexPath& indexPath, double cellWidth);

    std::shared_ptr<F2TableViewGrouped> tableView;

private:
    std::weak_ptr<F2LoginVFobHelpViewControllerDelegate> m_delegate;
};
