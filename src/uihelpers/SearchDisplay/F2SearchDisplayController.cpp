/*
 * Moves the search bar into an overlay when editing begins and puts it back when the search stops.
 * Beginning to edit leads through setActive to start, text changes and the search button go to
 * shouldReloadTableViewForText, and cancel or a tap on the overlay leads to stop. The search
 * delegate decides whether a text reloads the table, and the row count then picks between the
 * results and the no-results label. The bar, its former parent and the hosting controller are held
 * weakly, the overlay and the tap recognizer strongly.
 */
#include "src/uihelpers/SearchDisplay/F2SearchDisplayController.h"

#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayControllerDelegate.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayView.h"

std::shared_ptr<F2SearchDisplayController> F2SearchDisplayController::create(
    const std::shared_ptr<F2SearchBar>& searchBar, const std::shared_ptr<platform::ui::ViewController>& contentsController) {
    std::shared_ptr<F2SearchDisplayController> controller(new F2SearchDisplayController());
    controller->m_searchBar = searchBar;
    controller->m_contentsController = contentsController;
    if (searchBar) searchBar->setDelegate(controller);
    controller->m_searchDisplayView = F2SearchDisplayView::create(searchBar);
    controller->m_searchDisplayView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                                         platform::ui::AutoresizingMask::FlexibleHeight);
    // The controller owns the recognizer, so a strong capture in its handler would form a cycle
    // and neither would be freed.
    std::weak_ptr<F2SearchDisplayController> weakController = controller;
    controller->m_tapToDismissRecognizer = platform::ui::TapGestureRecognizer::create([weakController](auto&) {
        if (auto self = weakController.lock()) self->stop();
    });
    controller->m_tapToDismissRecognizer->setDelegate(
        std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(controller));
    controller->m_searchDisplayView->addGestureRecognizer(controller->m_tapToDismissRecognizer);
    return controller;
}

F2SearchDisplayController::~F2SearchDisplayController() = default;

void F2SearchDisplayController::setActive(bool active) {
    // start and stop do not check the state themselves. Without this, editing that begins again
    // during a search would run start twice, and the second run would record the overlay as the
    // bar's parent.
    if (active == m_active) return;
    if (active) {
        start();
    } else {
        stop();
    }
}

void F2SearchDisplayController::start() {
    m_active = true;
    m_tapToDismissRecognizer->setEnabled(true);
    auto contents = m_contentsController.lock();
    if (contents) {
        m_searchDisplayView->setFrame(contents->view()->bounds());
        contents->view()->addSubview(m_searchDisplayView);
    }
    if (auto bar = m_searchBar.lock()) {
        // Recorded before the removal, since the bar has no superview afterwards and stop needs to
        // know where to return it. The local pointer keeps the bar alive between the two parents,
        // as the member is weak.
        m_searchBarParent = bar->superview();
        bar->removeFromSuperview();
        m_searchDisplayView->addSubview(bar);
        showTableView(false);
        showNoResults(false);
        bar->setShowCancelButton(true, true);
    }
}

void F2SearchDisplayController::stop() {
    // Cleared first, so a setActive(false) made from a callback while the bar moves or loses focus
    // does nothing.
    m_active = false;
    auto bar = m_searchBar.lock();
    if (bar) {
        bar->removeFromSuperview();
        // If the former parent has gone, the bar stays detached but is still reset below.
        if (auto parent = m_searchBarParent.lock()) {
            parent->addSubview(bar);
            parent->setNeedsDisplay();
        }
    }
    m_searchDisplayView->removeFromSuperview();
    if (bar) {
        bar->resignFirstResponder();
        bar->setShowCancelButton(false, true);
        bar->setText("");
    }
}

void F2SearchDisplayController::showTableView(bool show) {
    m_searchDisplayView->tableView()->setHidden(!show);
    // A tap ends the search only while no results are on show.
    m_tapToDismissRecognizer->setEnabled(!show);
}

// Showing the label hides the table and turns the tap off; hiding it touches neither, so callers
// pair that with showTableView.
void F2SearchDisplayController::showNoResults(bool show) {
    if (show) {
        m_searchDisplayView->tableView()->setHidden(true);
        m_searchDisplayView->noResultsLabel()->setHidden(false);
        m_tapToDismissRecognizer->setEnabled(false);
    } else {
        m_searchDisplayView->noResultsLabel()->setHidden(true);
    }
}

