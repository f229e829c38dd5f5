/*
 * Runs the airport finder: a search bar above a table that shows either the model's suggestions or
 * the stored recent selections. A text change restarts a timer, the timer asks the model, and the
 * model's answer reloads the table. The table methods then choose between the two sources section
 * by section through hasModelRows, so counts, headers and rows agree. A pick or a cancel ends in
 * dismissThen, which runs the delegate call after the dismissal.
 */
#include "src/flights/ui/ViewControllers/F2AirportPickerViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextInputTraits.h"
#include "src/flights/ui/App/F2DuzMetrics.h"
#include "src/flights/ui/F2DuzUI.h"
#include "src/flights/ui/ViewControllers/F2AirportPickerViewControllerDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentSearchProvider.h"
#include "src/home/ui/F2AutoCompleteTableViewCell.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

// Makes the picker in two steps, because the model and the recents provider take the picker as
// their delegate and no shared_ptr to it exists yet inside the constructor. The table methods and
// refreshSearch use both objects without a null check, so a picker has to be made here.
std::shared_ptr<F2AirportPickerViewController> F2AirportPickerViewController::create(
    const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2AirportPickerViewControllerDelegate> delegate) {
    auto picker = std::make_shared<F2AirportPickerViewController>(userContext, std::move(delegate));
    picker->m_autocompleteModel = F2AutoCompleteModel::create();
    picker->m_autocompleteModel->setDelegate(picker);
    picker->m_autocompleteModel->setSearchContext(std::string(kSearchContext));
    picker->m_autocompleteModel->setParsingCheckEnabled(false);
    // Without a user context the provider is given a null store.
    picker->m_recentSearchProvider = F2RecentSearchProvider::create(picker, userContext ? userContext->keyValueStore() : nullptr);
    return picker;
}

F2AirportPickerViewController::F2AirportPickerViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                             std::weak_ptr<F2AirportPickerViewControllerDelegate> delegate)
    : F2ViewController(userContext), m_delegate(std::move(delegate)) {}

// Stops a pending delay and detaches the table, which can outlive the picker if someone else still
// holds it.
F2AirportPickerViewController::~F2AirportPickerViewController() {
    if (m_refreshTimer) m_refreshTimer->invalidate();
    if (m_table) {
        m_table->setDataSource({});
        m_table->setDelegate({});
    }
}

void F2AirportPickerViewController::loadView() { loadFromLayout(kLayoutName, F2DuzUI::layoutBundle()); }

void F2AirportPickerViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto self = std::static_pointer_cast<F2AirportPickerViewController>(shared_from_this());
    // The layout may supply a "containerView" to hold the bar and the table; without one they go
    // straight into the root view.
    const auto host = outlet("containerView") ? outlet("containerView") : view();
    const Rect area = host->bounds();
    m_searchBar = F2SearchBar::create(Rect{0, 0, area.width(), 44});
    m_searchBar->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_searchBar->setDelegate(std::weak_ptr<F2SearchBarDelegate>(self));
    m_searchBar->setReturnKeyType(ReturnKeyType::Done);
    m_searchBar->setEnablesReturnKeyAutomatically(true);
    m_searchBar->setPlaceholderText("Airport or city");
    host->addSubview(m_searchBar);
    // The table takes what the 44-point bar leaves: in a host 480 points high it starts at 44 and
    // is 436 high. The resizing masks then let only the table grow in height.
    m_table = F2TableView::create(Rect{0, 44, area.width(), area.height() - 44}, TableViewStyle::Plain);
    m_table->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_table->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    m_table->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    m_table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    m_table->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    view()->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    host->addSubview(m_table);
}

// Needs the bar made in viewDidLoad. The keyboard is raised here, once the screen is showing, and
// not while the view loads.
void F2AirportPickerViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    m_searchBar->becomeFirstResponder();
    m_searchBar->setShowCancelButton(true, animated);
}

void F2AirportPickerViewController::searchBarTextDidChange(F2SearchBar&, const std::string&) {
    // Only a pause in typing asks the service.
    if (m_refreshTimer) m_refreshTimer->invalidate();
    std::weak_ptr<F2AirportPickerViewController> weak = std::static_pointer_cast<F2AirportPickerViewController>(shared_from_this());
    // Fires once. Changes at 0.0 s and 0.3 s give a single request at 0.8 s, because the second
    // change invalidates the first timer. The text is read when the timer fires, so the request
    // carries the newest one. The weak reference keeps a waiting timer from holding a closed
    // picker alive.
    m_refreshTimer = platform::Timer::create(kTypingDelay, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->refreshSearch();
    });
    platform::RunLoop::main().add(m_refreshTimer);
}

void F2AirportPickerViewController::refreshSearch() {
    const std::string text = m_searchBar ? m_searchBar->text() : std::string();
    // A cleared bar shows the recent selections again: the model would otherwise answer the empty
    // text with the rows of the last search, and those rows decide the sections and headers.
    if (text.empty()) m_autocompleteModel->reset();
    m_autocompleteModel->requestAutoCompleteForText(text);
}

