/*
 * Hosts the executives' table on phone and pad and opens the chosen person's card. viewDidLoad
 * builds the table and leaves cells and taps to an F2MGMTTableViewController, while the section
 * and row counts are read here from the same view model's list. On each appearance the screen
 * makes itself the view model's delegate and asks for a refresh. The card is opened in
 * onExecutiveSelected, the delegate call: the phone performs a command's segue, the pad puts the
 * card in its app stack's detail pane.
 */
#include "src/company/ui/MGMT/F2MGMTViewController.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "src/company/ui/MGMT/F2MGMTApp.h"
#include "src/company/ui/MGMT/F2MGMTListWidget.h"
#include "src/company/ui/MGMT/F2MGMTTableViewController.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"

using namespace platform::ui;

std::shared_ptr<F2MGMTViewController> F2MGMTViewController::create(std::shared_ptr<F2MGMTController> viewModel,
                                                                   const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2MGMTViewController>(std::move(viewModel), userContext);
}

F2MGMTViewController::F2MGMTViewController(std::shared_ptr<F2MGMTController> viewModel, const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), viewModel_(std::move(viewModel)) {
    setTitle(kTitle);
}

F2MGMTViewController::~F2MGMTViewController() = default;

// The unsigned type matters: 3000000001 does not fit a signed 32-bit integer and would be printed
// as -1294967295.
std::string F2MGMTViewController::commandTextForPeopleId(std::uint32_t peopleId) { return "KXDP " + std::to_string(peopleId); }

void F2MGMTViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto self = std::static_pointer_cast<F2MGMTViewController>(shared_from_this());
    tableView_ = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    // A virtual call, so the pad subclass gets 80 points, the preferred height of its cell, and
    // the phone 60.
    tableView_->setRowHeight(rowHeight());
    view()->addSubview(tableView_);
    // Offset 0 makes table sections and list sections the same on this screen. cellForRow depends
    // on this object existing.
    tableViewController_ = F2MGMTTableViewController::create(viewModel_, tableView_, 0);
}

void F2MGMTViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Restores the title that onExecutiveSelected blanks when a card is opened.
    setTitle(kTitle);
    // The custom back button needs both a title and a segue; with either one unset the navigation
    // item is left as it is.
    if (!backButtonTitle_.empty() && backButtonSegue_) {
        // The button is held by this screen's own navigation item, so a strong capture would form
        // a cycle.
        std::weak_ptr<F2MGMTViewController> weak = std::static_pointer_cast<F2MGMTViewController>(shared_from_this());
        navigationItem()->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle(backButtonTitle_, [weak](BarButtonItem&) {
            if (auto self = weak.lock())
                F2ViewControllerSegue::performSegue(std::static_pointer_cast<ViewController>(self->shared_from_this()), self->backButtonSegue_, true);
        }));
    }
    // Clears the highlight left by the tap that opened a card, so the list comes back with no row
    // selected.
    if (tableView_)
        if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, false);
    if (viewModel_) {
        // The delegate is set before refresh, so that anything refresh reports reaches this
        // screen. The cast first goes down to this class because the delegate interface is a
        // separate base, unrelated to the type shared_from_this returns.
        viewModel_->setDelegate(std::static_pointer_cast<F2MGMTControllerDelegate>(std::static_pointer_cast<F2MGMTViewController>(shared_from_this())));
        viewModel_->refresh(false);
    }
}

// Turns the person's id into command text, the text into a command and the command into a segue.
// It returns true only once a segue has been performed; a missing command system, command or segue
// gives false.
bool F2MGMTViewController::openContactFor(const std::shared_ptr<ViewController>& source, const F2UserContext& context,
                                          const F2MGMTExecutiveWithPhoto& executive) {
    if (!context.commandSystem()) return false;
    auto command = context.commandSystem()->commandWithString(commandTextForPeopleId(executive.executive().personId()));
    // Without the people function the command has no segue and nothing opens.
    auto segue = command ? context.commandSystem()->segueForCommandLandingMode(command, 1) : nullptr;
    if (!segue) return false;
    F2ViewControllerSegue::performSegue(source, segue, true);
    return true;
}

