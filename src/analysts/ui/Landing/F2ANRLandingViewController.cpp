/*
 * Runs the as-of date through the analyst grid. The bar's calendar button opens a picker, whose
 * answer arrives in onDateChanged; setAsOfDateOption then stores it as a user option, updates the
 * bar and refreshes, and gridOptions cuts the options down to what the request needs. Dates that
 * come in with options reach the bar through updateLabelsWithOptions. The bar is built in
 * setupControls, so a date set earlier is parked in m_pendingAsOfText until then. The open popover
 * is held in m_datePopover and let go when it reports its dismissal or when a phone rotates.
 */
#include "src/analysts/ui/Landing/F2ANRLandingViewController.h"

#include "platform/app/Device.h"
#include "platform/text/Calendar.h"
#include "platform/ui/View.h"
#include "src/analysts/F2ANRDateRange.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerPopover.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBar.h"
#include "src/analysts/ui/Coverage/F2AnrCoverageViewController.h"
#include "src/analysts/ui/Landing/F2ANRDatePickerDelegate.h"
#include "src/analysts/ui/Landing/F2ANRLandingMarketViewData.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/MonSv/F2MonSvOptionValue.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"

namespace ui = platform::ui;

namespace {

bool onPadIdiom() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

void logEvent(const std::shared_ptr<F2UserContext>& context, const char* event) {
    if (context && context->metrics()) context->metrics()->logEvent(event);
}

// Looks at the first value alone: an option with no values, or whose first value is not a date,
// counts as having no date.
std::optional<platform::Date> firstDateValue(const F2MonSvOption& option) {
    if (option.values.empty() || !option.values.front().date()) return std::nullopt;
    return *option.values.front().date();
}

}  // namespace

std::shared_ptr<F2ANRLandingViewController> F2ANRLandingViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& security) {
    auto screen = F2MonSvGridViewController::create<F2ANRLandingViewController>(
        userContext, {.title = "", .componentID = "ANR", .security = security, .layoutID = "LANDING", .gridID = "LANDING",
                      .requestGridData = true});
    // With the action bar hidden, the as-of bar set up in setupControls is the strip this screen
    // adds above the grid.
    if (auto item = screen->stackItem()) item->setHidesActionBar(true);
    return screen;
}

F2ANRLandingViewController::~F2ANRLandingViewController() {
    // The popover is shared and may outlive this screen, so it is left without a delegate to call.
    if (m_datePopover) m_datePopover->setDelegate({});
}

void F2ANRLandingViewController::setupWithUserContext(const std::string& title, const std::string& componentID,
                                                      const std::optional<std::string>& security) {
    F2ANRMonSvViewController::setupWithUserContext(title, componentID, security);
    // A date change can put the overlay up while the last one's fade is still running: start from where it is.
    if (auto& overlay = modalLoadingView()) {
        overlay->setAnimationOptions(platform::ui::ViewAnimationOptions::CurveLinear |
                                     platform::ui::ViewAnimationOptions::BeginFromCurrentState);
    }
    // The as-of bar never slides away.
    setHidesAccessoryViewOnScroll(false);
}

void F2ANRLandingViewController::viewDidLoad() {
    F2ANRMonSvViewController::viewDidLoad();
    // Creation passes an empty title; the real one is set after the base has finished loading.
    setTitle(kTitle);
}

void F2ANRLandingViewController::setupControls() {
    F2ANRMonSvViewController::setupControls();
    const bool pad = onPadIdiom();
    m_bar = F2ANRSummaryBar::initWithFrame(ui::Rect{0, 0, view()->bounds().width(), pad ? 44.0 : 32.0}, true);
    m_bar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    // The screen owns the bar, so the bar refers back weakly; a strong pointer would keep both
    // alive for good.
    m_bar->setDelegate(std::weak_ptr<F2ANRSummaryBarDelegate>(sharedAs<F2ANRLandingViewController>()));
    m_bar->setTickerString(m_core ? m_core->security().value_or("") : "");
    // Today is a placeholder: a parked date replaces it a few lines below, and a date found in
    // later options replaces it through updateLabelsWithOptions.
    m_bar->setAsOfDate(platform::text::Calendar::startOfDay(platform::Date::now()));
    if (pad) {
        m_bar->setTickerStringFontSize(14);
        m_bar->setAsOfDataFontSize(12);
    }
    // A date given before the bar existed shows at once.
    if (m_pendingAsOfText) m_bar->setAsOfDate(*m_pendingAsOfText);
    setAccessoryView(m_bar);
    // One point more than the bar itself: 45 on the pad, 33 on the phone.
    setAccessoryViewHeight(m_bar->frame().height() + 1);
}

