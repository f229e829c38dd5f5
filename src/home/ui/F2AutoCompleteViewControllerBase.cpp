/*
 * Drives the search field, the result table and the switch between recent searches and model
 * results. An edit restarts a one-shot timer; when it fires the model is asked, and the answer
 * arrives in autoCompleteModelResponseReady, which chooses the source of the rows by whether the
 * field is empty and reloads the table. The table callbacks all read that choice from
 * m_usingRecentModel. A picked row goes through runCommandForRow, which hands its command to the
 * subclass and then clears the field. setupModels has to run after construction, once the screen
 * is owned by a shared_ptr.
 */
#include "src/home/ui/F2AutoCompleteViewControllerBase.h"

#include <stdexcept>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/View.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/ui/F2AutoCompleteScreenActions.h"
#include "src/home/ui/F2AutoCompleteTableViewCell.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::TableView;

namespace {

bool onPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// The layout names its view classes as strings, so these must be registered before loadFromLayout
// builds the view.
void registerLayoutClasses() {
    F2ThemeLayoutClasses::registerAll();
    platform::ui::LayoutFile::registerViewClass("F2TableView", [](const Rect& frame) {
        return F2TableView::create(frame, platform::ui::TableViewStyle::Plain);
    });
}

}  // namespace

F2AutoCompleteViewControllerBase::F2AutoCompleteViewControllerBase(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

// The model and the search bar are shared objects that may outlive the screen, so the request is
// cancelled and the bar's delegate cleared. The keyboard subscription is dropped here too, in case
// the screen goes away without viewWillDisappear.
F2AutoCompleteViewControllerBase::~F2AutoCompleteViewControllerBase() {
    stopQueryTimer();
    if (m_model) m_model->cancelPendingRequest();
    if (m_searchBar) m_searchBar->setDelegate({});
    KXKeyboard::desubscribe(this);
}

void F2AutoCompleteViewControllerBase::setupModels() {
    m_model = F2AutoCompleteModel::create();
    m_model->setDelegate(sharedAs<F2AutoCompleteViewControllerBase>());
    setupRecentAutoCompleteModel();
}

// recentModelStorageName is virtual: called from the base constructor it would give the base's
// empty name instead of the subclass's. Without a user context the model is created with a null
// store.
void F2AutoCompleteViewControllerBase::setupRecentAutoCompleteModel() {
    auto context = userContext();
    m_recentModel = F2RecentAutoCompleteModel::create(context ? context->keyValueStore() : nullptr,
                                                      recentModelStorageName());
}

std::string F2AutoCompleteViewControllerBase::textForNoResultsFoundForSearch(const std::string& text) const {
    if (text.empty()) return "No results found";
    return "No results found matching \"" + text + "\"";
}

std::string F2AutoCompleteViewControllerBase::sanitizedSearchText() const {
    return m_searchBar ? F2AutoCompleteScreenActions::sanitizedSearchText(m_searchBar->text()) : std::string{};
}

void F2AutoCompleteViewControllerBase::activateSearchBarAnimated(bool animated) {
    if (m_searchBar) m_searchBar->setShowCancelButton(true, animated);
}

// Clearing comes first and turns the table back to the recent searches; the "no results" message
// is then hidden because it referred to the text just removed.
void F2AutoCompleteViewControllerBase::deactivateSearchBarAnimated(bool animated) {
    clearSearch();
    if (m_searchBar) m_searchBar->setShowCancelButton(false, animated);
    hideNoResultsFound();
}

void F2AutoCompleteViewControllerBase::clearSearch() {
    if (m_searchBar) {
        m_searchBar->setText({});
        m_searchBar->resignFirstResponder();
    }
    // Clearing the text scheduled a search for the empty text; there is nothing to ask for.
    stopQueryTimer();
    // An empty field means recent searches, and no model answer will come to set this, as the
    // timer has just been stopped.
    m_usingRecentModel = true;
    // The ignore flag holds for one call: it skips this reload, leaving the displayed rows in
    // place, and is cleared below whether or not there was a table.
    if (!m_ignoreSearchBarDeactivate && m_tableView) m_tableView->reloadData();
    m_ignoreSearchBarDeactivate = false;
}

void F2AutoCompleteViewControllerBase::subscribeToNotifications() {
    KXKeyboard::subscribe(sharedAs<F2AutoCompleteViewControllerBase>());
}

void F2AutoCompleteViewControllerBase::unsubscribeFromNotifications() { KXKeyboard::desubscribe(this); }

void F2AutoCompleteViewControllerBase::showNoResultsFound() {
    if (!m_noResultsLabel) return;
    const std::string text = sanitizedSearchText();
    m_noResultsLabel->setText(textForNoResultsFoundForSearch(text));
    // With nothing typed the message stays hidden, even though its text has been set.
    m_noResultsLabel->setHidden(text.empty());
}

void F2AutoCompleteViewControllerBase::hideNoResultsFound() {
    if (m_noResultsLabel) m_noResultsLabel->setHidden(true);
}

// A null row changes nothing, so the typed text stays in the field. Otherwise the field is cleared
// even when no command could be made from the row. Clearing comes last because it empties the
// search text and switches the table's source.
void F2AutoCompleteViewControllerBase::runCommandForRow(const std::shared_ptr<F2AutoCompleteRow>& row, const std::optional<std::string>& typedText) {
    if (!row) return;
    auto context = userContext();
    if (auto command = F2AutoCompleteScreenActions::commandForRow(context.get(), *row, typedText)) runCommand(command);
    deactivateSearchBarAnimated(true);
}

void F2AutoCompleteViewControllerBase::autoCompleteRowDidSucceed(const std::shared_ptr<F2AutoCompleteRow>& row) {
    if (row && m_recentModel) m_recentModel->addRow(row);
}

void F2AutoCompleteViewControllerBase::stopQueryTimer() {
    if (m_queryTimer) m_queryTimer->invalidate();
    m_queryTimer.reset();
}

void F2AutoCompleteViewControllerBase::updateQueryTimer() {
    // The timer has fired and does not repeat, so it is only released, not invalidated.
    m_queryTimer.reset();
    if (m_model) m_model->requestAutoCompleteForText(sanitizedSearchText());
}

// Fits the table and the message label between the search bar and the keyboard. With a root 480
// high, a bar ending at 44 and a keyboard starting at 264, the height is 480 - 44 = 436, less 480
// - 264 = 216, which gives 220: the table ends where the keyboard begins. On hiding, the height
// stays 436.
void F2AutoCompleteViewControllerBase::resizeTableViewForKeyboard(const platform::Notification& notification,
                                                                  bool willShow) {
    auto root = view();
    Rect frame = root->bounds();
    const double top = m_searchBar ? m_searchBar->frame().maxY() : 0;
    frame.origin.y = top;
    frame.size.height -= top;
    if (willShow) {
        // The keyboard's rectangle is converted to the root's coordinates first, since its top is
        // compared with the root's height.
        const Rect keyboard = root->convertRectFrom(KXKeyboard::keyboardBoundsFromNotification(notification), nullptr);
        frame.size.height -= root->bounds().height() - keyboard.minY();
    }
    // The animation block captures these by shared_ptr rather than the screen, so it does not
    // depend on the screen's lifetime.
    auto table = m_tableView;
    auto label = m_noResultsLabel;
    platform::ui::View::animate(KXKeyboard::keyboardAnimationDurationFromNotification(notification), 0,
                                KXKeyboard::keyboardAnimationOptionsFromNotification(notification),
                                [table, label, frame] {
                                    if (table) table->setFrame(frame);
                                    if (label) label->setFrame(frame);
                                });
}

void F2AutoCompleteViewControllerBase::autoCompleteModelResponseReady(F2AutoCompleteModel& model) {
    // The text is read again now, as it may have changed since the request; if the field was
    // emptied meanwhile, the recent searches are shown.
    const std::string text = sanitizedSearchText();
    m_usingRecentModel = text.empty();
    if (m_tableView) m_tableView->reloadData();
    auto context = userContext();
    // The message appears only when there is text, the model has no sections and the text can't be
    // parsed as a command line. Text that parses can still be run with the search key, so "No
    // results" would mislead.
    if (text.empty() || model.numberOfSections() > 0 ||
        F2AutoCompleteScreenActions::commandLineCanBeParsed(context.get(), text)) {
        hideNoResultsFound();
    } else {
        showNoResultsFound();
    }
}

std::optional<bool> F2AutoCompleteViewControllerBase::autoCompleteCommandLineCanBeParsed(F2AutoCompleteModel& model,
                                                                                          const std::string& commandLine) {
    (void)model;
    auto context = userContext();
    return F2AutoCompleteScreenActions::commandLineCanBeParsed(context.get(), commandLine);
}

void F2AutoCompleteViewControllerBase::searchBarTextDidBeginEditing(F2SearchBar& searchBar) {
    searchBar.setShowCancelButton(true, true);
}

void F2AutoCompleteViewControllerBase::searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) {
    (void)searchBar;
    (void)text;
    // Each change restarts the wait: edits at 0, 0.3 and 0.6 s lead to one request, at 1.1 s.
    stopQueryTimer();
    // The screen owns the timer, so a strong capture here would make a cycle and keep both alive
    // while the timer is held.
    std::weak_ptr<F2AutoCompleteViewControllerBase> weak = sharedAs<F2AutoCompleteViewControllerBase>();
    m_queryTimer = platform::Timer::create(kQueryDelay, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->updateQueryTimer();
    });
    platform::RunLoop::main().add(m_queryTimer);
}

