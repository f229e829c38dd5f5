/*
 * Shows one flight as a table with a section per leg: a detail row, then rows for service classes,
 * the airline's phone and its website. The flight may arrive without its extra information, in
 * which case create asks the service for it at once and the three action rows stay at zero height
 * until didFindFlightDetails replaces the flight and reloads the table. Cells and taps test the
 * same conditions, so a row that offers nothing also does nothing. The leg index ties a section to
 * both the leg and its extra information.
 */
#include "src/flights/ui/ViewControllers/F2FlightDetailViewController.h"

#include "platform/app/Application.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "src/flights/API/F2DuzDataService.h"
#include "src/flights/Model/F2Flight.h"
#include "src/flights/Model/F2FlightLeg.h"
#include "src/flights/Model/F2FlightLegExtra.h"
#include "src/flights/ui/App/F2DuzMetrics.h"
#include "src/flights/ui/F2DuzUI.h"
#include "src/flights/ui/ViewControllers/F2DuzServiceClassViewController.h"
#include "src/flights/ui/ViewControllers/Views/F2FlightLegDetailCell.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// Gives null when there is no user context, so callers can log without testing for one.
F2Metrics* detailMetrics(const std::shared_ptr<F2UserContext>& context) { return context ? context->metrics().get() : nullptr; }

// "Paris" and "CDG" give "Paris, CDG"; without a city the code stands alone.
std::string placeText(const std::optional<std::string>& city, const std::string& code) { return city ? *city + ", " + code : code; }

// The three action rows share one reuse identifier, so a recycled cell may come from a different
// row or state. Text, alpha, interaction and accessory are therefore set on each call for both the
// enabled and the disabled case.
std::shared_ptr<TableViewCell> actionCell(TableView& table, const std::string& text, bool enabled) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell("website cell"));
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, "website cell");
    if (auto font = UIFontF2Theme::F2avenirBlack(15)) cell->textLabel()->setFont(*font);
    cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
    cell->textLabel()->setText(text);
    cell->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    // A disabled row is drawn at about 0.44 opacity.
    cell->textLabel()->setAlpha(enabled ? 1.0 : 112 / 255.0);
    cell->setUserInteractionEnabled(enabled);
    cell->setAccessoryType(enabled ? TableViewCellAccessoryType::DisclosureIndicator : TableViewCellAccessoryType::None);
    return cell;
}

}  // namespace

// With a start position of 0, rfind can match only at the very beginning, so this is a prefix
// test. It also accepts "https", and text without the prefix gets the plain scheme in front.
std::string F2FlightDetailViewController::websiteUrlText(const std::string& site) { return site.rfind("http", 0) == 0 ? site : "http://" + site; }

std::shared_ptr<F2FlightDetailViewController> F2FlightDetailViewController::create(std::shared_ptr<F2Flight> flight, platform::Date date,
                                                                                   const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2FlightDetailViewController>(std::move(flight), date, userContext);
    // The service needs a weak reference to the finished screen, so it is made after make_shared
    // and not in the constructor.
    screen->m_service = F2DuzDataService::initWithDelegate(std::weak_ptr<F2DuzDataServiceDelegate>(screen),
                                                           userContext ? userContext->transport() : nullptr);
    // The request goes out before the view is loaded, and only for a flight that lacks the extra
    // information. The answer may thus come before the table exists, which didFindFlightDetails
    // allows for.
    if (screen->m_flight && !screen->m_flight->hasExtraInfo()) screen->m_service->findFlightDetailsForFlight(screen->m_flight);
    return screen;
}