void F2AirportPickerViewController::searchBarCancelButtonClicked(F2SearchBar&) { cancel(); }

// Can be called before the view has loaded, when there is no table to reload.
void F2AirportPickerViewController::recentSearchProviderDidUpdate(F2RecentSearchProvider&) {
    if (m_table) m_table->reloadData();
}

std::string F2AirportPickerViewController::recentSearchProviderContextName(F2RecentSearchProvider&) { return kContextName; }

void F2AirportPickerViewController::autoCompleteModelResponseReady(F2AutoCompleteModel&) {
    if (m_table) m_table->reloadData();
}

// The section is checked against the model's count first, so the model is not asked about a
// section it lacks. The table can ask for one, since numberOfSections may report a section for the
// recent selections alone.
bool F2AirportPickerViewController::hasModelRows(std::size_t section) const {
    return section < m_autocompleteModel->numberOfSections() && m_autocompleteModel->numberOfRowsInSection(section) > 0;
}

// With no text there is at least one section, to give the recent selections a place. With text the
// model's own count stands. If the model has no sections, an empty bar gives 1 and a typed "bos"
// gives 0.
std::size_t F2AirportPickerViewController::numberOfSections(TableView&) {
    const std::size_t sections = m_autocompleteModel->numberOfSections();
    const bool typed = m_searchBar && !m_searchBar->text().empty();
    return typed ? sections : std::max<std::size_t>(sections, 1);
}

// Must make the same choice as rowAt, or the table would ask for rows that the chosen source does
// not have.
std::size_t F2AirportPickerViewController::numberOfRows(TableView&, std::size_t section) {
    return hasModelRows(section) ? m_autocompleteModel->numberOfRowsInSection(section) : m_recentSearchProvider->count();
}

std::optional<std::string> F2AirportPickerViewController::titleForHeader(TableView&, std::size_t section) {
    return std::string(hasModelRows(section) ? "Results" : "Recent Selections");
}

// Returns null when a recent selection lies past the end of the list, which can happen if the list
// shrank after the table last counted it. Recent selections are stored as plain values and turned
// back into rows here; didSelect stores them with toValue.
std::shared_ptr<F2AutoCompleteRow> F2AirportPickerViewController::rowAt(const IndexPath& indexPath) const {
    if (hasModelRows(indexPath.section())) return m_autocompleteModel->rowAtPath(indexPath.section(), indexPath.row());
    if (indexPath.row() >= m_recentSearchProvider->count()) return nullptr;
    return F2AutoCompleteRow::createFromValue(m_recentSearchProvider->searchItemAtIndex(indexPath.row()));
}

std::shared_ptr<TableViewCell> F2AirportPickerViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2AutoCompleteTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; a new one is made in either case.
    if (!cell) cell = F2AutoCompleteTableViewCell::create(kCellIdentifier);
    if (const auto row = rowAt(indexPath)) cell->configureWithRow(*row);
    return cell;
}

// Counts the tap first, even if the row then turns out to be gone. The name and code are copied
// out of the row, so the later delegate call needs neither the row nor the table.
void F2AirportPickerViewController::didSelect(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    const auto context = userContext();
    F2DuzMetrics::logDuzAirportSelectFromTable(context ? context->metrics().get() : nullptr);
    const auto row = rowAt(indexPath);
    if (!row) return;  // a recent selection that is no longer there
    // Only a suggestion is added to the recent selections; a row picked from that list is already
    // in it.
    if (hasModelRows(indexPath.section())) m_recentSearchProvider->add(row->toValue());
    // The closure holds the delegate weakly and does not capture the picker, so it can run after
    // the picker is destroyed and does nothing if the delegate has gone too.
    const std::weak_ptr<F2AirportPickerViewControllerDelegate> delegate = m_delegate;
    const std::string name = row->userDescription();
    const std::string code = row->keyword();
    dismissThen([delegate, name, code] {
        if (const auto d = delegate.lock()) d->selectedAirportName(name, code);
    });
}

void F2AirportPickerViewController::cancel() {
    const std::weak_ptr<F2AirportPickerViewControllerDelegate> delegate = m_delegate;
    dismissThen([delegate] {
        if (const auto d = delegate.lock()) d->canceledAirportSelection();
    });
}

// Stops the typing delay first, so no search starts while the picker is closing. The presenter may
// belong to the picker itself or to the navigation controller around it. With no presenter there
// is nothing to dismiss, and the callback runs at once so that the delegate still hears the
// outcome.
void F2AirportPickerViewController::dismissThen(std::function<void()> then) {
    if (m_refreshTimer) m_refreshTimer->invalidate();
    std::shared_ptr<ViewController> presenter = presentingViewController();
    if (!presenter && navigationController()) presenter = navigationController()->presentingViewController();
    if (presenter) presenter->dismissViewController(true, std::move(then));
    else then();
}

// Dragging the list puts the keyboard away to uncover the rows beneath it.
void F2AirportPickerViewController::willBeginDragging(ScrollView&) {
    if (m_searchBar) m_searchBar->resignFirstResponder();
}
