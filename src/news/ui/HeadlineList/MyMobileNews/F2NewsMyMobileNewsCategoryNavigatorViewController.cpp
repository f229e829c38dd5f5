/*
 * Lists one level of a topic tree and pushes the next screen for the tapped row. A topic with
 * children pushes another instance of this same class holding those children, so the depth of the
 * tree becomes the depth of the navigation stack; a leaf pushes the section selector for its page.
 * User context and provider are handed on unchanged from level to level. The row number is used
 * directly as the index into m_topCategories, which is filled in the constructor and not changed
 * afterwards in this code.
 */
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsCategoryNavigatorViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsCategorySectionSelectorViewController.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

using namespace platform::ui;

namespace {
bool navigatorOnPhone() { return platform::Device::current().idiom() != platform::Device::Idiom::Pad; }
}  // namespace

std::shared_ptr<F2NewsMyMobileNewsCategoryNavigatorViewController> F2NewsMyMobileNewsCategoryNavigatorViewController::
    controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
                              std::vector<F2NewsTopCategory> topCategories) {
    return std::make_shared<F2NewsMyMobileNewsCategoryNavigatorViewController>(userContext, std::move(provider), std::move(topCategories));
}

F2NewsMyMobileNewsCategoryNavigatorViewController::F2NewsMyMobileNewsCategoryNavigatorViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::vector<F2NewsTopCategory> topCategories)
    : F2ViewController(userContext), m_provider(std::move(provider)) {
    // Spacers are never asked for; one arriving anyway is no row.
    for (auto& category : topCategories)
        if (!category.isSeparator) m_topCategories.push_back(std::move(category));
    // A default for the top level. didSelect replaces it with the topic's own title on deeper
    // levels.
    setTitle("Topics");
}

F2NewsMyMobileNewsCategoryNavigatorViewController::~F2NewsMyMobileNewsCategoryNavigatorViewController() {
    // The table exists only once loadView has run, so a controller that was never shown has
    // nothing to detach.
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>());
    }
}

void F2NewsMyMobileNewsCategoryNavigatorViewController::loadView() {
    F2ViewController::loadView();
    auto root = view();
    m_tableView = F2TableView::create(root->bounds(), TableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // The table is connected here and not in the constructor, because a shared pointer to this
    // object can be had only after construction has finished.
    m_tableView->setDelegate(sharedAs<F2NewsMyMobileNewsCategoryNavigatorViewController>());
    m_tableView->setDataSource(sharedAs<F2NewsMyMobileNewsCategoryNavigatorViewController>());
    root->addSubview(m_tableView);
    if (navigatorOnPhone()) {
        // The button hangs on this controller's own navigation item, so a strong capture would
        // form a cycle and the controller would never be freed.
        std::weak_ptr<F2NewsMyMobileNewsCategoryNavigatorViewController> weak =
            sharedAs<F2NewsMyMobileNewsCategoryNavigatorViewController>();
        navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->doneButtonPressed();
        }));
    }
}

void F2NewsMyMobileNewsCategoryNavigatorViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (!m_tableView) return;
    // After a pushed level is popped, the row that led to it is still selected; it is faded out as
    // this screen comes back.
    if (auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, true);
}

void F2NewsMyMobileNewsCategoryNavigatorViewController::dismiss() {
    // On a phone the screen is dismissed as a view controller. On a pad the popover now visible is
    // closed, and nothing happens when there is none.
    if (navigatorOnPhone()) {
        dismissViewController(true);
    } else if (auto popover = F2PopoverController::visiblePopover()) {
        popover->dismissPopoverAnimated(true);
    }
}

std::shared_ptr<TableViewCell> F2NewsMyMobileNewsCategoryNavigatorViewController::cellForRow(TableView& tableView,
                                                                                              const IndexPath& indexPath) {
    static constexpr const char* kIdentifier = "F2NewsMyMobileNewsAddViewControllerCell";
    // A reused cell of another class casts to null and is replaced by a new one, just as when the
    // queue is empty.
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell(kIdentifier));
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, kIdentifier);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(indexPath.row() < m_topCategories.size() ? m_topCategories[indexPath.row()].title.value_or("")
                                                                         : std::string());
    return cell;
}

void F2NewsMyMobileNewsCategoryNavigatorViewController::didSelect(TableView&, const IndexPath& indexPath) {
    if (indexPath.row() >= m_topCategories.size()) return;
    const auto& category = m_topCategories[indexPath.row()];
    auto navigation = navigationController();
    if (!navigation) return;
    const std::string title = category.title.value_or("");
    // Absent and empty child lists both make the topic a leaf, so an empty next level is not
    // opened.
    if (category.childCategories && !category.childCategories->empty()) {
        // The children are copied into the new controller, so it does not depend on this screen's
        // list.
        auto next = controllerWithUserContext(userContext(), m_provider, *category.childCategories);
        next->setTitle(title);
        navigation->pushViewController(next, true);
        return;
    }
    // The page id is the fixed prefix plus the symbol: a symbol of TECH gives
    // PAGE::CATEGORY::TECH.
    auto selector = F2NewsMyMobileNewsCategorySectionSelectorViewController::controllerWithUserContext(
        userContext(), "PAGE::CATEGORY::" + category.symbol.value_or(""), false, m_provider);
    selector->setTitle(title);
    // Must be set before the push, since the selector reads the flag in its loadView to decide
    // whether to add the button.
    selector->showDoneButton = navigatorOnPhone();
    navigation->pushViewController(selector, true);
}