void F2AutoCompleteViewControllerBase::searchBarSearchButtonClicked(F2SearchBar& searchBar) {
    if (m_ignoreUserDidSearch) return;
    // The search runs now, so a pending query for the same text is no longer wanted.
    stopQueryTimer();
    const std::string text = sanitizedSearchText();
    // The search key on an empty field counts as a cancel.
    if (text.empty()) {
        searchBarCancelButtonClicked(searchBar);
    } else {
        userDidSearch(text);
    }
}

void F2AutoCompleteViewControllerBase::searchBarCancelButtonClicked(F2SearchBar& searchBar) {
    (void)searchBar;
    // Set before the deactivation, because the end of the button's animation reads it. Hiding the
    // button after a command has run leaves it false, so userDidCancelSearch is called for real
    // cancels only.
    m_informOfCancel = true;
    deactivateSearchBarAnimated(true);
    userWillCancelSearch();
}

void F2AutoCompleteViewControllerBase::searchBarCancelButtonAnimationDidFinish(F2SearchBar& searchBar, bool isShowing) {
    (void)searchBar;
    const bool inform = !isShowing && m_informOfCancel;
    // Cleared at the end of either animation, so one cancel is reported at most once.
    m_informOfCancel = false;
    if (inform) userDidCancelSearch();
}

