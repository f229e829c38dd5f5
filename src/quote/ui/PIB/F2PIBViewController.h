#pragma once

#include <memory>

#include "src/shell/F2ViewController/F2ViewController.h"

class F2KVObserver;
class F2NewTableView;
class F2PIBViewModel;
class F2PIBTableViewViewFactory;
class F2PibViewControllerDelegate;

namespace platform::ui {
class ActivityIndicatorView;
class BarButtonItem;
class Label;
}  // namespace platform::ui

// The security report screen: the security's name, a subtitle, a spinner while topics load and the
// topic list with a check box each under a header counting the chosen ones. A thin view over the
// report flow's model: it shows what the model says and passes taps to it; the quote screen frames
// it (navigation bar, the generate button it hands over) and hears the button and errors.
class F2PIBViewController : public F2ViewController {
public:
    static constexpr const char* kStrings = "F2Localizable";
    static constexpr const char* kSubtitleKey = "Quote.PIB.subtitle";

    static std::shared_ptr<F2PIBViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2PIBViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2PIBViewController() override;

    const std::shared_ptr<F2PIBViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<F2PIBViewModel> viewModel);
    const std::shared_ptr<platform::ui::BarButtonItem>& generateReportButtonItem() const { return generateReportButtonItem_; }
    void setGenerateReportButtonItem(std::shared_ptr<platform::ui::BarButtonItem> item);
    std::shared_ptr<F2PibViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2PibViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    void itemSelected(const std::shared_ptr<platform::Object>& item);
    void generateReportButtonItemPressed();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    const std::shared_ptr<platform::ui::Label>& securityNameLabel() const { return securityNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<F2NewTableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& spinner() const { return spinner_; }
    const std::shared_ptr<F2PIBTableViewViewFactory>& tableViewViewFactory() const { return tableViewViewFactory_; }

private:
    void observeViewModel();
    void updateSecurityName();
    void updateTableViewModel();
    void updateSpinner();
    void updateGenerateReportButton();
    void updateTableSectionHeader();

    std::shared_ptr<F2PIBViewModel> viewModel_;
    std::shared_ptr<platform::ui::BarButtonItem> generateReportButtonItem_;
    std::weak_ptr<F2PibViewControllerDelegate> delegate_;
    std::unique_ptr<F2KVObserver> viewModelObserver_;
    std::shared_ptr<platform::ui::Label> securityNameLabel_;
    std::shared_ptr<platform::ui::Label> subtitleLabel_;
    std::shared_ptr<F2NewTableView> tableView_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> spinner_;
    std::shared_ptr<F2PIBTableViewViewFactory> tableViewViewFactory_;
};