void F2SearchDisplayController::reloadTableView() {
    auto table = m_searchDisplayView->tableView();
    // Reloaded before counting, so the counts reflect the current data. Sections of 0 and 3 rows
    // show the table; two sections of 0 rows show the label.
    table->reloadData();
    std::size_t rows = 0;
    const std::size_t sections = table->numberOfSections();
    for (std::size_t section = 0; section < sections; ++section) rows += table->numberOfRows(section);
    if (sections == 0 || rows == 0) {
        showNoResults(true);
    } else {
        showNoResults(false);
        showTableView(true);
    }
}

void F2SearchDisplayController::shouldReloadTableViewForText(const std::string& text) {
    // Clearing the text brings back the bare overlay, where a tap ends the search again.
    if (text.empty()) {
        showTableView(false);
        showNoResults(false);
        return;
    }
    auto searchDelegate = m_delegate.lock();
    // A missing delegate or an empty answer counts as no, and what is on show stays until
    // reloadTableView is called.
    if (searchDelegate && searchDelegate->shouldReloadTableForSearchString(*this, text).value_or(false)) reloadTableView();
}

std::shared_ptr<F2TableView> F2SearchDisplayController::tableView() const { return m_searchDisplayView->tableView(); }

void F2SearchDisplayController::setSearchResultsDataSource(std::weak_ptr<platform::ui::TableViewDataSource> dataSource) {
    tableView()->setDataSource(std::move(dataSource));
}

std::shared_ptr<platform::ui::TableViewDataSource> F2SearchDisplayController::searchResultsDataSource() const {
    return tableView()->dataSource();
}

void F2SearchDisplayController::setSearchResultsDelegate(std::weak_ptr<platform::ui::TableViewDelegate> delegate) {
    tableView()->setDelegate(std::move(delegate));
}

std::shared_ptr<platform::ui::TableViewDelegate> F2SearchDisplayController::searchResultsDelegate() const {
    return tableView()->delegate();
}

bool F2SearchDisplayController::searchBarShouldBeginEditing(F2SearchBar&) {
    // The delegate may drop the last outside reference to the controller in this callback; the
    // local one keeps it alive through setActive.
    auto keep = shared_from_this();
    if (auto searchDelegate = m_delegate.lock()) searchDelegate->searchDisplayControllerWillBeginSearch(*this);
    setActive(true);
    return true;
}

void F2SearchDisplayController::searchBarTextDidBeginEditing(F2SearchBar&) {
    if (auto searchDelegate = m_delegate.lock()) searchDelegate->searchDisplayControllerDidBeginSearch(*this);
}

// The end of editing is just passed on to the delegate; the overlay and its results stay until
// stop runs, so results can be browsed without the keyboard.
bool F2SearchDisplayController::searchBarShouldEndEditing(F2SearchBar&) {
    if (auto searchDelegate = m_delegate.lock()) searchDelegate->searchDisplayControllerWillEndSearch(*this);
    return true;
}

void F2SearchDisplayController::searchBarTextDidEndEditing(F2SearchBar&) {
    if (auto searchDelegate = m_delegate.lock()) searchDelegate->searchDisplayControllerDidEndSearch(*this);
}

void F2SearchDisplayController::searchBarTextDidChange(F2SearchBar&, const std::string& text) {
    shouldReloadTableViewForText(text);
}

bool F2SearchDisplayController::searchBarShouldClear(F2SearchBar&) {
    showTableView(false);
    showNoResults(false);
    return true;
}

void F2SearchDisplayController::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    shouldReloadTableViewForText(searchBar.text());
}

void F2SearchDisplayController::searchBarCancelButtonClicked(F2SearchBar&) { setActive(false); }

bool F2SearchDisplayController::shouldReceiveTouch(platform::ui::GestureRecognizer&, platform::ui::Touch& touch) {
    auto bar = m_searchBar.lock();
    auto hit = touch.view();
    // If the bar has gone or the touch has no view, the recognizer gets the touch.
    return !(bar && hit && hit->isDescendantOf(bar.get()));
}