void F2AutoCompleteViewControllerBase::keyboardWillShow(const platform::Notification& notification) {
    // Inside a popover the table keeps its frame; the same holds when the keyboard hides.
    if (f2PopoverController(*this)) return;
    resizeTableViewForKeyboard(notification, true);
}

void F2AutoCompleteViewControllerBase::keyboardWillHide(const platform::Notification& notification) {
    if (f2PopoverController(*this)) return;
    resizeTableViewForKeyboard(notification, false);
}

// The clear-history section comes right after the recent ones: with sections 0 and 1 in the model,
// it is index 2. With no recent searches it does not exist, so index 0 is not taken for it.
bool F2AutoCompleteViewControllerBase::isClearHistorySection(std::size_t section) const {
    return m_usingRecentModel && m_recentModel && m_recentModel->numberOfSections() > 0 &&
           section == m_recentModel->numberOfSections();
}

// Returns null for a row past the end of its section. The clear-history section has no row object,
// so cellForRow and didSelect deal with it before calling this.
std::shared_ptr<F2AutoCompleteRow> F2AutoCompleteViewControllerBase::rowAt(const IndexPath& indexPath) const {
    const auto section = static_cast<std::size_t>(indexPath.section());
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (m_usingRecentModel && m_recentModel) {
        if (row >= m_recentModel->numberOfRowsInSection(section)) return nullptr;
        return m_recentModel->rowAtPath(section, row);
    }
    if (!m_model || row >= m_model->numberOfRowsInSection(section)) return nullptr;
    return m_model->rowAtPath(section, row);
}

std::size_t F2AutoCompleteViewControllerBase::numberOfSections(TableView& tableView) {
    (void)tableView;
    if (m_usingRecentModel && m_recentModel) {
        const std::size_t sections = m_recentModel->numberOfSections();
        // One more for the clear-history section; this must agree with isClearHistorySection, or
        // the table would ask for a section that has no rows behind it.
        return sections > 0 ? sections + 1 : 0;
    }
    return m_model ? m_model->numberOfSections() : 0;
}

std::size_t F2AutoCompleteViewControllerBase::numberOfRows(TableView& tableView, std::size_t section) {
    (void)tableView;
    if (isClearHistorySection(section)) return 1;
    if (m_usingRecentModel && m_recentModel) return m_recentModel->numberOfRowsInSection(section);
    return m_model ? m_model->numberOfRowsInSection(section) : 0;
}

std::optional<std::string> F2AutoCompleteViewControllerBase::titleForHeader(TableView& tableView, std::size_t section) {
    (void)tableView;
    if (isClearHistorySection(section)) return std::string{};
    if (m_usingRecentModel && m_recentModel) return m_recentModel->titleForSection(section);
    if (!m_model || section >= m_model->numberOfSections()) return std::nullopt;
    return m_model->titleForSection(section);
}

