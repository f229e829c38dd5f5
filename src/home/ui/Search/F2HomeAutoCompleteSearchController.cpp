/*
 * Turns changes in a search bar into autocomplete requests and serves the answers as a results
 * table. A reported text change restarts a one-shot timer; when it fires, the bar's text goes to
 * the model, and the model's answer arrives in autoCompleteModelResponseReady, which reloads the
 * table. The table callbacks read straight from the model, so no second copy of the rows can fall
 * out of step. They use the model without a null check, so setUp must run before the controller is
 * handed out.
 */
#include "src/home/ui/Search/F2HomeAutoCompleteSearchController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/TableView.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/ui/F2AutoCompleteTableViewCell.h"
#include "src/home/ui/Search/F2HomeAutoCompleteSearchControllerDelegate.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayController.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<F2HomeAutoCompleteSearchController> F2HomeAutoCompleteSearchController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    // make calls setUp once a shared_ptr owns the object, because setUp uses shared_from_this,
    // which throws inside a constructor.
    return make<F2HomeAutoCompleteSearchController>(userContext);
}

F2HomeAutoCompleteSearchController::~F2HomeAutoCompleteSearchController() {
    if (m_queryTimer) m_queryTimer->invalidate();
}

void F2HomeAutoCompleteSearchController::setUp(const std::shared_ptr<F2UserContext>&) {
    m_autoCompleteModel = F2AutoCompleteModel::create();
    m_autoCompleteModel->setDelegate(std::static_pointer_cast<F2HomeAutoCompleteSearchController>(shared_from_this()));
}

void F2HomeAutoCompleteSearchController::restartQueryTimer() {
    // Changes at 0, 0.2 and 0.4 s cancel two timers and give one request, at 0.9 s.
    if (m_queryTimer) m_queryTimer->invalidate();
    // The timer holds the controller until it fires: a request typed just before the picker
    // closes still finds its controller, and then reads an empty text.
    auto self = std::static_pointer_cast<F2HomeAutoCompleteSearchController>(shared_from_this());
    m_queryTimer = platform::Timer::create(kQueryDelay, false, [self](platform::Timer&) {
        // The controller owns the timer and the timer's block owns the controller; dropping the
        // timer here ends that cycle.
        self->m_queryTimer.reset();
        self->requestAutoComplete();
    });
    platform::RunLoop::main().add(m_queryTimer);
}

void F2HomeAutoCompleteSearchController::requestAutoComplete() {
    const auto display = searchDisplayController();
    const auto bar = display ? display->searchBar() : nullptr;
    // The text is read when the timer fires, not when the key was pressed. A search display that
    // is already gone counts as empty text.
    const std::string text = bar ? bar->text() : std::string();
    if (!text.empty()) m_autoCompleteModel->requestAutoCompleteForText(text);
}

std::optional<bool> F2HomeAutoCompleteSearchController::shouldReloadTableForSearchString(F2SearchDisplayController&,
                                                                                        const std::string&) {
    restartQueryTimer();
    // False leaves the earlier results in the table until the model's answer reloads it.
    return false;
}

std::size_t F2HomeAutoCompleteSearchController::numberOfSections(TableView&) {
    return m_autoCompleteModel->numberOfSections();
}

std::size_t F2HomeAutoCompleteSearchController::numberOfRows(TableView&, std::size_t section) {
    return m_autoCompleteModel->numberOfRowsInSection(section);
}

std::optional<std::string> F2HomeAutoCompleteSearchController::titleForHeader(TableView&, std::size_t section) {
    // Sections count from 0, so with two sections an index of 2 gets no title.
    if (section >= m_autoCompleteModel->numberOfSections()) return std::nullopt;
    return m_autoCompleteModel->titleForSection(section);
}

std::shared_ptr<platform::ui::TableViewCell> F2HomeAutoCompleteSearchController::cellForRow(TableView& tableView,
                                                                                          const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2AutoCompleteTableViewCell>(tableView.dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = F2AutoCompleteTableViewCell::create(kCellIdentifier);
    if (const auto row = m_autoCompleteModel->rowAtPath(static_cast<std::size_t>(indexPath.section()),
                                                        static_cast<std::size_t>(indexPath.row()))) {
        cell->configureWithRow(*row);
    }
    return cell;
}

void F2HomeAutoCompleteSearchController::didSelect(TableView&, const IndexPath& indexPath) {
    selectRow(m_autoCompleteModel->rowAtPath(static_cast<std::size_t>(indexPath.section()),
                                             static_cast<std::size_t>(indexPath.row())));
}

// A null row tells the delegate nothing but still closes the search.
void F2HomeAutoCompleteSearchController::selectRow(const std::shared_ptr<F2AutoCompleteRow>& row) {
    if (const auto target = delegate(); target && row) target->autoCompleteSearchDidSelectAutoCompleteRow(*this, row);
    if (const auto display = searchDisplayController()) display->setActive(false);
}

void F2HomeAutoCompleteSearchController::autoCompleteModelResponseReady(F2AutoCompleteModel&) {
    if (const auto display = searchDisplayController()) display->reloadTableView();
}
