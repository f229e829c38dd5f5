/*
 * Lets the user pick a city, from autocomplete results while searching and otherwise from the
 * default city and recent picks. The optional m_cities selects the mode: without a value the table
 * shows default and recents, with one it shows results, even if there are none. Typing drives the
 * autocomplete model, whose answer fills m_cities; emptying the text resets it. Section count, row
 * count, headers and cells all go through kindOfSection, so they agree on what a section means. A
 * pick is stored as recent, the picker is dismissed and the delegate is told.
 */
#include "src/restaurants/ui/ViewControllers/F2ZivuCityPickerViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextInputTraits.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentSearchProvider.h"
#include "src/restaurants/Model/F2ZivuCityAutocompleteEntry.h"
#include "src/restaurants/Model/F2ZivuDefaultLocationProvider.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

using namespace platform::ui;

// Construction has two steps because the recent-search provider and the autocomplete model take
// the picker itself as delegate, and it can be shared only after make_shared returns. Later
// methods use both without a null check, so a picker must come from here.
std::shared_ptr<F2ZivuCityPickerViewController> F2ZivuCityPickerViewController::create(
    const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2ZivuCityPickerViewControllerDelegate> delegate,
    std::shared_ptr<F2ZivuDefaultLocationProvider> provider) {
    auto picker = std::make_shared<F2ZivuCityPickerViewController>(userContext, std::move(delegate), std::move(provider));
    // Without a user context the provider is given a null store.
    picker->m_recentSearchProvider = F2RecentSearchProvider::create(picker, userContext ? userContext->keyValueStore() : nullptr);
    picker->m_autocompleteModel = F2AutoCompleteModel::create();
    picker->m_autocompleteModel->setDelegate(picker);
    picker->m_autocompleteModel->setSearchContext(std::string(kSearchContext));
    picker->m_autocompleteModel->setParsingCheckEnabled(false);
    return picker;
}

F2ZivuCityPickerViewController::F2ZivuCityPickerViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                               std::weak_ptr<F2ZivuCityPickerViewControllerDelegate> delegate,
                                                               std::shared_ptr<F2ZivuDefaultLocationProvider> provider)
    : F2ViewController(userContext), m_delegate(std::move(delegate)), m_defaultLocationProvider(std::move(provider)) {
    setTitle("Select City");
}

F2ZivuCityPickerViewController::~F2ZivuCityPickerViewController() {
    // The table may be held elsewhere beyond the picker's life, so its links back are cleared. It
    // is null if the view was never loaded.
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

void F2ZivuCityPickerViewController::loadView() {
    // Registered ahead of the load so that the layout can name the theme's own view classes.
    F2ThemeLayoutClasses::registerAll();
    auto bundle = platform::Bundle::main().bundleNamed("F2ZivuApp.bundle");
    // The screen cannot be built without its layout, so a missing bundle ends in an exception
    // rather than an empty view.
    if (!bundle) throw std::runtime_error("F2ZivuCityPickerViewController: no F2ZivuApp.bundle");
    loadFromLayout(kLayoutName, *bundle);
}

void F2ZivuCityPickerViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto self = std::static_pointer_cast<F2ZivuCityPickerViewController>(shared_from_this());
    m_containerView = outlet("containerView");
    // A layout without the named container still works: the bar and table then go straight into
    // the root view.
    const auto host = m_containerView ? m_containerView : view();
    const Rect area = host->bounds();
    m_searchBar = F2SearchBar::create(Rect{0, 0, area.width(), 44});
    m_searchBar->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_searchBar->setDelegate(std::weak_ptr<F2SearchBarDelegate>(self));
    m_searchBar->setReturnKeyType(ReturnKeyType::Go);
    m_searchBar->setEnablesReturnKeyAutomatically(true);
    m_searchBar->setShowCancelButton(true);
    m_searchBar->setPlaceholderText("Find a City");
    host->addSubview(m_searchBar);
    // The search bar takes the top 44 points and the table the rest: in a host 460 high it gets
    // 416. The masks keep that split when the host is resized, as only the table's height is
    // flexible.
    m_tableView = F2TableView::create(Rect{0, 44, area.width(), area.height() - 44}, TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    host->addSubview(m_tableView);
}

void F2ZivuCityPickerViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Paired with the call in viewDidDisappear, so the table's insets follow the keyboard just
    // while the picker is in use.
    KXKeyboard::subscribe(std::static_pointer_cast<KXKeyboardEventCallbacks>(std::static_pointer_cast<F2ZivuCityPickerViewController>(shared_from_this())));
    if (m_searchBar) m_searchBar->becomeFirstResponder();
}

