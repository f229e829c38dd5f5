/*
 * Builds a grouped table when the view loads and hands it to replaceTableView, the one place where
 * a table is wired to the screen, framed and added to the view. A subclass may call that method
 * again to swap in a table of its own. Widget requests go up through the weakly held delegate, and
 * a missing delegate counts as a refusal.
 */
#include "src/home/ui/Customize/F2HomeCustomizeViewControllerBase.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::IndexPath;
using platform::ui::TableView;

F2HomeCustomizeViewControllerBase::F2HomeCustomizeViewControllerBase(const std::shared_ptr<F2UserContext>& userContext,
                                                                     std::shared_ptr<F2WidgetConfiguration> configuration)
    : F2ViewController(userContext), m_widgetConfiguration(std::move(configuration)) {}

// The table is shared and may outlive the screen, so both of its links back are cleared here.
F2HomeCustomizeViewControllerBase::~F2HomeCustomizeViewControllerBase() {
    if (tableView_) {
        tableView_->setDelegate({});
        tableView_->setDataSource({});
    }
}

void F2HomeCustomizeViewControllerBase::viewDidLoad() {
    F2ViewController::viewDidLoad();
    setPreferredContentSize({380, 550});
    stackItem()->setHidesMasterViewWhenNotRoot(false);
    view()->setBackgroundColor(UIColorF2Theme::F2gray1());
    auto table = F2TableView::create(view()->bounds(), platform::ui::TableViewStyle::Grouped);
    // The inset belongs to this table alone: replaceTableView does not set one on a table it is
    // given later.
    table->setContentInset({kTableTopInset, 0, 0, 0});
    replaceTableView(std::move(table));
}

// Needs the screen to be owned by a shared_ptr already, because of shared_from_this, so it cannot
// run from a constructor. A null table removes the present one and leaves the screen without any.
void F2HomeCustomizeViewControllerBase::replaceTableView(std::shared_ptr<F2TableView> table) {
    if (tableView_) {
        tableView_->setDelegate({});
        tableView_->setDataSource({});
        tableView_->removeFromSuperview();
    }
    tableView_ = std::move(table);
    if (!tableView_) return;
    const auto self = std::static_pointer_cast<F2HomeCustomizeViewControllerBase>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    platform::ui::Rect frame = view()->bounds();
    // With a title view 44 high at the top of a 380 × 550 view, the table gets y = 44 and height
    // 506. On a second call the title view already has a superview and is not added again.
    if (titleView_) {
        // The table starts below the title view.
        if (!titleView_->superview()) view()->addSubview(titleView_);
        const double top = titleView_->frame().maxY();
        frame.origin.y = top;
        frame.size.height -= titleView_->frame().height();
    }
    tableView_->setFrame(frame);
    view()->addSubview(tableView_);
}

void F2HomeCustomizeViewControllerBase::customPushViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                                                 bool) {
    if (!controller) return;
    // With neither navigation controller present, nothing is pushed.
    if (auto navigation = navigationController()) {
        navigation->pushViewController(controller, true);
    } else if (auto f2Navigation = f2NavigationController(*this)) {
        f2Navigation->pushViewController(controller, true);
    }
}

bool F2HomeCustomizeViewControllerBase::isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) {
    // The locked pointer keeps the delegate alive for the length of the call.
    auto parent = delegate();
    return parent && parent->isWidgetOnScreen(data);
}

bool F2HomeCustomizeViewControllerBase::addWidget(const std::shared_ptr<F2WidgetController>& widget) {
    auto parent = delegate();
    return parent && parent->addWidget(widget);
}

bool F2HomeCustomizeViewControllerBase::removeWidget(const std::shared_ptr<F2WidgetController>& widget) {
    auto parent = delegate();
    return parent && parent->removeWidget(widget);
}

std::size_t F2HomeCustomizeViewControllerBase::numberOfRows(TableView&, std::size_t) { return 0; }

std::shared_ptr<platform::ui::TableViewCell> F2HomeCustomizeViewControllerBase::cellForRow(TableView&, const IndexPath&) {
    return platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, {});
}
