/*
 * Runs one analyst's coverage grid with a head above it, a period chooser and a link to the
 * history screen. A tap on the period control, a bar button on the pad or the head's button on the
 * phone, arrives in selectPeriod, which shows the period and inactive options in a popover.
 * reloadWithOptions stores the choice and refreshes, and updateLabelsWithOptions writes the
 * period's name on whichever control exists. Only the phone path keeps its popover in
 * m_periodPopover, so rotation, dismissal and reload each have to release it.
 */
#include "src/analysts/ui/Coverage/F2AnrCoverageViewController.h"

#include <cctype>
#include <climits>

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/Coverage/F2ANRAnalystDetailViewController.h"
#include "src/analysts/ui/Coverage/F2ANRCoverageMarketViewData.h"
#include "src/analysts/ui/History/F2ANRAnalystHistoryViewController.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/MonSv/F2MonSvOptionDef.h"
#include "src/markets/MonSv/F2MonSvOptionDefDetailsList.h"
#include "src/markets/MonSv/F2MonSvOptionDefDetailsListItem.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"
#include "src/markets/ui/MonSv/F2InlineMonSvSettingsViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"

namespace ui = platform::ui;

namespace {

bool onPadIdiom() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// Without a context or a metrics object the event is skipped, so callers need no check of their
// own.
void logEvent(const std::shared_ptr<F2UserContext>& context, const char* event) {
    if (context && context->metrics()) context->metrics()->logEvent(event);
}

}  // namespace

// Reads the number between the first bar and the second, or the end of the text. "X|1234|Y" gives
// 1234 and "X|-12abc" gives -12; a missing bar, an empty field or a field without leading digits
// gives 0.
std::int32_t F2AnrCoverageViewController::analystIdFromGridId(const std::string& gridID) {
    const auto bar = gridID.find('|');
    if (bar == std::string::npos) return 0;
    const auto end = gridID.find('|', bar + 1);
    const std::string field = gridID.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
    // As a decimal number's text reads: blanks, a sign, the leading digits; saturating.
    std::size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) ++i;
    bool negative = false;
    // Consumes at most one sign, and i moves past it whichever it is. A second sign, as in "--5",
    // stops the digit loop at once and the result is 0.
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    long long value = 0;
    // The cast matters because isdigit is undefined for negative char values, which bytes above
    // 127 can be.
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
        value = value * 10 + (field[i] - '0');
        // The limit is INT_MAX + 1 so that "-2147483648" still parses exactly. Stopping beyond it
        // keeps value far below the long long range however many digits follow.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    // The clamp follows the sign: "2147483648" becomes INT_MAX, while the same digits with a minus
    // fit as INT_MIN.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<std::int32_t>(value);
}

std::shared_ptr<F2AnrCoverageViewController> F2AnrCoverageViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& layoutID, const std::string& gridID,
    const std::string& analystName, const std::string& analystCompany, const std::string& security) {
    auto screen = F2MonSvGridViewController::create<F2AnrCoverageViewController>(
        userContext, {.title = analystName, .componentID = "ANR", .security = security, .layoutID = layoutID, .gridID = gridID,
                      .requestGridData = true});
    screen->m_analystName = analystName;
    screen->m_analystFirm = analystCompany;
    screen->m_analystViewController = F2ANRAnalystDetailViewController::initWithAnalystId(analystIdFromGridId(gridID), analystName,
                                                                                         analystCompany, userContext, security);
    // The screen owns the bar button and the button keeps its callback, so the callback holds the
    // screen weakly to avoid a cycle.
    std::weak_ptr<F2AnrCoverageViewController> weak = screen;
    if (onPadIdiom()) {
        screen->m_selectPeriodBarButton = ui::BarButtonItem::create(kPeriodTitle, ui::BarButtonItemStyle::Bordered, [weak](ui::BarButtonItem& item) {
            if (auto self = weak.lock()) self->selectPeriod(item.shared_from_this());
        });
        screen->navigationItem()->setRightBarButtonItem(screen->m_selectPeriodBarButton);
    } else {
        // On the phone the period button lives in the head, so its taps come back through the
        // delegate to the same selectPeriod.
        screen->m_analystViewController->setDelegate(std::weak_ptr<F2ANRAnalystBioViewPeriodButtonDelegate>(screen));
    }
    if (auto item = screen->stackItem()) item->setHidesActionBar(true);
    return screen;
}

F2AnrCoverageViewController::~F2AnrCoverageViewController() {
    // Detaches this screen from a popover that might outlive it. On the pad the member is never
    // set, so there is nothing to detach.
    if (m_periodPopover) m_periodPopover->setDelegate({});
}