void F2ZivuCityPickerViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (m_searchBar) m_searchBar->resignFirstResponder();
    KXKeyboard::desubscribe(this);
}

void F2ZivuCityPickerViewController::keyboardWillShow(const platform::Notification& notification) {
    if (m_tableView) KXKeyboard::adjustInsetsOfScrollView(*m_tableView, notification);
}

void F2ZivuCityPickerViewController::keyboardWillHide(const platform::Notification& notification) {
    if (m_tableView) KXKeyboard::adjustInsetsOfScrollView(*m_tableView, notification);
}

void F2ZivuCityPickerViewController::runAutocompleteSearch(const std::string& text) { m_autocompleteModel->requestAutoCompleteForText(text); }

bool F2ZivuCityPickerViewController::isSearching() const { return !m_autocompleteModel->responseIsReady(); }

void F2ZivuCityPickerViewController::clearResults() {
    // Resetting is not the same as storing an empty list: no value brings back default and
    // recents, an empty list would show a "Results" section without rows.
    m_cities.reset();
    if (m_tableView) m_tableView->reloadData();
}

void F2ZivuCityPickerViewController::searchBarTextDidChange(F2SearchBar&, const std::string& text) {
    // Empty text is not sent to the model; it ends the search mode at once.
    if (text.empty()) clearResults();
    else runAutocompleteSearch(text);
}

namespace {

// The screen that presented the picker (itself or inside a navigation controller).
std::shared_ptr<ViewController> presenterOf(const ViewController& picker) {
    // The picker's own presenter is tried first, then that of the navigation controller around it.
    // The result is null if neither was presented.
    if (auto presenter = picker.presentingViewController()) return presenter;
    const auto navigation = picker.navigationController();
    return navigation ? navigation->presentingViewController() : nullptr;
}

}  // namespace

void F2ZivuCityPickerViewController::searchBarCancelButtonClicked(F2SearchBar&) {
    if (const auto presenter = presenterOf(*this)) presenter->dismissViewController(true);
}

// Recents may have appeared or gone, which changes the number of sections as well as rows, so the
// whole table is reloaded.
void F2ZivuCityPickerViewController::recentSearchProviderDidUpdate(F2RecentSearchProvider&) {
    if (m_tableView) m_tableView->reloadData();
}

std::string F2ZivuCityPickerViewController::recentSearchProviderContextName(F2RecentSearchProvider&) { return kContextName; }

void F2ZivuCityPickerViewController::autoCompleteModelResponseReady(F2AutoCompleteModel& model) {
    // The model's sections are flattened into one list, keeping their order: sections of 2 and 3
    // rows become five results under a single header. Paths without a row are skipped.
    std::vector<std::shared_ptr<F2ZivuCityAutocompleteEntry>> cities;
    for (std::size_t section = 0; section < model.numberOfSections(); ++section) {
        for (std::size_t row = 0; row < model.numberOfRowsInSection(section); ++row) {
            if (const auto found = model.rowAtPath(section, row)) cities.push_back(F2ZivuCityAutocompleteEntry::make(*found));
        }
    }
    // Stored even when empty, so a search that finds nothing shows no results instead of falling
    // back to the recents.
    m_cities = std::move(cities);
    if (m_tableView) m_tableView->reloadData();
}

bool F2ZivuCityPickerViewController::shouldShowDefaultLocation() const {
    const auto defaultLocation = m_defaultLocationProvider ? m_defaultLocationProvider->defaultLocation() : nullptr;
    // The default city gets a section of its own only while it is missing from the recents;
    // otherwise it would be listed twice. The comparison uses the archived form, the same one
    // didChooseLocation stores.
    return defaultLocation && !m_recentSearchProvider->contains(defaultLocation->archive());
}

std::string F2ZivuCityPickerViewController::detailTextFromEntry(const F2ZivuCityAutocompleteEntry& entry) {
    std::string text;
    // The separator is added only once there is text before it: state "NY" and country "US" give
    // "NY, US", the country alone gives "US".
    for (const auto& piece : {entry.state, entry.countryIso}) {
        if (piece) text += (text.empty() ? "" : ", ") + *piece;
    }
    return text;
}

F2ZivuCityPickerViewController::Kind F2ZivuCityPickerViewController::kindOfSection(std::size_t section) const {
    // Results take precedence over everything else. Otherwise section 0 is the default city if it
    // is shown and section 1 the recents; when it is not shown, the recents move up to section 0.
    if (m_cities) return Kind::Result;
    if (shouldShowDefaultLocation() && section == 0) return Kind::Default;
    return Kind::Recent;
}

