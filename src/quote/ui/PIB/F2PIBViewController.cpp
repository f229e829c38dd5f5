/*
 * Keeps a topic list screen in step with an observable model. A change to an observed value runs a
 * small update method that rereads the model and writes to a view, and viewDidLoad runs the same
 * methods once to fill the new views. Taps travel the other way: a row event reaches itemSelected,
 * which asks the model to change its selection, while the button and load errors go to the
 * delegate. The update methods cope with a missing model or view, and the callbacks hold the
 * controller weakly.
 */
#include "src/quote/ui/PIB/F2PIBViewController.h"

#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "src/quote/ui/PIB/F2PIBTableViewViewFactory.h"
#include "src/quote/ui/PIB/F2PIBTopicListItem.h"
#include "src/quote/ui/PIB/F2PIBTopicListModel.h"
#include "src/quote/ui/PIB/F2PIBViewModel.h"
#include "src/quote/ui/PIB/F2PibViewControllerDelegate.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/MVVM/F2NewTableView.h"
#include "src/uihelpers/MVVM/F2NewTableViewRowEvent.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserverEvent.h"

using platform::ui::Rect;

std::shared_ptr<F2PIBViewController> F2PIBViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2PIBViewController>(userContext);
}

// The factory exists from construction on, not from viewDidLoad, because updateTableSectionHeader
// writes counts to it without a null check and can run before the view is loaded.
F2PIBViewController::F2PIBViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), tableViewViewFactory_(std::make_shared<F2PIBTableViewViewFactory>()) {}

F2PIBViewController::~F2PIBViewController() = default;

// The model is stored before observing starts, since observeViewModel registers on viewModel_
// itself. A null model is accepted and leaves the screen without an observer.
void F2PIBViewController::setViewModel(std::shared_ptr<F2PIBViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
    observeViewModel();
}

// A null item just clears the old one. The action holds the controller weakly because the
// controller owns the item, and a strong capture would make the two keep each other alive. The
// enabled state is set at once from the current model, and without a model the button is disabled.
void F2PIBViewController::setGenerateReportButtonItem(std::shared_ptr<platform::ui::BarButtonItem> item) {
    generateReportButtonItem_ = std::move(item);
    if (!generateReportButtonItem_) return;
    std::weak_ptr<F2PIBViewController> weak = sharedAs<F2PIBViewController>();
    generateReportButtonItem_->setAction([weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->generateReportButtonItemPressed();
    });
    updateGenerateReportButton();
}

void F2PIBViewController::observeViewModel() {
    // The old observer goes first, so a null model leaves none behind and a new model starts with
    // an empty one.
    viewModelObserver_.reset();
    if (!viewModel_) return;
    viewModelObserver_ = std::make_unique<F2KVObserver>();
    std::weak_ptr<F2PIBViewController> weak = sharedAs<F2PIBViewController>();
    // This helper captures locals by reference and is called only within this method. The handler
    // inside it outlives the method, so it copies the weak pointer and the member pointer.
    const auto on = [&](const char* keyPath, void (F2PIBViewController::*update)()) {
        viewModelObserver_->observeKeyPath(keyPath, viewModel_, [weak, update](const F2KVObserverEvent&) {
            if (auto self = weak.lock()) ((*self).*update)();
        });
    };
    on("securityName", &F2PIBViewController::updateSecurityName);
    on("topicsListModel", &F2PIBViewController::updateTableViewModel);
    on("loadingTopics", &F2PIBViewController::updateSpinner);
    on("canGenerateReport", &F2PIBViewController::updateGenerateReportButton);
    // Both counts lead to the same method, which rereads both, so either notification brings the
    // header's two numbers up to date.
    on("numTopicsSelected", &F2PIBViewController::updateTableSectionHeader);
    on("numTopicsTotal", &F2PIBViewController::updateTableSectionHeader);
    // Errors go to the delegate instead of a view, so they need their own handler. The value is
    // optional: a notification that finds it empty ends here without a call.
    viewModelObserver_->observeKeyPath("error", viewModel_, [weak](const F2KVObserverEvent&) {
        auto self = weak.lock();
        if (!self || !self->viewModel_ || !self->viewModel_->error()) return;
        if (auto d = self->delegate()) d->onPibGetTopicsError(*self->viewModel_->error());
    });
}

void F2PIBViewController::updateSecurityName() {
    if (securityNameLabel_ && viewModel_) securityNameLabel_->setText(viewModel_->securityName());
}

// Without a model the table is given a null one, which drops the previous model's topics. Before
// viewDidLoad there is no table and the call does nothing; viewDidLoad repeats it.
void F2PIBViewController::updateTableViewModel() {
    if (!tableView_) return;
    tableView_->setModel(viewModel_ ? viewModel_->topicsListModel() : nullptr);
    tableView_->flashScrollIndicators();
}

void F2PIBViewController::updateSpinner() {
    if (!spinner_) return;
    if (viewModel_ && viewModel_->isLoadingTopics())
        spinner_->startAnimating();
    else
        spinner_->stopAnimating();
}

void F2PIBViewController::updateGenerateReportButton() {
    if (generateReportButtonItem_) generateReportButtonItem_->setEnabled(viewModel_ && viewModel_->canGenerateReport());
}

