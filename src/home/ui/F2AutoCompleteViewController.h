#pragma once

#include <functional>
#include <memory>

#include "src/home/ui/F2AutoCompleteViewControllerBase.h"
#include "src/shell/userviews/launcher/F2LauncherAutoComplete.h"

class F2AutoCompleteViewControllerDelegate;

// The phone's search screen, shown by the launcher over its contents: its recent searches are kept
// under "AutoComplete", the search key runs the typed text as a function, a cancel fades the list
// out and then tells the delegate, and commands go to the delegate. Main thread only.
class F2AutoCompleteViewController : public F2AutoCompleteViewControllerBase, public F2LauncherAutoComplete {
public:
    static constexpr const char* kRecentModelStorageName = "AutoComplete";
    static constexpr const char* kSearchPlaceholder = "Search Kestrolan";
    static constexpr double kFadeDuration = 0.3;
    static constexpr double kRefocusDelay = 0.2;

    // initWithUserContext:
    static std::shared_ptr<F2AutoCompleteViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    using F2AutoCompleteViewControllerBase::F2AutoCompleteViewControllerBase;
    ~F2AutoCompleteViewController() override;

    std::string recentModelStorageName() const override { return kRecentModelStorageName; }
    // The upper-cased text as a "FUNCTIONS" row, run; then "AUTOCOMP_RUN_CMD".
    void userDidSearch(const std::string& text) override;
    void userWillCancelSearch() override;
    void runCommand(const std::shared_ptr<F2Command>& command) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The list fades in (or out) over 0.3 s, then `finish` runs (when given).
    void animateInWithFinishBlock(std::function<void()> finish);
    void animateOutWithFinishBlock(std::function<void()> finish);

    // --- What the launcher calls.
    std::shared_ptr<F2ViewController> autoCompleteViewController() override;
    void setAutoCompleteDelegate(std::weak_ptr<F2AutoCompleteViewControllerDelegate> delegate) override {
        setDelegate(std::move(delegate));
    }
    std::shared_ptr<F2SearchBar> autoCompleteSearchBar() const override { return searchBar(); }
    void autoCompleteCommandDidSucceed(const F2Command& command) override;
    void ignoreNextSearchBarDeactivate() override { F2AutoCompleteViewControllerBase::ignoreNextSearchBarDeactivate(); }
    void animateIn() override { animateInWithFinishBlock({}); }

    std::shared_ptr<F2AutoCompleteViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2AutoCompleteViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    std::weak_ptr<F2AutoCompleteViewControllerDelegate> m_delegate;
};