F2FlightDetailViewController::F2FlightDetailViewController(std::shared_ptr<F2Flight> flight, platform::Date date,
                                                           const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_flight(std::move(flight)), m_flightDate(date) {
    setTitle("Flight Detail");
}

F2FlightDetailViewController::~F2FlightDetailViewController() {
    // The table is null if the view was never loaded. Otherwise it is cut off from this screen, as
    // something else may still hold it.
    if (m_table) {
        m_table->setDataSource({});
        m_table->setDelegate({});
    }
}

void F2FlightDetailViewController::loadView() { loadFromLayout(kLayoutName, F2DuzUI::layoutBundle()); }

void F2FlightDetailViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto me = std::static_pointer_cast<F2FlightDetailViewController>(shared_from_this());
    m_fromLabel = outletAs<Label>("fromLabel");
    m_toLabel = outletAs<Label>("toLabel");
    m_isNextDay = outletAs<Label>("isNextDay");
    m_totalTripDurationLabel = outletAs<Label>("totalTripDurationLabel");
    m_totalTripDuration = outletAs<Label>("totalTripDuration");
    // Without a container in the layout the table fills the root view.
    const auto host = outlet("tableContainer") ? outlet("tableContainer") : view();
    m_table = F2TableView::create(host->bounds(), TableViewStyle::Plain);
    m_table->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_table->setBackgroundView(nullptr);
    m_table->setDataSource(std::weak_ptr<TableViewDataSource>(me));
    m_table->setDelegate(std::weak_ptr<TableViewDelegate>(me));
    host->addSubview(m_table);

    for (const auto& label : {m_totalTripDurationLabel, m_totalTripDuration})
        if (label)
            if (auto font = UIFontF2Theme::F2avenirHeavyStd(12)) label->setFont(*font);
    // A trip from A through B to C shows A, from the first leg, and C, from the last. Without a
    // flight both are null and the labels keep the layout's text.
    const auto first = m_flight ? m_flight->firstLeg() : nullptr;
    const auto last = m_flight ? m_flight->lastLeg() : nullptr;
    // A negative duration is raised to 0 before the cast; otherwise -1 would turn into 4294967295.
    if (m_totalTripDuration && first)
        m_totalTripDuration->setText(F2FlightTime::formatDurationForDisplay(static_cast<std::uint32_t>(std::max<std::int64_t>(0, first->duration))));
    for (const auto& label : {m_fromLabel, m_toLabel})
        if (label)
            if (auto font = UIFontF2Theme::F2avenirBlack(14)) label->setFont(*font);
    if (m_toLabel && last) {
        m_toLabel->setText(placeText(last->toCity(), last->toCode));
        m_toLabel->sizeToFit();
    }
    if (m_fromLabel && first) {
        m_fromLabel->setText(placeText(first->fromCity(), first->fromCode));
        m_fromLabel->sizeToFit();
    }
    if (m_isNextDay) {
        if (auto font = UIFontF2Theme::F2avenirHeavyStd(13)) m_isNextDay->setFont(*font);
        m_isNextDay->setHidden(true);
    }
}

void F2FlightDetailViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    F2DuzMetrics::logDuzDetailsShow(detailMetrics(userContext()));
}

// A null answer leaves the present flight on show. If the table is not made yet, storing the
// flight is enough, because the table reads m_flight once it loads.
void F2FlightDetailViewController::didFindFlightDetails(const std::shared_ptr<F2Flight>& flight, const std::shared_ptr<F2Flight>&) {
    if (!flight) return;
    m_flight = flight;
    if (m_table) m_table->reloadData();
}

// Gives null when there is no flight, no extra information or no entry for the leg, so callers
// test just one pointer. The result belongs to the flight and must not be kept after m_flight is
// replaced.
const F2FlightLegExtra* F2FlightDetailViewController::extraAt(std::size_t leg) const {
    if (!m_flight || !m_flight->legsExtraInfo() || leg >= m_flight->legsExtraInfo()->size()) return nullptr;
    return (*m_flight->legsExtraInfo())[leg].get();
}

// No flight means no sections, which is why cellForRow can use m_flight without a test.
std::size_t F2FlightDetailViewController::numberOfSections(TableView&) { return m_flight ? m_flight->legs().size() : 0; }

// The count stays at 4 while details are loading; heightForRow hides the last three rows, so the
// arrival of details needs only a reload.
std::size_t F2FlightDetailViewController::numberOfRows(TableView&, std::size_t) { return 4; }

std::optional<std::string> F2FlightDetailViewController::titleForHeader(TableView&, std::size_t section) {
    // Sections count from 0 and the titles from 1, so section 0 is "LEG 1".
    return "LEG " + std::to_string(section + 1);
}