std::shared_ptr<platform::ui::TableViewCell> F2AutoCompleteViewControllerBase::cellForRow(TableView& tableView,
                                                                                         const IndexPath& indexPath) {
    if (isClearHistorySection(static_cast<std::size_t>(indexPath.section()))) {
        // The history cell has its own reuse identifier: it has lost its two labels, so it must
        // not come back as a cell for a result row. A reused one needs no further setup.
        auto cell = tableView.dequeueReusableCell(kHistoryCellReuseIdentifier);
        if (!cell) {
            auto history = F2AutoCompleteTableViewCell::create(kHistoryCellReuseIdentifier);
            history->configureAsClearHistoryCell();
            cell = history;
        }
        return cell;
    }
    // The cast gives null both when no cell is waiting and when it is of another type; a new cell
    // is made in either case.
    auto cell = std::dynamic_pointer_cast<F2AutoCompleteTableViewCell>(
        tableView.dequeueReusableCell(F2AutoCompleteTableViewCell::kReuseIdentifier));
    if (!cell) cell = F2AutoCompleteTableViewCell::create(F2AutoCompleteTableViewCell::kReuseIdentifier);
    if (auto row = rowAt(indexPath)) cell->configureWithRow(*row);
    return cell;
}

void F2AutoCompleteViewControllerBase::didSelect(TableView& tableView, const IndexPath& indexPath) {
    if (isClearHistorySection(static_cast<std::size_t>(indexPath.section()))) {
        std::vector<std::size_t> sections;
        // The bound is inclusive so as to cover the clear-history section: one recent section
        // gives indexes 0 and 1. The list is built before the rows are removed, since the model's
        // count changes with them.
        for (std::size_t s = 0; s <= m_recentModel->numberOfSections(); ++s) sections.push_back(s);
        m_recentModel->removeAllRows();
        // By now numberOfSections answers 0, which matches deleting every section; the table needs
        // its data source and the deletion to agree.
        tableView.deleteSections(sections, platform::ui::TableViewRowAnimation::Top);
        return;
    }
    auto row = rowAt(indexPath);
    if (!row) return;
    // Running the command clears the field and switches the table to the recent searches, so the
    // same index path may then mean another row. The row fetched above is kept for the log.
    runCommandForRow(row);
    auto context = userContext();
    F2AutoCompleteScreenActions::logRowSelected(context.get(), *row);
}

void F2AutoCompleteViewControllerBase::loadView() {
    registerLayoutClasses();
    auto bundle = platform::Bundle::main().bundleNamed("R2Ezo.bundle");
    // Without the bundle there is no view to show, so loading fails here rather than later on a
    // missing outlet.
    if (!bundle) throw std::runtime_error("F2AutoCompleteViewControllerBase: no framework bundle");
    loadFromLayout(kLayoutName, *bundle);
}

void F2AutoCompleteViewControllerBase::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_searchBar = outletAs<F2SearchBar>("searchBar");
    m_tableView = outletAs<F2TableView>("tableView");
    m_noResultsLabel = outletAs<platform::ui::Label>("noResultsLabel");
    // All three outlets are required; past this check the rest of the setup uses them directly.
    if (!m_searchBar || !m_tableView || !m_noResultsLabel) {
        throw std::runtime_error("F2AutoCompleteViewControllerBase: the layout lacks an outlet");
    }
    m_searchBar->setDelegate(sharedAs<F2AutoCompleteViewControllerBase>());
    m_tableView->setDataSource(sharedAs<F2AutoCompleteViewControllerBase>());
    m_tableView->setDelegate(sharedAs<F2AutoCompleteViewControllerBase>());

    const auto background = UIColorF2Theme::F2tableViewCellBackgroundColor();
    view()->setBackgroundColor(background);
    m_tableView->setBackgroundColor(background);
    m_tableView->setRowHeight(onPad() ? kRowHeightPad : kRowHeightPhone);
    m_noResultsLabel->setTextColor(UIColorF2Theme::F2amber());
    m_searchBar->setReturnKeyType(platform::ui::ReturnKeyType::Go);
    m_noResultsLabel->setHidden(true);
}

// The reload picks up recent searches added while the screen was away. Each subscription here is
// paired with the one dropped in viewWillDisappear.
void F2AutoCompleteViewControllerBase::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    subscribeToNotifications();
    if (m_tableView) m_tableView->reloadData();
    // The message covers the same area as the table, and resizeTableViewForKeyboard keeps the two
    // frames equal.
    if (m_noResultsLabel && m_tableView) m_noResultsLabel->setFrame(m_tableView->frame());
}

void F2AutoCompleteViewControllerBase::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    // A query still waiting would otherwise be sent after the screen has gone.
    stopQueryTimer();
    unsubscribeFromNotifications();
}

// The outlets are null from here until the view loads again, which is why the other methods test
// them before use. The models are kept, so the recent searches survive the unload.
void F2AutoCompleteViewControllerBase::viewDidUnload() {
    if (m_searchBar) m_searchBar->setDelegate({});
    m_searchBar.reset();
    m_tableView.reset();
    m_noResultsLabel.reset();
}