void F2ANRLandingViewController::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    F2ANRMonSvViewController::willRotateToInterfaceOrientation(orientation, duration);
    // On the phone an open picker is closed before the layout turns; on the pad it stays up.
    if (!onPadIdiom()) dismissDatePopover();
}

void F2ANRLandingViewController::didRotateFromInterfaceOrientation(ui::InterfaceOrientation fromOrientation) {
    F2ANRMonSvViewController::didRotateFromInterfaceOrientation(fromOrientation);
    m_dataGrid->reloadView();
}

std::shared_ptr<F2ANRMarketViewData> F2ANRLandingViewController::makeSortedData(const std::shared_ptr<F2MarketViewData>& gridData) {
    // Returning the landing model here gives the grid its information sign and boxed pair; callers
    // handle it as a plain F2ANRMarketViewData.
    return F2ANRLandingMarketViewData::create(gridData);
}

std::shared_ptr<ui::ViewController> F2ANRLandingViewController::gridLinkViewControllerWithLayout(const std::string& layoutID,
                                                                                                const std::string& gridID) {
    // Null means this layout has no screen to open from a row.
    if (layoutID == kHistoryLayout) return nullptr;
    // Reads from the last selected row, so the selection must already be made when the link is
    // followed. A missing cell or a cell without text gives an empty string.
    auto text = [&](int column) {
        auto cell = m_dataGrid->dataForLastSelectedRowWithColumn(column);
        return cell ? cell->stringValue.value_or("") : std::string();
    };
    return F2AnrCoverageViewController::initWithUserContext(userContext(), layoutID, gridID, text(1), text(0),
                                                            m_core ? m_core->security().value_or("") : "");
}

void F2ANRLandingViewController::performControllerCommand(const std::string& command, const std::vector<std::string>& args) {
    F2ANRMonSvViewController::performControllerCommand(command, args);
    // Counted after the base has handled the command, whatever the command was.
    logEvent(userContext(), kCoverageMetric);
}

// An as_of_date option that holds no date is passed over, so a later one can still supply it.
std::optional<platform::Date> F2ANRLandingViewController::firstAsOfDate(const std::vector<F2MonSvOption>& options) {
    for (const auto& option : options) {
        if (option.optionID != kAsOfDateOptionId) continue;
        if (auto date = firstDateValue(option)) return date;
    }
    return std::nullopt;
}

bool F2ANRLandingViewController::isSameDay(std::optional<platform::Date> a, std::optional<platform::Date> b) {
    if (!a || !b) return false;
    return platform::text::Calendar::isSameDay(*a, *b);
}

// Builds the request's options from the base's: as_of_date entries are kept in their order,
// everything else is dropped, and in_house is appended last. The result is therefore never empty,
// and an as-of date, when there is one, sits at the front, where setAsOfDateOption looks for it.
std::vector<F2MonSvOption> F2ANRLandingViewController::gridOptions() const {
    std::vector<F2MonSvOption> kept;
    for (const auto& option : F2ANRMonSvViewController::gridOptions())
        if (option.optionID == kAsOfDateOptionId) kept.push_back(option);
    std::optional<platform::Date> asOf;
    // No break here: when several dated entries are kept, the last one decides in_house.
    for (const auto& option : kept)
        if (option.type == F2MonSvOptionValueTypeDate && !option.values.empty()) asOf = firstDateValue(option);
    // Without an as-of date or a latest allowed date the list is not the latest one.
    const bool inHouse = isSameDay(asOf, maxAsOfDate());
    kept.push_back(F2MonSvOption(kInHouseOptionId, F2MonSvOptionValueTypeBool, {platform::Value(inHouse)}));
    return kept;
}

// Options without a date leave the bar showing what it had.
void F2ANRLandingViewController::updateLabelsWithOptions(const std::vector<F2MonSvOption>& options) {
    if (auto date = firstAsOfDate(options)) setAsOfDateText(*date);
}

