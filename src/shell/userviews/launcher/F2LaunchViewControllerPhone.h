#pragma once

#include "src/shell/userviews/launcher/F2AutoCompleteViewControllerDelegate.h"
#include "src/shell/userviews/launcher/F2LaunchViewController.h"
#include "src/theme/F2PagedView/F2PagedViewDelegate.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"

class F2LauncherAutoComplete;
class F2PagedView;
class F2SearchBar;

// The phone's launcher: a search bar over a horizontally paged grid of icons, 12 a page (16 on a
// 568-point screen). When an autocomplete screen is installed, the search bar only opens it: the
// screen is made at the first search and shown over the icons as a child while the user searches.
class F2LaunchViewControllerPhone : public F2LaunchViewController,
                                    public F2PagedViewDelegate,
                                    public F2SearchBarDelegate,
                                    public F2AutoCompleteViewControllerDelegate {
public:
    static constexpr const char* kSearchPlaceholder = "Search Kestrolan";
    static constexpr const char* kEducationContextId = "Launcher";

    static std::shared_ptr<F2LaunchViewControllerPhone> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2LaunchViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext);
    ~F2LaunchViewControllerPhone() override;

    std::vector<std::string> appsToDisplay() const override;
    void reloadIcons() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void applicationDidEnterBackground() override;

    long numberOfPagesForPagedView(F2PagedView& view) override;
    std::shared_ptr<F2PagedViewPage> pageForPagedView(F2PagedView& view, long pageIndex,
                                                      const platform::ui::Rect& frame) override;
    void searchBarTextDidBeginEditing(F2SearchBar& searchBar) override;
    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;
    void runCommand(const std::shared_ptr<F2Command>& command) override;

    // The autocomplete screen as a child over the icons (the flag is not used).
    void showAutoCompleteAnimated(bool animated);
    void hideAutoCompleteAnimated(bool animated);
    void autoCompleteViewControllerUserCancelledSearch(F2ViewController& screen) override;
    // Runs the command when the command system has a segue for it (the screen's row then joins the
    // recent searches); otherwise the user is told and "OK" closes the search.
    void autoCompleteViewController(F2ViewController& screen, const std::shared_ptr<F2Command>& command) override;
    const std::shared_ptr<F2LauncherAutoComplete>& autoComplete() const { return m_autoComplete; }

    int iconsPerPage() const { return m_iconsPerPage; }
    const std::shared_ptr<F2PagedView>& pagedView() const { return m_pagedView; }
    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    void setSearchBar(std::shared_ptr<F2SearchBar> searchBar) { m_searchBar = std::move(searchBar); }

private:
    std::shared_ptr<F2PagedView> m_pagedView;
    std::shared_ptr<F2LauncherAutoComplete> m_autoComplete;
    std::shared_ptr<F2SearchBar> m_searchBar;
    int m_iconsPerPage = 12;
};
