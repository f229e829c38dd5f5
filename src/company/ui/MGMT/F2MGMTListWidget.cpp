/*
 * Shows one company's executives in a widget table, using a controller that is either passed to
 * create or built from the widget data. Observers carry the controller's list, error and loading
 * state into the table, the error panel and the header, while refreshes run the other way, from
 * the widget into the controller. Cells and row taps go through a table controller that shares the
 * same controller, and a chosen executive arrives in onExecutiveSelected through the delegate.
 * Instances have to come from create, as the constructor sets up neither the delegate nor the
 * observers.
 */
#include "src/company/ui/MGMT/F2MGMTListWidget.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "src/company/ui/MGMT/F2MGMTApp.h"
#include "src/company/ui/MGMT/F2MGMTTableViewCell.h"
#include "src/company/ui/MGMT/F2MGMTTableViewControllerWidget.h"
#include "src/company/ui/MGMT/F2MGMTWidgetView.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Widgets/F2ModalTextTableWidgetView.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

// The two properties go in together or not at all: an id with an empty parse key gives an empty
// dictionary. Such data still passes isMyWidgetData, which does not look at the properties.
std::shared_ptr<F2WidgetData> F2MGMTListWidget::widgetDataWithCompany(const std::string& kxid, const std::string& parseKey) {
    platform::Value properties = platform::Value::dictionary();
    if (!kxid.empty() && !parseKey.empty()) {
        properties[kKxidProperty] = kxid;
        properties[kParseKeyProperty] = parseKey;
    }
    return F2WidgetData::dataWithApp(std::string(kF2AppNameMGMT), std::string(kWidgetKey), kWidgetVersion, properties);
}

// The version must match exactly, so raising kWidgetVersion to 2 makes data written with version 1
// unrecognised. Null data gives false.
bool F2MGMTListWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return data && data->app() == kF2AppNameMGMT && data->key() == kWidgetKey && data->version() == kWidgetVersion;
}

std::shared_ptr<F2MGMTListWidget> F2MGMTListWidget::create(const std::shared_ptr<F2WidgetData>& data,
                                                           const std::shared_ptr<F2UserContext>& userContext,
                                                           std::shared_ptr<F2MGMTController> controller) {
    // The steps below need a finished shared pointer: observeViewModel calls shared_from_this,
    // which does not work inside the constructor.
    auto widget = std::make_shared<F2MGMTListWidget>(data, userContext, std::move(controller));
    widget->controller_->setDelegate(std::static_pointer_cast<F2MGMTControllerDelegate>(widget));
    // There is no table to hand over yet, takeTableAndDelegate does that later. The section offset
    // is 0, so the widget's index paths go to the table controller unchanged.
    widget->tableViewController_ = F2MGMTTableViewControllerWidget::create(widget->controller_, nullptr, 0);
    widget->observeViewModel();
    return widget;
}

F2MGMTListWidget::F2MGMTListWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                                   std::shared_ptr<F2MGMTController> controller)
    : F2TableWidgetController(data, userContext), controller_(std::move(controller)) {
    setTitle(kTitle);
    // One cell tall, the same value heightForRow gives for layout 0.
    setPreferredHeight(F2MGMTTableViewCellWidget::kPreferredCellHeight);
    setReuseIdentifier("F2MGMTListWidget");
    // A controller that was passed in wins, and the company in the data is then not read at all.
    if (!controller_) {
        std::string kxid, parseKey;
        // The base class got a copy of the pointer, not a moved one, so data is still valid here.
        // Without data or properties the controller is built from two empty strings.
        if (data && data->properties()) {
            kxid = (*data->properties())[kKxidProperty].stringValue();
            parseKey = (*data->properties())[kParseKeyProperty].stringValue();
        }
        controller_ = F2MGMTApp::controllerWithCompany(kxid, parseKey, userContext);
    }
}

F2MGMTListWidget::~F2MGMTListWidget() = default;

// Null before the view exists or when it is of another type, so callers have to test the result.
std::shared_ptr<F2ModalTextTableWidgetView> F2MGMTListWidget::modalTextView() const {
    return std::dynamic_pointer_cast<F2ModalTextTableWidgetView>(widgetView());
}

std::shared_ptr<F2WidgetView> F2MGMTListWidget::createWidgetView() {
    auto view = F2MGMTWidgetView::create(reuseIdentifier());
    if (auto table = view->tableView()) {
        table->setBackgroundColor(UIColorF2Theme::F2gray1());
        table->cellBackgroundColor = UIColorF2Theme::F2gray1();
        table->cellEtchedColor = UIColorF2Theme::F2gray1();
        table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLineEtched);
    }
    return view;
}

void F2MGMTListWidget::widgetViewWasAdded() {
    F2TableWidgetController::widgetViewWasAdded();
    takeTableAndDelegate();
    // An outcome that came before the view did shows now.
    if (controller_->error()) updateErrorPanel();
}

void F2MGMTListWidget::viewWillAppear(bool animated) {
    F2TableWidgetController::viewWillAppear(animated);
    takeTableAndDelegate();
}

// The management screen that "see more" opens over this same controller takes its taps while it
// is shown; back on the quote, the panel's rows must open their cards here again.
void F2MGMTListWidget::takeTableAndDelegate() {
    if (tableViewController_) tableViewController_->setTableView(tableView());
    // Two casts, because shared_from_this gives a base pointer: first down to this class, then up
    // to the delegate interface, its other base.
    controller_->setDelegate(std::static_pointer_cast<F2MGMTControllerDelegate>(std::static_pointer_cast<F2MGMTListWidget>(shared_from_this())));
}