void F2MGMTViewController::onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& executive) {
    const auto context = userContext();
    // Checked before the title is blanked, so a call that can open nothing leaves the title alone.
    if (!executive || !context) return;
    setTitle("");
    openContactFor(std::static_pointer_cast<ViewController>(shared_from_this()), *context, *executive);
}

std::size_t F2MGMTViewController::numberOfSections(TableView&) {
    // Zero sections until the view model has a list, so the table stays empty instead of asking
    // for rows.
    return viewModel_ && viewModel_->executivesListModel() ? viewModel_->executivesListModel()->numberOfSections() : 0;
}

std::size_t F2MGMTViewController::numberOfRows(TableView&, std::size_t section) {
    return viewModel_ && viewModel_->executivesListModel() ? viewModel_->executivesListModel()->numberOfItemsInSection(section) : 0;
}

std::shared_ptr<TableViewCell> F2MGMTViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    return tableViewController_->cellForRow(tableView, indexPath);
}

void F2MGMTViewController::didSelect(TableView&, const IndexPath& indexPath) {
    // Passes on only a position; the card itself is opened in onExecutiveSelected.
    if (tableViewController_) tableViewController_->didSelectRow(indexPath);
}

std::shared_ptr<F2MGMTViewControllerPad> F2MGMTViewControllerPad::create(std::shared_ptr<F2MGMTController> viewModel,
                                                                         const std::shared_ptr<F2UserContext>& userContext) {
    // The view model is copied here, not moved, because its company ids are read below for the
    // widget data.
    const auto screen = std::make_shared<F2MGMTViewControllerPad>(viewModel, userContext);
    if (const auto item = screen->stackItem()) {
        if (viewModel) item->setWidgetData(F2MGMTListWidget::widgetDataWithCompany(viewModel->kxid(), viewModel->parseKey()));
        item->setAlwaysHidesAddWidgetButton(true);
    }
    return screen;
}

void F2MGMTViewControllerPad::viewDidLoad() {
    // The base call comes first because it creates the table that is adjusted next.
    F2MGMTViewController::viewDidLoad();
    if (const auto& table = tableView()) table->setIndependantHighlightColorEnabled(true);
}

void F2MGMTViewControllerPad::viewDidAppear(bool animated) {
    F2MGMTViewController::viewDidAppear(animated);
    const auto& list = viewModel() ? viewModel()->executivesListModel() : nullptr;
    // Runs on every appearance, so coming back to the list selects the first executive again.
    // Without a list it passes null, which is logged and ignored.
    onExecutiveSelected(list ? list->executiveAt(0) : nullptr);
}

// Replaces the phone's behaviour entirely: no command is run and the title stays.
void F2MGMTViewControllerPad::onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& executive) {
    if (!executive) {
        KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "onExecutiveSelected called with nil");
        return;
    }
    // Copies the person record, so the queued work does not depend on the executive object still
    // being there.
    const auto person = executive->executive().mangementRecord.personRecord;
    const std::weak_ptr<F2MGMTViewControllerPad> weak = std::static_pointer_cast<F2MGMTViewControllerPad>(shared_from_this());
    // Puts the card up in a later main-queue turn, after the current appearance or selection call;
    // the weak pointer drops the work if the list has gone by then.
    platform::dispatch::Queue::main()->async([weak, person] {
        const auto self = weak.lock();
        if (!self) return;
        const auto card = F2MGMTBIOSegue::contactInfoViewControllerWithPeopleId(person.personId, person.name, self->userContext());
        const auto stack = F2ViewControllerAppStack::appStack(std::static_pointer_cast<ViewController>(self->shared_from_this()));
        if (!card || !stack) return;
        // The list's own stack item carries widget data, so the card's is cleared to keep the two
        // distinct.
        if (const auto f2 = std::dynamic_pointer_cast<F2ViewController>(card); f2 && f2->stackItem()) f2->stackItem()->setWidgetData(nullptr);
        stack->setOrPushDetailViewController(card, true);
    });
}