// Accepts the grid data that came with the layout only when the first in_house option is true. If
// that option is false, empty or absent, the grid is asked for separately through showGrid, and
// false keeps the received data from being loaded.
bool F2ANRLandingViewController::shouldLoadReceivedLayoutDetails(const std::shared_ptr<F2MarketViewData>&,
                                                                 const std::optional<std::string>& gridID,
                                                                 const std::optional<std::string>&,
                                                                 const std::vector<F2MonSvOption>& options, platform::Date) {
    for (const auto& option : options) {
        if (option.optionID != kInHouseOptionId) continue;
        if (!option.values.empty() && option.values.front().boolValue()) return true;
        // The first in_house option settles it; later ones are not consulted.
        break;
    }
    showGrid(preferredGridID(gridID.value_or("")), true);
    return false;
}

void F2ANRLandingViewController::setInitialAsOfDateOption(std::optional<platform::Date> date) {
    if (!date) return;
    // Replaces the whole set of user options, unlike setAsOfDateOption, which merges. It logs
    // nothing, tells no delegate and starts no refresh, because the first request has yet to be
    // made.
    m_userOptions = {F2MonSvOption(kAsOfDateOptionId, F2MonSvOptionValueTypeDate, {platform::Value(*date)})};
    setAsOfDateText(*date);
}

void F2ANRLandingViewController::setAsOfDateText(platform::Date date) {
    if (m_bar) m_bar->setAsOfDate(date);
    else m_pendingAsOfText = date;
}

// Applies a picked date. The order matters: the old date must be read before updateUserOptions
// overwrites it, and the refresh comes last so that its request carries the new date.
void F2ANRLandingViewController::setAsOfDateOption(platform::Date date) {
    const F2MonSvOption option(kAsOfDateOptionId, F2MonSvOptionValueTypeDate, {platform::Value(date)});
    // Only a change from a date already in force counts.
    const auto options = gridOptions();
    // The front entry is as_of_date or, when no date is in force, in_house; in the second case
    // nothing is logged.
    if (!options.empty() && options.front().optionID == kAsOfDateOptionId) {
        const auto current = firstDateValue(options.front());
        if (current && *current != date) logEvent(userContext(), kChangeDateMetric);
    }
    // The delegate is weak: if the panel that opened the list is gone, the list still changes its
    // date.
    if (auto delegate = m_datePickerDelegate.lock()) delegate->onDateChanged(date);
    updateUserOptions({option});
    setAsOfDateText(date);
    refresh(false);
}

void F2ANRLandingViewController::showDatePicker(const std::shared_ptr<ui::View>& fromView) {
    const auto latest = maxAsOfDate();
    // Calls the base version by name, since only the date is wanted and the in_house entry added
    // by the override plays no part. The picker starts at this date, else at the latest allowed
    // one, else at the present moment.
    const auto initial = firstAsOfDate(F2ANRMonSvViewController::gridOptions());
    auto self = sharedAs<F2ANRLandingViewController>();
    F2ANRDatePickerPopover::Request request{
        .userContext = userContext(),
        .initialDate = initial ? *initial : latest.value_or(platform::Date::now()),
        .maxDate = latest,
        .minDate = minAsOfDate(),
        .tableDelegate = std::weak_ptr<F2ANRDatePickerTableViewControllerDelegate>(self),
        .pickDelegate = std::weak_ptr<F2ANRDatePickViewControllerDelegate>(self),
        .title = std::string(onPadIdiom() ? "Change Range" : ""),
    };
    m_datePopover = F2ANRDatePickerPopover::present(request, fromView);
    // Presenting may yield no popover, in which case there is nothing to listen to.
    if (m_datePopover) m_datePopover->setDelegate(std::weak_ptr<F2PopoverControllerDelegate>(sharedAs<F2MonSvGridViewController>()));
}

void F2ANRLandingViewController::onDateButtonSelected(const std::shared_ptr<platform::Object>& sender) {
    showDatePicker(std::dynamic_pointer_cast<ui::View>(sender));
}

// Without a date the list stays as it is, but the popover still closes. The pointer is not reset
// here; popoverControllerDidDismissPopover does that when the popover reports back.
void F2ANRLandingViewController::onDateChanged(std::optional<platform::Date> date) {
    if (date) setAsOfDateOption(*date);
    if (m_datePopover) m_datePopover->dismissPopoverAnimated(true);
}

void F2ANRLandingViewController::popoverControllerDidDismissPopover(F2PopoverController&) { m_datePopover.reset(); }

void F2ANRLandingViewController::dismissDatePopover() {
    if (!m_datePopover) return;
    // Detached first, so that the dismissal cannot call back into this screen while the pointer is
    // being dropped here.
    m_datePopover->setDelegate({});
    m_datePopover->dismissPopoverAnimated(true);
    m_datePopover.reset();
}