// With no model the factory keeps the counts it was last given.
void F2PIBViewController::updateTableSectionHeader() {
    if (!viewModel_) return;
    tableViewViewFactory_->setNumTopicsSelected(viewModel_->numTopicsSelected());
    tableViewViewFactory_->setNumTopicsTotal(viewModel_->numTopicsTotal());
}

// Rows that are not topics fail the cast and are ignored. The checked flag only picks the request;
// it is not changed here, so the model decides whether the selection really changes.
void F2PIBViewController::itemSelected(const std::shared_ptr<platform::Object>& item) {
    auto topic = std::dynamic_pointer_cast<F2PIBTopicListItem>(item);
    if (!topic || !viewModel_) return;
    if (topic->checked)
        viewModel_->deselectItem(topic);
    else
        viewModel_->selectItem(topic);
}

// Only the delegate hears of the press. The model's generateReport is not called from here.
void F2PIBViewController::generateReportButtonItemPressed() {
    if (auto d = delegate()) d->onPibGenerateReport();
}

void F2PIBViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    const auto bounds = root->bounds();
    // The layout is a fixed stack: the name spans 10 to 32, the subtitle 34 to 70, and the table
    // starts at 76. A view 320 wide gives labels of 290, with 15 on either side.
    // viewDidLayoutSubviews repeats these numbers, so change both together.
    securityNameLabel_ = platform::ui::Label::create(Rect{15, 10, bounds.size.width - 30, 22});
    securityNameLabel_->setFont(UIFontF2Theme::F2avenirHeavy(16).value_or(platform::ui::Font::boldSystemFont(16)));
    securityNameLabel_->setTextColor(platform::ui::Color::whiteColor());
    securityNameLabel_->setBackgroundColor(platform::ui::Color::clear());
    subtitleLabel_ = platform::ui::Label::create(Rect{15, 34, bounds.size.width - 30, 36});
    subtitleLabel_->setFont(UIFontF2Theme::F2kestrolanUnicodeI(14).value_or(platform::ui::Font::systemFont(14)));
    subtitleLabel_->setTextColor(UIColorF2Theme::F2gray2());
    subtitleLabel_->setBackgroundColor(platform::ui::Color::clear());
    subtitleLabel_->setNumberOfLines(2);
    subtitleLabel_->setText(platform::Bundle::main().localizedString(kSubtitleKey, kStrings));
    tableView_ = F2NewTableView::create(Rect{0, 76, bounds.size.width, bounds.size.height - 76});
    tableView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    // Without separators the rows' own etched hairlines are the only lines between them.
    tableView_->cellEtchedColor = UIColorF2Theme::F2tableViewDarkCellSeparatorColor();
    tableView_->setBackgroundColor(platform::ui::Color::clear());
    // Table and controller share one factory, which is how counts set in updateTableSectionHeader
    // reach the table's header.
    tableView_->setViewFactory(tableViewViewFactory_);
    spinner_ = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    spinner_->setFrame(Rect{bounds.size.width / 2 - 10, 120, 20, 20});
    // Hiding on stop lets updateSpinner start and stop the animation without touching visibility.
    spinner_->setHidesWhenStopped(true);
    // The casts give the braced list a single element type. The spinner is added last so that it
    // lies above the table.
    for (const auto& v : {std::static_pointer_cast<platform::ui::View>(securityNameLabel_), std::static_pointer_cast<platform::ui::View>(subtitleLabel_),
                          std::static_pointer_cast<platform::ui::View>(tableView_), std::static_pointer_cast<platform::ui::View>(spinner_)})
        root->addSubview(v);

    // A tap toggles the topic; the row redraws without animation.
    std::weak_ptr<F2PIBViewController> weak = sharedAs<F2PIBViewController>();
    tableView_->setOnRowSelected([weak](const F2NewTableViewRowSelectedEvent& event) {
        auto self = weak.lock();
        if (!self) return;
        // The None setting spans only the itemSelected call, so it covers row updates made during
        // that call. Updates that arrive later animate as Automatic again.
        self->tableView_->setRowAnimationForUpdates(platform::ui::TableViewRowAnimation::None);
        self->itemSelected(event.item);
        self->tableView_->setRowAnimationForUpdates(platform::ui::TableViewRowAnimation::Automatic);
    });
    // Catches up with a model or button set before the views existed, when the updates found
    // nothing to write to.
    updateSecurityName();
    updateGenerateReportButton();
    updateTableViewModel();
    updateSpinner();
    updateTableSectionHeader();
}

void F2PIBViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (tableView_)
        if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, animated);
}

void F2PIBViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (tableView_) tableView_->flashScrollIndicators();
}

// The four views are created together in viewDidLoad, so testing the table alone covers the other
// three.
void F2PIBViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    if (!tableView_) return;
    const auto bounds = view()->bounds();
    securityNameLabel_->setFrame(Rect{15, 10, bounds.size.width - 30, 22});
    subtitleLabel_->setFrame(Rect{15, 34, bounds.size.width - 30, 36});
    tableView_->setFrame(Rect{0, 76, bounds.size.width, bounds.size.height - 76});
    spinner_->setFrame(Rect{bounds.size.width / 2 - 10, 120, 20, 20});
}
