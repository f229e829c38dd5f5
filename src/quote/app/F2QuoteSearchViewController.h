#pragma once

#include <memory>

#include "src/home/ui/F2AutoCompleteViewControllerBase.h"

// Finding a security: the autocomplete screen narrowed to securities, listing the security app's
// recent securities while nothing is typed. Choosing a row opens that security's quote (on the pad
// from the popover that holds this screen, which closes; on the phone as the stack's detail). The
// return key does nothing: a quote opens only from a chosen row. Main thread only.
class F2QuoteSearchViewController : public F2AutoCompleteViewControllerBase {
public:
    static constexpr const char* kPadTitle = "Find Securities";
    static constexpr const char* kPhoneTitle = "Security Search";
    static constexpr const char* kPlaceholder = "Search Securities";

    static std::shared_ptr<F2QuoteSearchViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    using F2AutoCompleteViewControllerBase::F2AutoCompleteViewControllerBase;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void masterViewWillAppear(bool animated) override;
    void resetSearchView();
    void runCommand(const std::shared_ptr<F2Command>& command) override;
    void userDidSearch(const std::string& text) override { (void)text; }
    void willBeginDragging(platform::ui::ScrollView& scrollView) override;
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

private:
    void animateSearchBarHeight(double height);
};