void F2AnrCoverageViewController::setupControls() {
    F2ANRMonSvViewController::setupControls();
    addChildViewController(m_analystViewController);
    const auto head = m_analystViewController->view();
    head->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    ui::Rect frame = head->frame();
    frame.size.width = view()->bounds().width();
    frame.size.height = onPadIdiom() ? 80 : 180;
    head->setFrame(frame);
    setAccessoryView(head);
    // Read after the frame is set, so the accessory area is 82 high on the pad and 182 on the
    // phone, 2 more than the head itself.
    setAccessoryViewHeight(head->frame().height() + 2);
}

void F2AnrCoverageViewController::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    F2ANRMonSvViewController::willRotateToInterfaceOrientation(orientation, duration);
    // The phone's popover hangs from the head's button, and the head is not shown in landscape, so
    // the popover can't stay through a rotation. Its delegate is cleared first so that this
    // dismissal isn't reported back here.
    if (onPadIdiom() || !m_periodPopover) return;
    m_periodPopover->setDelegate({});
    m_periodPopover->dismissPopoverAnimated(true);
    m_periodPopover.reset();
}

// The head takes 182 points, so the phone gives that space to the grid in landscape; the pad keeps
// the head in both orientations.
bool F2AnrCoverageViewController::shouldShowAccessoryViewForInterfaceOrientation(ui::InterfaceOrientation orientation) {
    return onPadIdiom() || !ui::isLandscape(orientation);
}

std::shared_ptr<F2ANRMarketViewData> F2AnrCoverageViewController::makeSortedData(const std::shared_ptr<F2MarketViewData>& gridData) {
    return F2ANRCoverageMarketViewData::create(gridData);
}

std::shared_ptr<ui::ViewController> F2AnrCoverageViewController::gridLinkViewControllerWithLayout(const std::string& layoutID,
                                                                                                 const std::string& gridID) {
    // Column 1 of the last selected row supplies both the company name and the parse key. Without
    // such a cell both are passed on as empty strings.
    const auto cell = m_dataGrid->dataForLastSelectedRowWithColumn(1);
    const F2ANRAnalystHistoryData data{.analyst = m_analystName,
                                       .firm = m_analystFirm,
                                       .company = cell ? cell->stringValue.value_or("") : std::string()};
    return F2ANRAnalystHistoryViewController::initWithUserContext(userContext(), layoutID, gridID,
                                                                  cell ? cell->parseKey.value_or("") : std::string(), data);
}

void F2AnrCoverageViewController::performControllerCommand(const std::string& command, const std::vector<std::string>& args) {
    F2ANRMonSvViewController::performControllerCommand(command, args);
    // Neither the command nor its arguments are examined, so every command that comes through here
    // counts as one history event.
    logEvent(userContext(), kHistoryMetric);
}

// Returns a copy, so the result stays valid after the option list is released. Empty when there is
// no core, no list or no period option in it.
std::optional<F2MonSvOptionDef> F2AnrCoverageViewController::periodOptionDef() const {
    const auto defs = m_core ? m_core->optionDefs() : nullptr;
    const F2MonSvOptionDef* def = defs ? defs->optionDefWithOptionID(kPeriodOptionId) : nullptr;
    return def ? std::optional<F2MonSvOptionDef>(*def) : std::nullopt;
}

std::optional<F2MonSvOptionDef> F2AnrCoverageViewController::showInactiveOptionDef() const {
    const auto defs = m_core ? m_core->optionDefs() : nullptr;
    const F2MonSvOptionDef* def = defs ? defs->optionDefWithOptionID(kShowInactiveOptionId) : nullptr;
    if (!def) return std::nullopt;
    // The new description goes on a copy, leaving the core's own definition as it was.
    F2MonSvOptionDef shown = *def;
    shown.description = kShowInactiveText;
    return shown;
}

// The first match wins, even with no values, whereas periodTitleForOptions takes the last match
// that has some.
std::optional<F2MonSvOption> F2AnrCoverageViewController::numMonthsOptionValue(const std::vector<F2MonSvOption>& options) {
    for (const auto& option : options)
        if (option.optionID == kPeriodOptionId) return option;
    return std::nullopt;
}

