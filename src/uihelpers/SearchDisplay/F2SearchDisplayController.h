#pragma once

#include <memory>
#include <string>

#include "platform/ui/GestureRecognizerDelegate.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"

namespace platform::ui {
class TableViewDataSource;
class TableViewDelegate;
class TapGestureRecognizer;
class View;
class ViewController;
}  // namespace platform::ui
class F2SearchBar;
class F2SearchDisplayControllerDelegate;
class F2SearchDisplayView;
class F2TableView;

// Turns a screen's search bar into a full-screen search: while editing, the bar moves into an
// overlay over the hosting screen, with a results table that the hosting screen fills once there
// is text, or "No Results"; the bar goes back where it stood when the search ends. Main thread.
class F2SearchDisplayController : public F2SearchBarDelegate,
                                  public platform::ui::GestureRecognizerDelegate,
                                  public std::enable_shared_from_this<F2SearchDisplayController> {
public:
    static std::shared_ptr<F2SearchDisplayController> create(const std::shared_ptr<F2SearchBar>& searchBar,
                                                             const std::shared_ptr<platform::ui::ViewController>& contentsController);
    ~F2SearchDisplayController() override;

    bool isActive() const { return m_active; }
    void setActive(bool active);
    void start();
    void stop();
    void showTableView(bool show);
    void showNoResults(bool show);
    void reloadTableView();
    void shouldReloadTableViewForText(const std::string& text);

    std::shared_ptr<F2TableView> tableView() const;
    void setSearchResultsDataSource(std::weak_ptr<platform::ui::TableViewDataSource> dataSource);
    std::shared_ptr<platform::ui::TableViewDataSource> searchResultsDataSource() const;
    void setSearchResultsDelegate(std::weak_ptr<platform::ui::TableViewDelegate> delegate);
    std::shared_ptr<platform::ui::TableViewDelegate> searchResultsDelegate() const;
    std::shared_ptr<F2SearchBar> searchBar() const { return m_searchBar.lock(); }
    std::shared_ptr<F2SearchDisplayControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2SearchDisplayControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<F2SearchDisplayView>& searchDisplayView() const { return m_searchDisplayView; }
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& tapToDismissRecognizer() const {
        return m_tapToDismissRecognizer;
    }

    bool searchBarShouldBeginEditing(F2SearchBar& searchBar) override;
    void searchBarTextDidBeginEditing(F2SearchBar& searchBar) override;
    bool searchBarShouldEndEditing(F2SearchBar& searchBar) override;
    void searchBarTextDidEndEditing(F2SearchBar& searchBar) override;
    void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) override;
    bool searchBarShouldClear(F2SearchBar& searchBar) override;
    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;

    // The bar stands inside the overlay: a touch on it (the caret moved, the text cleared) is
    // the bar's, and never ends the search.
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;

private:
    F2SearchDisplayController() = default;

    std::shared_ptr<F2SearchDisplayView> m_searchDisplayView;
    std::weak_ptr<platform::ui::View> m_searchBarParent;
    std::weak_ptr<F2SearchBar> m_searchBar;
    std::weak_ptr<platform::ui::ViewController> m_contentsController;
    std::shared_ptr<platform::ui::TapGestureRecognizer> m_tapToDismissRecognizer;
    bool m_active = false;
    std::weak_ptr<F2SearchDisplayControllerDelegate> m_delegate;
};