std::shared_ptr<TableViewCell> F2FlightDetailViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    const auto& leg = *m_flight->legs()[indexPath.section()];
    const F2FlightLegExtra* extra = extraAt(indexPath.section());
    if (indexPath.row() == 0) {
        auto cell = std::dynamic_pointer_cast<F2FlightLegDetailCell>(table.dequeueReusableCell(F2FlightLegDetailCell::kReuseIdentifier));
        if (!cell) cell = F2FlightLegDetailCell::createCell();
        // The detail row does not wait for the extra information; extra may be null here.
        cell->showLeg(leg, m_flightDate, extra);
        return cell;
    }
    // Covers rows 1 to 3 until the details arrive, so none of them claims that something is
    // unavailable too early.
    if (!m_flight->hasExtraInfo()) return F2LoadingCell::loadingCell();
    switch (indexPath.row()) {
        case 1:
            // A missing list and an empty one are treated alike, as not available.
            return leg.serviceClasses && !leg.serviceClasses->empty() ? actionCell(table, "Available Service Classes", true)
                                                                      : actionCell(table, "No service class available", false);
        case 2:
            return extra && !extra->airlinePhoneNumber.empty() ? actionCell(table, "Call " + leg.airlineName, true)
                                                               : actionCell(table, "No phone number available", false);
        default:
            return extra && !extra->airlineWebsite.empty() ? actionCell(table, "Go to " + extra->airlineWebsite, true)
                                                           : actionCell(table, "No website available", false);
    }
}

// The action rows have height 0 until the extra information is there. The test must match the one
// in cellForRow, or loading cells would become visible.
std::optional<double> F2FlightDetailViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    if (indexPath.row() == 0) return F2FlightLegDetailCell::cellHeight();
    return m_flight && m_flight->hasExtraInfo() ? kActionRowHeight : 0.0;
}

void F2FlightDetailViewController::didSelect(TableView& table, const IndexPath& indexPath) {
    // The conditions of cellForRow are tested again, so a row shown as unavailable leads nowhere
    // even if it is selected.
    if (m_flight && m_flight->hasExtraInfo() && indexPath.section() < m_flight->legs().size()) {
        const auto& leg = *m_flight->legs()[indexPath.section()];
        const F2FlightLegExtra* extra = extraAt(indexPath.section());
        if (indexPath.row() == 1 && leg.serviceClasses && !leg.serviceClasses->empty()) {
            F2DuzMetrics::logDuzDetailsClassesShow(detailMetrics(userContext()));
            auto classes = F2DuzServiceClassViewController::create(*leg.serviceClasses, userContext());
            if (const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>())) stack->pushViewController(classes, true);
            else if (navigationController()) navigationController()->pushViewController(classes, true);
        } else if (indexPath.row() == 2 && extra && !extra->airlinePhoneNumber.empty()) {
            doCallAirline(leg, *extra);
        } else if (indexPath.row() == 3 && extra && !extra->airlineWebsite.empty()) {
            doGoToAirlineWebsite(*extra);
        }
    }
    // Runs for each selection, including those that opened nothing, so no row stays highlighted.
    table.deselectRow(indexPath, true);
}

void F2FlightDetailViewController::doCallAirline(const F2FlightLeg&, const F2FlightLegExtra& extra) {
    // The number is copied because the alert may outlast extra, which goes away when new details
    // replace the flight. The context is held weakly so that an open alert does not keep it alive.
    const std::string phone = extra.airlinePhoneNumber;
    const std::weak_ptr<F2UserContext> context = userContext();
    auto alert = F2AlertView::create("", "Call: " + phone);
    alert->addButtonWithTitle("Cancel", nullptr);
    alert->addButtonWithTitle("OK", [context, phone] {
        // Logged when the call is confirmed, not when the alert appears; if the context has gone
        // by then, the metrics pointer is null.
        F2DuzMetrics::logDuzDetailsCallAirline(detailMetrics(context.lock()));
        if (const auto url = platform::Url::parse("tel:" + phone)) KestrolanUIApplication::sharedApplication().openURL(*url);
    });
    alert->show();
}

void F2FlightDetailViewController::doGoToAirlineWebsite(const F2FlightLegExtra& extra) {
    // Logged before the address is parsed, so the tap counts even when the text gives no valid URL
    // and nothing opens.
    F2DuzMetrics::logDuzDetailsWebsiteShow(detailMetrics(userContext()));
    if (const auto url = platform::Url::parse(websiteUrlText(extra.airlineWebsite))) KestrolanUIApplication::sharedApplication().openURL(*url);
}
