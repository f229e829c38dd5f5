/*
 * Lets the user pick which extension calls are forwarded from, or enter a tie-extension. The first
 * section shows the options of the list passed in, and a second one appears when that list has a
 * prototype for custom extensions. A tap writes the choice straight into the shared list, so its
 * other holders see it without a callback. Entering an extension happens in a modal form, which
 * reports back through didSetExtension.
 */
#include "src/people/ui/ViewControllers/Ring/F2RingCallFromViewController.h"

#include "platform/ui/Label.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/people/Model/Ring/F2RingOptionList.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::IndexPath;

F2RingCallFromViewController::F2RingCallFromViewController(std::shared_ptr<F2RingOptionList> fromList,
                                                           const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_fromList(std::move(fromList)) {}

// The table is shared and may outlive the screen, so its back references are cleared here.
F2RingCallFromViewController::~F2RingCallFromViewController() {
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>());
    }
}

void F2RingCallFromViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    m_tableView = F2TableView::create(root->bounds(), platform::ui::TableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setContentInset({15, 0, 0, 0});
    auto self = sharedAs<F2RingCallFromViewController>();
    m_tableView->setDelegate(std::static_pointer_cast<F2TableViewDelegate>(self));
    m_tableView->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    root->addSubview(m_tableView);
}

// Reloads on each appearance, because the list is shared and its selection may have changed
// elsewhere in the meantime.
void F2RingCallFromViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_tableView) m_tableView->reloadData();
}

// The second section depends on the prototype, from which didSetExtension builds the new option.
// Without one there would be nothing to copy the type and call mode from.
std::size_t F2RingCallFromViewController::numberOfSections(platform::ui::TableView&) {
    return m_fromList && m_fromList->customExtensionPrototype() ? 2 : 1;
}

// Section 1 is the single row that opens the entry form. A null list gives section 0 no rows, and
// cellForRow relies on that when it uses m_fromList unchecked.
std::size_t F2RingCallFromViewController::numberOfRows(platform::ui::TableView&, std::size_t section) {
    if (section == 1) return 1;
    return m_fromList ? m_fromList->count() : 0;
}

std::optional<double> F2RingCallFromViewController::heightForRow(platform::ui::TableView&, const IndexPath&) { return 40.0; }

// The two kinds of row have separate reuse identifiers because they are created with different
// cell styles, and a recycled cell keeps its style.
std::shared_ptr<platform::ui::TableViewCell> F2RingCallFromViewController::cellForRow(platform::ui::TableView& tableView,
                                                                                      const IndexPath& indexPath) {
    if (indexPath.section() == 1) {
        auto use = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell("UseExtensionCell"));
        if (!use) use = F2TableViewCell::create(platform::ui::TableViewCellStyle::Default, "UseExtensionCell");
        use->textLabel()->setText("Use custom tie-extension");
        use->textLabel()->setTextColor(UIColorF2Theme::F2white());
        if (const auto font = UIFontF2Theme::F2avenirBlack(13)) use->textLabel()->setFont(*font);
        use->setBackgroundColor(platform::ui::Color::clear());
        use->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
        return use;
    }
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell("OptionCell"));
    if (!cell) cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1, "OptionCell");
    const auto& option = m_fromList->objectAtIndex(indexPath.row());
    cell->textLabel()->setText(option->type());
    cell->detailTextLabel()->setText(option->displayNumber());
    cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
    if (const auto font = UIFontF2Theme::F2avenirBlack(13)) cell->textLabel()->setFont(*font);
    cell->setBackgroundColor(platform::ui::Color::clear());
    // Compares the pointers, not the numbers: two options with equal text are still different
    // choices, and just the selected object gets the checkmark.
    const bool chosen = option == m_fromList->selection();
    cell->setAccessoryType(chosen ? platform::ui::TableViewCellAccessoryType::Checkmark : platform::ui::TableViewCellAccessoryType::None);
    // The chosen row can't be tapped again. Both this and the accessory are set for either case,
    // since a recycled cell may come from a row in the opposite state.
    cell->setUserInteractionEnabled(!chosen);
    return cell;
}

void F2RingCallFromViewController::didSelect(platform::ui::TableView& tableView, const IndexPath& indexPath) {
    if (!m_fromList) return;
    if (indexPath.section() == 1) {
        // The form gets a weak reference to this screen as its delegate, so it doesn't keep the
        // screen alive. It is wrapped in a navigation controller of its own because it is
        // presented modally and not pushed.
        auto entry = F2RingSetExtensionViewController::initWithUserContext(
            userContext(), std::weak_ptr<F2RingSetExtensionDelegate>(sharedAs<F2RingCallFromViewController>()));
        auto navigation = F2NavigationController::create(entry);
        navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
        presentViewController(navigation, true);
        return;
    }
    if (indexPath.row() >= m_fromList->count()) return;
    // Changes the shared list itself; the reload then moves the checkmark and makes the previous
    // choice tappable again.
    m_fromList->setSelection(m_fromList->objectAtIndex(indexPath.row()));
    tableView.reloadData();
}

// Builds an option from the entered number and the prototype's type, selected flag and call mode,
// and leaves the prototype unchanged for the next entry. Entering "1234" therefore gives an option
// with that number and the prototype's type. If the list is null, or its prototype is missing or
// of another class, nothing is added.
void F2RingCallFromViewController::didSetExtension(const std::string& tieExtension) {
    const auto prototype = std::dynamic_pointer_cast<F2RingCallableOption>(m_fromList ? m_fromList->customExtensionPrototype() : nullptr);
    if (prototype) {
        auto option = std::make_shared<F2RingCallableOption>(prototype->type(), tieExtension, prototype->selected(), prototype->callMode());
        // The option joins the list before it is selected, so the selection refers to something
        // the list has already been given.
        m_fromList->addCustomExtension(option);
        m_fromList->setSelection(option);
        if (m_tableView) m_tableView->reloadData();
    }
    // Runs whether or not an option was added, so the form closes in either case.
    if (presentedViewController()) dismissViewController(true);
}
