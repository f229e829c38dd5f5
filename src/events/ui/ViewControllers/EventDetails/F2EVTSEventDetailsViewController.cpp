/*
 * Runs one event's details screen. Each appearance asks the provider for the details, and an
 * answer replaces the stored details and rebuilds the table from the information, phone, resources
 * and financial sections. The phone and pad forms plug in through virtual methods for sections and
 * for presenting the editor, which do nothing here. The calendar path runs from the bar button
 * through the access request and the age test to the system's event editor. Request callbacks hold
 * the controller weakly, so an answer that comes after the screen is gone changes nothing.
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewController.h"

#include "platform/app/Device.h"
#include "platform/app/EventStore.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchEventInfo.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventDetails.h"
#include "src/events/Model/F2EVTSEventParameters.h"
#include "src/events/Model/F2EVTSEventType.h"
#include "src/events/Model/F2EVTSProvider.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsView.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewControllerPad.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewControllerPhone.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventFinancialDataCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventInfoCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSPhoneCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSPhoneGroupCell.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/news/ui/story/WebPage/F2NewsWebViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2StaticTableView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/F2LabelKXUnicodeI.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

using namespace platform::ui;

namespace {

// One hour in seconds: the length given to a timed calendar entry, since only a start time is used
// to build it.
constexpr double kEventLength = 3600;

// Absent and empty text count alike, so a number sent as "" is treated as no number at all.
bool nonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

// The table and index path are read at the time of the tap, because a reload may have moved the
// row since it was made. A row that is in no table is left alone.
void deselect(F2TableRow& row) {
    if (auto table = row.tableView(); table && row.indexPath) table->deselectRow(*row.indexPath, true);
}

}  // namespace

std::shared_ptr<F2EVTSEventDetailsViewController> F2EVTSEventDetailsViewController::controllerWithEvent(
    std::shared_ptr<const F2EVTSEvent> event, std::shared_ptr<F2EVTSProvider> provider, const std::shared_ptr<F2UserContext>& userContext) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2EVTSEventDetailsViewControllerPad>(std::move(event), std::move(provider), userContext);
    return std::make_shared<F2EVTSEventDetailsViewControllerPhone>(std::move(event), std::move(provider), userContext);
}

F2EVTSEventDetailsViewController::F2EVTSEventDetailsViewController(std::shared_ptr<const F2EVTSEvent> event,
                                                                   std::shared_ptr<F2EVTSProvider> provider,
                                                                   const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), event_(std::move(event)), evtsProvider_(std::move(provider)) {
    setTitle(kTitle);
}

F2EVTSEventDetailsViewController::~F2EVTSEventDetailsViewController() = default;

// Uses viewIfLoaded so that asking for the view never loads it as a side effect. The result is
// null before loadView, and callers have to test for that.
std::shared_ptr<F2EVTSEventDetailsView> F2EVTSEventDetailsViewController::eventDetailsView() const {
    return std::dynamic_pointer_cast<F2EVTSEventDetailsView>(viewIfLoaded());
}

std::shared_ptr<F2Table> F2EVTSEventDetailsViewController::dataTable() const {
    const auto view = eventDetailsView();
    return view ? view->staticTableView()->dataTable() : nullptr;
}

// Cells are measured at this width while the table is being built, which can happen before the
// first layout, when the bounds are still zero wide.
double F2EVTSEventDetailsViewController::contentWidth() const {
    const auto view = eventDetailsView();
    if (view && view->bounds().width() > 0) return view->bounds().width();
    // Not laid out yet: the width the screen takes in its stack.
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? 704 : 320;
}

void F2EVTSEventDetailsViewController::loadView() {
    F2ViewController::loadView();
    modalLoadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
    auto root = F2EVTSEventDetailsView::create();
    setView(root);
    // The controller owns the button item and the item keeps its handler, so a strong pointer in
    // the handler would form a cycle and the controller would never be freed.
    std::weak_ptr<F2EVTSEventDetailsViewController> weak = std::static_pointer_cast<F2EVTSEventDetailsViewController>(shared_from_this());
    calendarItem_ = BarButtonItem::createWithImage(Image::named(kCalendarImageName), BarButtonItemStyle::Bordered, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->addToCalendarTapped();
    });
    calendarItem_->setAccessibilityLabel(kCalendarLabel);
    F2NavigationItemAdditions::f2AddRightBarButtonItem(*navigationItem(), calendarItem_);
    // Sets the button's first state: disabled, unless details were already stored before the view
    // was loaded.
    updateButtons();
}

void F2EVTSEventDetailsViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // This runs on every appearance, so coming back from a pushed webcast or document asks again,
    // unforced. Until the new answer arrives the earlier table stays in place.
    if (event_) requestEventDetailsForce(false);
}

void F2EVTSEventDetailsViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    requestEventDetailsForce(force);
}

void F2EVTSEventDetailsViewController::requestEventDetailsForce(bool force) {
    // One request at a time: a call made while another is pending is dropped, not queued, even
    // when it is forced.
    if (refreshTask_ && refreshTask_->isPending()) return;
    if (!event_ || !event_->eventId || !evtsProvider_) return;
    // Shown before the request starts, so that an answer delivered at once still hides it
    // afterwards. The isViewLoaded test keeps view() from loading the view just to show progress.
    if (modalLoadingView_ && isViewLoaded()) modalLoadingView_->showLoadingInView(view(), kLoadingText, 0.65, true, {});
    std::weak_ptr<F2EVTSEventDetailsViewController> weak = std::static_pointer_cast<F2EVTSEventDetailsViewController>(shared_from_this());
    refreshTask_ = evtsProvider_->getEventDetailsForEventParameters(
        F2EVTSEventParameters{.eventId = *event_->eventId}, force,
        [weak](const std::shared_ptr<F2EVTSEventDetails>& details, bool, platform::Date) {
            auto self = weak.lock();
            if (!self) return;
            // Empty details stand in for a null answer. Passing null on would leave the previous
            // table on screen, while an empty object rebuilds it without the old content.
            self->updateEventDetails(details ? details : std::make_shared<F2EVTSEventDetails>());
            if (self->modalLoadingView_) self->modalLoadingView_->hideLoadingAnimated(true);
            self->updateButtons();
        },
        [weak](const platform::Error&) {
            // A failure touches neither the stored details nor the table, so whatever an earlier
            // answer showed remains and the calendar button keeps its state.
            auto self = weak.lock();
            if (self && self->modalLoadingView_) self->modalLoadingView_->hideLoadingAndShowError(kFailedText);
        });
}

void F2EVTSEventDetailsViewController::updateEventDetails(const std::shared_ptr<F2EVTSEventDetails>& details) {
    // Stored before the sections are built, because phoneTableData asks isEarningsReleaseOrCall,
    // which reads this member and not the argument. Set later, it would judge the new numbers by
    // the previous event type.
    eventDetails_ = details;
    if (!details) return;
    auto table = F2Table::tableWithTitle(std::string());
    // The order in this list is the order on screen, and a null section is left out. phoneSection
    // never returns null, so an event without any numbers still adds a section, only one without
    // rows.
    for (const auto& section : {eventInfoSection(*details), phoneSection(details), resourcesSection(details), financialDataSection(*details)})
        if (section) table->addSection(section);
    // Without a loaded view the details are still stored but the table built above is dropped. A
    // later answer builds a new one.
    if (const auto view = eventDetailsView()) {
        view->staticTableView()->setDataTable(table);
        view->staticTableView()->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
        view->staticTableView()->reloadData();
    }
}

void F2EVTSEventDetailsViewController::updateButtons() {
    // Any stored details enable the button, even empty ones. A missing date is caught later, by
    // the age test and by calendarEvent.
    if (calendarItem_) calendarItem_->setEnabled(eventDetails_ != nullptr);
}

// Decides whether phoneTableData keeps a placeholder row for a missing number. False while no
// details are stored.
bool F2EVTSEventDetailsViewController::isEarningsReleaseOrCall() const {
    return eventDetails_ && (eventDetails_->eventType == F2EVTSEventType::kEarningsRelease || eventDetails_->eventType == F2EVTSEventType::kEarningsCall);
}

// --- Information.

std::shared_ptr<F2TableSection> F2EVTSEventDetailsViewController::eventInfoSection(const F2EVTSEventDetails&) { return nullptr; }

std::shared_ptr<F2TableSection> F2EVTSEventDetailsViewController::eventInfoSectionWithCell(const std::shared_ptr<F2EVTSEventInfoCell>& cell,
                                                                                         const F2EVTSEventDetails& details) {
    auto section = F2TableSection::sectionWithTitle(std::string());
    cell->textLabel()->setText(details.eventDesc.value_or(""));
    cell->detailTextLabel()->setText(details.companies.empty() ? std::string() : details.companies.front().name.value_or(""));
    // Without a specified market time the event stands for a day only: the time is hidden here,
    // and calendarEvent makes an all-day entry of it.
    const bool marketTime = event_ && event_->marketTimeSpecified;
    if (event_ && event_->dateTime) cell->setDate(*event_->dateTime, marketTime);
    cell->setShowTime(marketTime);
    const std::string location = details.eventInformationDetail ? details.eventInformationDetail->asString() : std::string();
    if (!location.empty()) cell->locationValueLabel()->setText(location);
    const double width = contentWidth();
    // Asked for last, once all the content is in the cell. The same height then goes to both the
    // cell's frame and its row, and the two have to agree.
    const double height = cell->cellHeightForWidth(width);
    cell->setFrame({0, 0, width, height});
    section->addRow(F2TableRow::rowWithCell(cell, height));
    return section;
}

// --- Dial-in numbers.

std::string F2EVTSEventDetailsViewController::numberOrLink(const std::string& number, long long pin) {
    // A PIN of zero or less means there is none, and the number is returned unchanged.
    return pin > 0 ? number + ";" + std::to_string(pin) : number;
}

// For example, "(212) 555-0100" with PIN 42 becomes "212 555-0100;42", and with PIN 0 it becomes
// "212 555-0100". Only the parentheses are removed; spaces and dashes stay.
std::string F2EVTSEventDetailsViewController::phoneNumber(const std::string& number, long long pin) {
    std::string bare;
    for (const char c : number)
        if (c != '(' && c != ')') bare += c;
    return numberOrLink(bare, pin);
}

// The label shows the number as it was received, parentheses included, and the PIN is handed to
// the cell separately. The joined form from phoneNumber is used for dialling, copying and calendar
// notes instead.
std::shared_ptr<F2EVTSPhoneCell> F2EVTSEventDetailsViewController::phoneNumberCell(const std::optional<std::string>& number, long long pin,
                                                                                   const std::string& phoneType) {
    auto cell = F2EVTSPhoneCell::create();
    cell->callTypeLabel()->setText(phoneType);
    if (nonEmpty(number)) {
        cell->textLabel()->setText(*number);
        cell->setPin(pin);
    } else {
        cell->textLabel()->setText(kEmptyNumber);
        // Placeholder rows must not react to taps: the cell is disabled and unselectable here, and
        // the callers give such a row no didSelect handler.
        cell->setEnabled(false);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    return cell;
}

// Builds one side of the phone group, and is called once with the live call's values and once with
// the replay's. Rows come in a fixed order: domestic, international, webcast.
std::shared_ptr<F2Table> F2EVTSEventDetailsViewController::phoneTableData(const std::optional<std::string>& domesticPhone, long long domesticPin,
                                                                           const std::optional<std::string>& internationalPhone,
                                                                           long long internationalPin, const std::optional<std::string>& url,
                                                                           long long urlPin, bool) {
    auto table = F2Table::tableWithTitle(std::string());
    auto section = F2TableSection::sectionWithTitle(std::string());
    const bool earnings = isEarningsReleaseOrCall();
    std::weak_ptr<F2EVTSEventDetailsViewController> weak = std::static_pointer_cast<F2EVTSEventDetailsViewController>(shared_from_this());
    // Only the domestic number may be offered the in-house phone service.
    const auto numberRow = [&](const std::optional<std::string>& number, long long pin, const char* type, bool viaInHouse) {
        // Earnings releases and calls keep a row for a missing number, showing "- -", while other
        // events drop it. With only an international number, an earnings call gets two rows here
        // and any other event gets one.
        if (!nonEmpty(number) && !earnings) return;
        auto row = F2TableRow::rowWithCell(phoneNumberCell(number, pin, type), F2EVTSPhoneCell::cellHeight());
        if (nonEmpty(number)) {
            // Worked out now and copied into the handler. The number parameter refers to the
            // caller's details, which may be gone by the time the row is tapped.
            const std::string dial = phoneNumber(*number, pin);
            row->menuControllerCopyableText = dial;
            row->didSelect = [weak, dial, viaInHouse](F2TableRow& selected) {
                deselect(selected);
                auto self = weak.lock();
                if (!self) return;
                F2PhoneNumberHandler::callPhoneNumber(dial, false, viaInHouse ? self->userContext() : nullptr);
            };
        }
        section->addRow(row);
    };
    numberRow(domesticPhone, domesticPin, "Domestic", true);
    numberRow(internationalPhone, internationalPin, "International", false);
    // The webcast row has no placeholder: without an address it is left out, even for earnings
    // events. It reuses the phone cell with the images swapped. The PIN goes to the cell only and
    // is not joined to the address that is opened.
    if (nonEmpty(url)) {
        auto cell = F2EVTSPhoneCell::create();
        cell->callTypeLabel()->setText("");
        cell->textLabel()->setText("Webcast");
        cell->phoneImage()->setHidden(true);
        cell->webcastImage()->setHidden(false);
        cell->setPin(urlPin);
        auto row = F2TableRow::rowWithCell(cell, F2EVTSPhoneCell::cellHeight());
        const std::string address = *url;
        row->didSelect = [weak, address](F2TableRow& selected) {
            deselect(selected);
            if (auto self = weak.lock()) self->openWebcast(address);
        };
        section->addRow(row);
    }
    // With no rows the table is returned without a section. That zero section count is how
    // setEmptyPhoneSectionsIfNecessaryInPhoneGroup recognises a side that has nothing to show.
    if (section->rowCount() > 0) table->addSection(section);
    return table;
}

// Adds the two placeholder rows directly instead of through phoneTableData, which would drop empty
// numbers for events other than earnings and return a table without sections.
std::shared_ptr<F2Table> F2EVTSEventDetailsViewController::createEmptyPhoneSection() {
    auto table = F2Table::tableWithTitle(std::string());
    auto section = F2TableSection::sectionWithTitle(std::string());
    for (const char* type : {"Domestic", "International"})
        section->addRow(F2TableRow::rowWithCell(phoneNumberCell(std::string(), 0, type), F2EVTSPhoneCell::cellHeight()));
    table->addSection(section);
    return table;
}

// Evens out the two sides of the switch. When only the live call has entries, the replay side gets
// the two "- -" rows, and the other way round, so switching never leads to a blank side. When both
// are empty both stay empty, and no placeholders are made for an event without any phone data.
void F2EVTSEventDetailsViewController::setEmptyPhoneSectionsIfNecessaryInPhoneGroup(F2EVTSPhoneGroupCell& group) {
    const auto sections = [](const std::shared_ptr<F2Table>& table) { return table ? table->sectionCount() : 0; };
    const std::size_t callIn = sections(group.cellInPhoneTable()->dataTable());
    const std::size_t replay = sections(group.replayPhoneTable()->dataTable());
    if (callIn > 0 && replay == 0) group.setReplayPhones(createEmptyPhoneSection());
    else if (replay > 0 && callIn == 0) group.setCallInPhones(createEmptyPhoneSection());
}

std::shared_ptr<F2TableSection> F2EVTSEventDetailsViewController::phoneSection(const std::shared_ptr<F2EVTSEventDetails>& details) {
    auto section = F2TableSection::sectionWithTitle(std::string());
    auto group = F2EVTSPhoneGroupCell::create("F2EVTSPhoneGroupCell");
    // A provisional frame with just the switch's height. The real height is known only after both
    // tables are set and a side is chosen.
    group->setFrame({0, 0, contentWidth(), F2EVTSPhoneGroupCell::kSwitchHeight});
    group->setCallInPhones(phoneTableData(details->domesticPhone, details->domesticPin, details->internationalPhone,
                                          details->internationalPin, details->urlLive, details->urlLivePin, false));
    group->setReplayPhones(phoneTableData(details->domesticReplayPhone, details->domesticReplayPin, details->internationalReplayPhone,
                                          details->internationalReplayPin, details->urlReplay, details->urlReplayPin, true));
    setEmptyPhoneSectionsIfNecessaryInPhoneGroup(*group);
    // An event whose start has passed opens on its replay side; one without a date keeps the
    // group's initial side. The side has to be chosen before cellHeight() is read below, since the
    // height can differ between the two.
    if (details->dateTime && *details->dateTime < platform::Date::now()) group->selectReplaySection();
    // Replaced on every rebuild, so that selectedPhoneSectionChanged works on the row of the
    // current table and not on one from an earlier answer.
    phoneGroupRow_ = F2TableRow::rowWithCell(group);
    phoneGroupRow_->cellHeight = group->cellHeight();
    group->setFrame({0, 0, contentWidth(), phoneGroupRow_->cellHeight});
    if (!group->isEmpty()) {
        std::weak_ptr<F2EVTSEventDetailsViewController> weak = std::static_pointer_cast<F2EVTSEventDetailsViewController>(shared_from_this());
        // The cell's own control keeps this handler, so a strong pointer to the cell would keep it
        // alive through itself after the table is replaced.
        std::weak_ptr<F2EVTSPhoneGroupCell> weakGroup = group;
        group->segmentedControl()->setDidSelectSegment([weak, weakGroup](F2SegmentedControl&, std::uint32_t) {
            // The cell switches sides first, because selectedPhoneSectionChanged then reads the
            // cell's height for the side now showing.
            if (auto cell = weakGroup.lock()) cell->segControlDidChange();
            if (auto self = weak.lock()) self->selectedPhoneSectionChanged();
        });
        section->addRow(phoneGroupRow_);
    }
    return section;
}

void F2EVTSEventDetailsViewController::selectedPhoneSectionChanged() {
    if (!phoneGroupRow_) return;
    if (const auto group = std::dynamic_pointer_cast<F2EVTSPhoneGroupCell>(phoneGroupRow_->cell())) {
        // The height is stored in the row, so a switch of sides must write it again and resize the
        // cell before the reload. Otherwise the new side would be shown at the old side's height.
        phoneGroupRow_->cellHeight = group->cellHeight();
        group->setFrame({0, 0, contentWidth(), phoneGroupRow_->cellHeight});
    }
    if (const auto view = eventDetailsView()) view->staticTableView()->reloadData();
}

// --- Resources and figures.

std::shared_ptr<F2TableSection> F2EVTSEventDetailsViewController::resourcesSection(const std::shared_ptr<F2EVTSEventDetails>&) {
    return nullptr;
}

std::shared_ptr<F2TableSection> F2EVTSEventDetailsViewController::financialDataSection(const F2EVTSEventDetails&) {
    // The figures come from the event given to the constructor, not from the fetched details, so a
    // refresh does not change them. Without an earnings release in that event the section is left
    // out.
    if (!event_ || !event_->eventDescription.earningsRelease) return nullptr;
    auto section = F2TableSection::sectionWithTitle(std::string("Financial Data"));
    section->headerHeight = kSectionHeaderHeight;
    auto cell = F2EVTSEventFinancialDataCell::create();
    cell->setEarningsRelease(*event_->eventDescription.earningsRelease);
    section->addRow(F2TableRow::rowWithCell(cell, F2EVTSEventFinancialDataCell::cellHeight()));
    return section;
}

void F2EVTSEventDetailsViewController::openWebcast(const std::string& address) {
    const auto url = platform::Url::parse(address);
    const auto stack = F2ViewControllerAppStack::appStack(std::static_pointer_cast<ViewController>(shared_from_this()));
    // An address that does not parse, or a screen for which no stack is found, makes the tap do
    // nothing.
    if (!url || !stack) return;
    auto page = F2NewsWebViewController::create(userContext());
    page->setTitle("Webcast");
    // The page loads web addresses only; another scheme leaves it empty.
    page->setURL(*url);
    stack->pushViewController(page, F2AppStackContextDetail, true);
}

void F2EVTSEventDetailsViewController::openPressRelease(const std::string& suid) {
    if (suid.empty()) return;
    F2ViewControllerSegue::performSegue(std::static_pointer_cast<ViewController>(shared_from_this()), F2NewsStorySegue::segueWithSuid(suid),
                                        true);
}

// Finds or creates the document's record, makes sure it is queued, then pushes the viewer without
// waiting for the document to arrive.
void F2EVTSEventDetailsViewController::openTranscript(const std::shared_ptr<F2EVTSEventDetails>& details) {
    if (!details || !nonEmpty(details->CFDocid)) return;
    const auto context = userContext();
    const auto manager = context ? context->researchManager() : nullptr;
    if (!manager) return;
    // The manager is searched by the prefixed form, so a CFDocid of "123" is looked up as
    // "CF_123". The info used to create a document carries the id without the prefix.
    auto document = manager->findDocumentForID("CF_" + *details->CFDocid);
    if (!document) {
        KXAResearchEventInfo info;
        info.pressRelease = details->pressRelease.value_or("");
        info.CFDocid = *details->CFDocid;
        for (const auto& company : details->companies) info.companyNames.push_back(company.name.value_or(""));
        info.eventDesc = details->eventDesc.value_or("");
        document = manager->createDocumentForEVTSEvent(info);
    }
    if (!document) return;
    // The failed state is tested first, because a failed document may already have a queue time
    // and would otherwise be passed over. One that has a queue time and has not failed is left as
    // it is, so opening it again does not queue it twice.
    if (document->failed) manager->retryFailedDocument(document);
    else if (!document->queueTime) manager->queueDocument(document);
    const auto stack = F2ViewControllerAppStack::appStack(std::static_pointer_cast<ViewController>(shared_from_this()));
    if (!stack) return;
    if (auto viewer = F2DocumentViewController::create(context, manager, document)) stack->pushViewController(viewer, F2AppStackContextDetail, true);
}

// --- The calendar.

void F2EVTSEventDetailsViewController::addToCalendarTapped() {
    // Made on the first tap and then kept, since "Proceed" in the alert for past events uses the
    // same store later.
    if (!eventStore_) eventStore_ = platform::EventStore::create();
    std::weak_ptr<F2EVTSEventDetailsViewController> weak = std::static_pointer_cast<F2EVTSEventDetailsViewController>(shared_from_this());
    // The store and the date are copied into the handler, which may run off the main thread, where
    // the controller's members must not be read. The copy also keeps the store alive until the
    // answer comes.
    const auto store = eventStore_;
    const std::optional<platform::Date> date = event_ ? event_->dateTime : std::nullopt;
    // The answer may come on any thread: only the date test is made there.
    eventStore_->requestAccessToEntityType(platform::EventStore::EntityType::Event, [weak, store, date](bool granted) {
        if (!granted) {
            platform::dispatch::Queue::main()->async([weak] {
                if (auto self = weak.lock()) self->presentNoPermissionsAlert();
            });
            return;
        }
        const bool recent = isNoOlderThanADay(date, platform::Date::now());
        platform::dispatch::Queue::main()->async([weak, store, recent] {
            // The weak pointer is locked only here, on the main thread. Locking it in the outer
            // handler could make that thread the last owner and destroy the controller there.
            auto self = weak.lock();
            if (!self) return;
            if (recent) self->presentEventEditViewControllerWithEventStore(store);
            else self->presentEventInPastAlert();
        });
    });
}

bool F2EVTSEventDetailsViewController::isNoOlderThanADay(const std::optional<platform::Date>& date, platform::Date now) {
    if (!date) return false;
    KXDateComponentsDelta dayBack;
    dayBack.days = -1;
    // With now at 10 June 15:00 the limit is 9 June 15:00: an event at exactly that time still
    // passes, and one at 14:59 that day does not.
    return date->secondsSince1970 >= NSDateKXAdditions::dateByAddingComponents(dayBack, now).secondsSince1970;
}

void F2EVTSEventDetailsViewController::presentNoPermissionsAlert() {
    AlertView::create(kNoPermissionTitle, kNoPermissionMessage, {}, platform::Bundle::main().localizedString("OK"))->show();
}

void F2EVTSEventDetailsViewController::presentEventInPastAlert() {
    const auto& bundle = platform::Bundle::main();
    std::weak_ptr<F2EVTSEventDetailsViewController> weak = std::static_pointer_cast<F2EVTSEventDetailsViewController>(shared_from_this());
    // The controller goes in as the delegate, weakly, so an alert left open does not keep a closed
    // screen alive. The choice comes back through clickedButtonAtIndex.
    AlertView::create(kPastTitle, kPastMessage, weak, bundle.localizedString("Cancel"), {bundle.localizedString("Proceed")})->show();
}

void F2EVTSEventDetailsViewController::clickedButtonAtIndex(AlertView& alert, long buttonIndex) {
    // "Proceed" is the only button besides Cancel, so it is the first other button. Any other
    // index ends the flow without adding anything.
    if (buttonIndex != alert.firstOtherButtonIndex()) return;
    std::weak_ptr<F2EVTSEventDetailsViewController> weak = std::static_pointer_cast<F2EVTSEventDetailsViewController>(shared_from_this());
    // Put off to a later turn of the main queue, so that the editor is not presented from inside
    // the alert's own callback.
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->presentEventEditViewControllerWithEventStore(self->eventStore_);
    });
}

// Each entry is a heading line followed by its value: "(212) 555-0100" with PIN 42 gives "Domestic
// Call-In" and then "212 555-0100;42". Only the live call is covered, not the replay, and with no
// numbers and no webcast the notes are empty.
std::string F2EVTSEventDetailsViewController::eventNotesForEvent(const F2EVTSEventDetails& details) {
    std::string notes;
    if (nonEmpty(details.domesticPhone)) notes += "Domestic Call-In\n" + phoneNumber(*details.domesticPhone, details.domesticPin) + "\n";
    if (nonEmpty(details.internationalPhone))
        notes += "International Call-In\n" + phoneNumber(*details.internationalPhone, details.internationalPin) + "\n";
    if (nonEmpty(details.urlLive)) {
        notes += "Webcast (live)\n" + *details.urlLive + "\n";
        // The webcast PIN gets a line of its own, because joining it with ";" as for phone numbers
        // would change the address.
        if (details.urlLivePin > 0) notes += "PIN: " + std::to_string(details.urlLivePin) + "\n";
    }
    return notes;
}

std::optional<platform::CalendarEvent> F2EVTSEventDetailsViewController::calendarEvent() const {
    if (!eventDetails_ || !event_ || !event_->dateTime) return std::nullopt;
    const auto& details = *eventDetails_;
    platform::CalendarEvent calendar;
    const bool marketTime = event_->marketTimeSpecified;
    // A timed event is placed in the device's zone. A day without a time is placed in UTC, so that
    // its date does not shift with where the device is.
    calendar.timeZone = marketTime ? platform::text::TimeZone::local().name() : std::string("UTC");
    const std::string company = details.companies.empty() ? std::string() : details.companies.front().name.value_or("");
    // Only the first company is named, followed by " - " and the description. With no companies
    // the description stands alone, without the dash.
    calendar.title = (details.companies.empty() ? std::string() : company + " - ") + details.eventDesc.value_or("");
    calendar.startDate = *event_->dateTime;
    calendar.allDay = !marketTime;
    // A timed event starting at 14:00 ends at 15:00. An all-day entry ends at its own start, which
    // keeps it to a single day.
    calendar.endDate = marketTime ? calendar.startDate.addingTimeInterval(kEventLength) : calendar.startDate;
    calendar.notes = eventNotesForEvent(details);
    // Marked free so that the entry does not make the user appear busy at that time.
    calendar.availability = platform::EventAvailability::Free;
    if (details.eventInformationDetail) calendar.location = details.eventInformationDetail->asString();
    return calendar;
}

void F2EVTSEventDetailsViewController::presentEventEditViewControllerWithEventStore(const std::shared_ptr<platform::EventStore>& store) {
    // Built from the details stored at this moment, not at the time of the tap, as a refresh may
    // have replaced them while the access question or the alert was open.
    auto calendar = calendarEvent();
    if (!calendar) {
        // Without a start the editor would open on nothing ("Proceed" on an undated event).
        KXLOG_WARN(KXConsoleCategory::EVTS, "%s", "Not adding an event without a date to the calendar");
        return;
    }
    auto editor = EventEditViewController::create();
    editor->setEventStore(store);
    editor->setEditViewDelegate(std::static_pointer_cast<F2EVTSEventDetailsViewController>(shared_from_this()));
    editor->setEvent(std::move(*calendar));
    // Showing the editor is left to the phone or pad form, which also receives the button that
    // started the flow.
    presentCalendarViewController(editor, calendarItem_);
}

// Empty here, so a form that does not override this never shows the editor.
void F2EVTSEventDetailsViewController::presentCalendarViewController(const std::shared_ptr<EventEditViewController>&,
                                                                     const std::shared_ptr<BarButtonItem>&) {}

// Does nothing by default; a form that presents the editor overrides this to act when the user
// finishes with it.
void F2EVTSEventDetailsViewController::eventEditViewControllerDidCompleteWithAction(EventEditViewController&, EventEditViewAction) {}