// The widget owns both the controller and the observations, so the blocks hold it weakly. A strong
// capture would keep the widget alive through its own members.
void F2MGMTListWidget::observeViewModel() {
    std::weak_ptr<F2MGMTListWidget> weak = std::static_pointer_cast<F2MGMTListWidget>(shared_from_this());
    auto& observable = controller_->keyValueObservable();
    platform::Value list = controller_->valueForKeyPath("executivesListModel");
    listObservation_ = observable.observe(
        "executivesListModel",
        [weak](const platform::KeyValueChange&) {
            auto self = weak.lock();
            // A change to a null list asks for no reload.
            if (!self || !self->controller_->executivesListModel()) return;
            // The reload runs in a later turn of the main queue, when the widget may be gone or
            // have another table, so both are looked up again. The row counts then come from the
            // controller's list at that moment, not from the change that was reported.
            platform::dispatch::Queue::main()->async([weak] {
                if (auto me = weak.lock())
                    if (auto table = me->tableView()) table->reloadData();
            });
        },
        &list);
    platform::Value error = controller_->valueForKeyPath("error");
    errorObservation_ = observable.observe(
        "error",
        [weak](const platform::KeyValueChange&) {
            if (auto self = weak.lock()) self->updateErrorPanel();
        },
        &error);
    platform::Value loading = controller_->valueForKeyPath("isLoading");
    loadingObservation_ = observable.observe(
        "isLoading",
        [weak](const platform::KeyValueChange& change) {
            if (auto self = weak.lock())
                if (const auto& bar = self->header()) bar->showProgressIndicator(change.newValue.boolValue(), true);
        },
        &loading);
}

// The error text shows only when there are no rows to cover. With five executives loaded, a
// failing refresh leaves them visible and clears the panel; with none, the error's description
// appears. Without a view nothing happens, and widgetViewWasAdded calls this again for an error
// that is already set.
void F2MGMTListWidget::updateErrorPanel() {
    auto view = modalTextView();
    if (!view) return;
    const auto& model = controller_->executivesListModel();
    const bool empty = !model || model->executives().empty();
    if (controller_->error() && empty) view->showModalText(controller_->error()->localizedDescription());
    else view->clearModalText();
}

void F2MGMTListWidget::widgetDidAppear() {
    F2TableWidgetController::widgetDidAppear();
    refresh(false);
}

void F2MGMTListWidget::transportRunningStateDidStart() { refresh(false); }

void F2MGMTListWidget::refreshWidget(bool force) {
    F2TableWidgetController::refreshWidget(force);
    controller_->refresh(force);
}

// Does nothing until there is at least one executive. The screen gets this very controller and so
// shares its list, and a back segue that was not set goes along as null.
void F2MGMTListWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    const auto& model = controller_->executivesListModel();
    if (!model || model->executives().empty()) return;
    F2ViewControllerSegue::performSegue(std::static_pointer_cast<ViewController>(shared_from_this()),
                                        F2MGMTSegue::segueMasterViewForController(controller_, controller_->parseKey(), backButtonSegue_), true);
}

void F2MGMTListWidget::onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& executive) {
    if (!executive) return;
    std::weak_ptr<F2MGMTListWidget> weak = std::static_pointer_cast<F2MGMTListWidget>(shared_from_this());
    // A copy of the record, so the deferred block does not depend on the executive object still
    // being alive.
    const auto person = executive->executive().mangementRecord.personRecord;
    platform::dispatch::Queue::main()->async([weak, person] {
        auto self = weak.lock();
        if (!self) return;
        auto card = F2MGMTBIOSegue::contactInfoViewControllerWithPeopleId(person.personId, person.name, self->userContext());
        if (!card) return;
        // The card holds the button through its navigation item, so a strong capture in the
        // button's block would keep the card alive in a cycle.
        std::weak_ptr<ViewController> weakCard = card;
        card->navigationItem()->setLeftBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Done", [weakCard](BarButtonItem&) {
            if (auto shown = weakCard.lock())
                if (auto stack = F2ViewControllerAppStack::appStack(shown)) stack->dismissModalViewController();
        }));
        // With no app stack around the widget the card is dropped unshown.
        if (auto stack = F2ViewControllerAppStack::appStack(std::static_pointer_cast<ViewController>(self->shared_from_this())))
            stack->presentModalViewController(card, 1);
    });
}

// Before a list exists the table has no sections, and the row count below follows the same rule.
std::size_t F2MGMTListWidget::numberOfSections(TableView&) {
    return controller_->executivesListModel() ? controller_->executivesListModel()->numberOfSections() : 0;
}

std::size_t F2MGMTListWidget::numberOfRows(TableView&, std::size_t section) {
    return controller_->executivesListModel() ? controller_->executivesListModel()->numberOfItemsInSection(section) : 0;
}

std::shared_ptr<TableViewCell> F2MGMTListWidget::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    // No null test is needed, since create sets the table controller before it returns the widget.
    return tableViewController_->cellForRow(tableView, indexPath);
}

// A list row holds a whole cell; the strip's columns are the table widget's own width.
std::optional<double> F2MGMTListWidget::heightForRow(TableView& tableView, const IndexPath& indexPath) {
    if (widgetLayout() == 0) return F2MGMTTableViewCellWidget::kPreferredCellHeight;
    return F2TableWidgetController::heightForRow(tableView, indexPath);
}

void F2MGMTListWidget::didSelect(TableView& tableView, const IndexPath& indexPath) {
    // Uses the path before the row is deselected. The card itself comes later, as
    // onExecutiveSelected puts its work on the main queue.
    tableViewController_->didSelectRow(indexPath);
    tableView.deselectRow(indexPath, true);
}