void F2AnrCoverageViewController::selectPeriod(const std::shared_ptr<platform::Object>& sender) {
    // An option without a definition is simply left out, so the list may hold two, one or no
    // entries.
    std::vector<F2MonSvOptionDef> offered;
    if (auto period = periodOptionDef()) offered.push_back(*period);
    if (auto inactive = showInactiveOptionDef()) offered.push_back(*inactive);
    auto list = std::make_shared<const F2MonSvOptionDefList>(std::move(offered));
    // The settings screen gets its own copy of the current options, so edits there don't touch the
    // grid's.
    auto settings = F2InlineMonSvSettingsViewController::initWithOptionDefList(
        userContext(), list, std::make_shared<std::vector<F2MonSvOption>>(gridOptions()));
    settings->setDelegate(std::weak_ptr<F2MonSvSettingsDelegate>(sharedAs<F2MonSvGridViewController>()));
    auto navigation = ui::NavigationController::create(settings);
    if (onPadIdiom()) {
        // The sender may be a view or a bar button item. A view is used directly, an item is first
        // turned into its view, and if that yields nothing the popover is presented from the item
        // itself.
        std::shared_ptr<ui::View> from = std::dynamic_pointer_cast<ui::View>(sender);
        if (!from) {
            if (auto item = std::dynamic_pointer_cast<ui::BarButtonItem>(sender)) from = F2PopoverController::viewFromBarButtonItem(item);
        }
        if (from) F2PopoverController::presentViewController(navigation, from);
        else if (auto item = std::dynamic_pointer_cast<ui::BarButtonItem>(sender)) F2PopoverController::presentViewController(navigation, item);
        return;
    }
    auto from = std::dynamic_pointer_cast<ui::View>(sender);
    // The phone popover needs a rectangle to point at, so a sender that isn't a view opens
    // nothing.
    if (!from) return;
    ui::Rect navFrame = navigation->view()->frame();
    const double bar = navigation->navigationBar() ? navigation->navigationBar()->frame().height() : ui::NavigationBar::kHeight;
    const ui::Size content = settings->contentSizeForViewInPopover();
    // The settings' content size leaves out the navigation bar, so its height is added: content of
    // 280 by 200 under a 44 point bar makes 280 by 244.
    navFrame.size = ui::Size{content.width, content.height + bar};
    navigation->view()->setFrame(navFrame);
    navigation->setPreferredContentSize(navFrame.size);
    // Below the button's middle, in this screen's view.
    const ui::Rect button = from->superview() ? from->superview()->convertRect(from->frame(), view().get()) : from->frame();
    // A strip 1 point high, 10 below the button's middle. A button at y 86 with height 42 has its
    // middle at 107, so the anchor is at 117.
    const ui::Rect anchor{button.minX(), button.midY() + 10, button.width(), 1};
    // Stored before it is presented, so the dismissal callback can recognise it and a rotation can
    // close it.
    m_periodPopover = F2PopoverController::create(navigation, view(), nullptr, anchor, 1);
    m_periodPopover->setUseDefaultArrowDirectionsForPhone(true);
    m_periodPopover->setDelegate(std::weak_ptr<F2PopoverControllerDelegate>(sharedAs<F2MonSvGridViewController>()));
    m_periodPopover->presentAnimated(true);
}

void F2AnrCoverageViewController::popoverControllerDidDismissPopover(F2PopoverController& popover) {
    // Compared by address, since the base class may have popovers of its own. The reset may drop
    // the last reference, so popover must not be used after it.
    if (m_periodPopover.get() == &popover) {
        m_periodPopover.reset();
        return;
    }
    F2ANRMonSvViewController::popoverControllerDidDismissPopover(popover);
}

void F2AnrCoverageViewController::reloadWithOptions(const std::vector<F2MonSvOption>& options) {
    // The old period is read before updateUserOptions replaces it. The event is logged when the
    // period differs or either list lacks one; switching only the inactive option logs nothing.
    const auto current = numMonthsOptionValue(gridOptions());
    const auto chosen = numMonthsOptionValue(options);
    if (!current || !chosen || current->values != chosen->values) logEvent(userContext(), kPeriodMetric);
    if (m_periodPopover) {
        m_periodPopover->dismissPopoverAnimated(true);
        m_periodPopover.reset();
    }
    // Stored before the refresh, so that the reload works with the new choice.
    updateUserOptions(options);
    refresh(false);
}

std::string F2AnrCoverageViewController::periodTitleForOptions(const std::vector<F2MonSvOption>& options) const {
    // Points into the caller's vector, so it is valid only during this call. Entries without
    // values are passed over, and of the rest the last one counts.
    const F2MonSvOption* last = nullptr;
    for (const auto& option : options)
        if (option.optionID == kPeriodOptionId && !option.values.empty()) last = &option;
    // Kept in a local because list comes from this copy and is used until the return.
    const auto def = periodOptionDef();
    const auto* list = def ? def->list() : nullptr;
    // The generic title stands in when there is no chosen value, no definition, no list, or,
    // below, no matching item.
    if (!last || !list) return kPeriodTitle;
    const auto* item = list->itemMatchingOption(*last);
    return item ? item->name : std::string(kPeriodTitle);
}

void F2AnrCoverageViewController::updateLabelsWithOptions(const std::vector<F2MonSvOption>& options) {
    const std::string title = periodTitleForOptions(options);
    // The bar button exists only on the pad, so its presence selects the target. On the phone the
    // title goes to the head, which ignores it until its button has been made.
    if (m_selectPeriodBarButton) m_selectPeriodBarButton->setTitle(title);
    else if (m_analystViewController) m_analystViewController->setPeriodButtonTitle(title);
}