std::shared_ptr<F2ZivuCityAutocompleteEntry> F2ZivuCityPickerViewController::recentAt(std::size_t index) const {
    // Recents are kept in archived form, so a new entry object is made on each call; compare
    // entries with isEqual and not by pointer.
    return F2ZivuCityAutocompleteEntry::fromArchive(m_recentSearchProvider->searchItemAtIndex(index));
}

std::shared_ptr<F2ZivuCityAutocompleteEntry> F2ZivuCityPickerViewController::entryAt(const IndexPath& indexPath) const {
    switch (kindOfSection(indexPath.section())) {
        // A row past the end of the results gives null, which cellForRow shows as a blank cell and
        // didChooseLocation ignores.
        case Kind::Result: return indexPath.row() < m_cities->size() ? (*m_cities)[indexPath.row()] : nullptr;
        // The provider needs no check here: this kind is returned only after
        // shouldShowDefaultLocation has found both the provider and its location.
        case Kind::Default: return m_defaultLocationProvider->defaultLocation();
        case Kind::Recent: return recentAt(indexPath.row());
    }
    return nullptr;
}

std::size_t F2ZivuCityPickerViewController::numberOfSections(TableView&) {
    if (m_cities) return 1;
    // Must match the numbering in kindOfSection. A default city plus recents makes two sections,
    // either alone makes one, and neither makes an empty table.
    return (shouldShowDefaultLocation() ? 1 : 0) + (m_recentSearchProvider->count() > 0 ? 1 : 0);
}

std::size_t F2ZivuCityPickerViewController::numberOfRows(TableView&, std::size_t section) {
    switch (kindOfSection(section)) {
        case Kind::Result: return m_cities->size();
        case Kind::Default: return 1;
        case Kind::Recent: return m_recentSearchProvider->count();
    }
    return 0;
}

std::optional<std::string> F2ZivuCityPickerViewController::titleForHeader(TableView&, std::size_t section) {
    switch (kindOfSection(section)) {
        case Kind::Result: return std::string("Results");
        case Kind::Default: return std::string("Default City");
        case Kind::Recent: return std::string("Recent Searches");
    }
    return std::nullopt;
}

std::shared_ptr<TableViewCell> F2ZivuCityPickerViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    // Cells are reused across all three kinds of section, so both labels are set on each pass, to
    // empty text if need be; otherwise a line from an earlier row would remain.
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell("zivuCitySearchCell"));
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Subtitle, "zivuCitySearchCell");
    const auto kind = kindOfSection(indexPath.section());
    const auto entry = entryAt(indexPath);
    std::string text = entry ? entry->city.value_or("") : std::string();
    const auto defaultLocation = m_defaultLocationProvider ? m_defaultLocationProvider->defaultLocation() : nullptr;
    // When the default city is among the recents its own section is hidden, and this suffix is
    // what still marks it.
    if (kind == Kind::Recent && entry && defaultLocation && entry->isEqual(*defaultLocation)) text += " (default)";
    cell->textLabel()->setText(text);
    // The default city's row shows just the city name, without state and country.
    cell->detailTextLabel()->setText(kind == Kind::Default || !entry ? std::string() : detailTextFromEntry(*entry));
    return cell;
}

void F2ZivuCityPickerViewController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) {
    // Set right before display, which comes after the table has prepared the cell, so this colour
    // is the one that stays.
    cell.setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
}

void F2ZivuCityPickerViewController::didSelect(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    // The entry is resolved before anything changes the recents; adding to them first could make
    // the same index path mean another city.
    didChooseLocation(entryAt(indexPath));
}

void F2ZivuCityPickerViewController::didChooseLocation(const std::shared_ptr<F2ZivuCityAutocompleteEntry>& entry) {
    // A null entry leaves the picker open and the recents untouched.
    if (!entry) return;
    m_recentSearchProvider->add(entry->archive());
    const auto presenter = presenterOf(*this);
    // The closure holds a copy of the weak delegate and the entry instead of the picker, so it can
    // run after the picker is gone. A delegate that has disappeared is simply not told.
    std::weak_ptr<F2ZivuCityPickerViewControllerDelegate> delegate = m_delegate;
    auto tell = [delegate, entry] {
        if (const auto d = delegate.lock()) d->selectedLocation(entry);
    };
    // The delegate is told on completion of the dismissal, when its own screen is free to change.
    // A picker that was not presented has nothing to dismiss and reports at once.
    if (presenter) presenter->dismissViewController(true, tell);
    else tell();
}
