#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/EventEditViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform {
class EventStore;
}
namespace platform::ui {
class BarButtonItem;
}
class F2AsyncTask;
class F2EVTSEventDetailsView;
class F2EVTSEventInfoCell;
class F2EVTSPhoneCell;
class F2EVTSPhoneGroupCell;
class F2EVTSProvider;
class F2ModalLoadingView;
class F2Table;
class F2TableRow;
class F2TableSection;
struct F2EVTSEvent;
struct F2EVTSEventDetails;

// One event in full: description, company, date, time and venue; the dial-in numbers and
// webcasts of the live call and of the replay; the press release and transcript; the earnings
// figures. The table is rebuilt whole on every answer. The calendar button adds the event to the
// device calendar through the system's editor (after "This event has passed." for one more than a
// day old, or without a date). Made without an event it is the pad's empty details pane: it never
// asks and its calendar button stays disabled. Answers and the calendar's access answer reach the
// screen weakly on the main thread. The phone and pad forms differ in the information cell, the
// resources and how the editor is shown.
class F2EVTSEventDetailsViewController : public F2ViewController,
                                         public platform::ui::EventEditViewDelegate,
                                         public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kTitle = "Event Details";
    static constexpr const char* kLoadingText = "Loading event details...";
    static constexpr const char* kFailedText = "Failed to load event details.";
    static constexpr const char* kCalendarImageName = "global_btn_calendar";
    static constexpr const char* kCalendarLabel = "Add to Calendar";
    static constexpr const char* kNoPermissionTitle = "Action Not Permitted";
    static constexpr const char* kNoPermissionMessage =
        "To add this event to your calendar please enable the option in Settings->Privacy->Calendars.";
    static constexpr const char* kPastTitle = "This event has passed.";
    static constexpr const char* kPastMessage = "Do you still want to add it to your calendar?";
    static constexpr const char* kEmptyNumber = "- -";
    static constexpr double kSectionHeaderHeight = 20;

    // The pad's form on a pad, else the phone's.
    static std::shared_ptr<F2EVTSEventDetailsViewController> controllerWithEvent(std::shared_ptr<const F2EVTSEvent> event,
                                                                                std::shared_ptr<F2EVTSProvider> provider,
                                                                                const std::shared_ptr<F2UserContext>& userContext);
    F2EVTSEventDetailsViewController(std::shared_ptr<const F2EVTSEvent> event, std::shared_ptr<F2EVTSProvider> provider,
                                     const std::shared_ptr<F2UserContext>& userContext);
    ~F2EVTSEventDetailsViewController() override;

    const std::shared_ptr<const F2EVTSEvent>& event() const { return event_; }
    const std::shared_ptr<F2EVTSEventDetails>& eventDetails() const { return eventDetails_; }
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return refreshTask_; }
    const std::shared_ptr<F2ModalLoadingView>& modalLoadingView() const { return modalLoadingView_; }
    const std::shared_ptr<F2TableRow>& phoneGroupRow() const { return phoneGroupRow_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& calendarItem() const { return calendarItem_; }
    const std::shared_ptr<platform::EventStore>& eventStore() const { return eventStore_; }
    std::shared_ptr<F2EVTSEventDetailsView> eventDetailsView() const;
    // The table shown (none before the first answer).
    std::shared_ptr<F2Table> dataTable() const;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    bool usesMarketData() const override { return true; }

    void requestEventDetailsForce(bool force);
    void updateEventDetails(const std::shared_ptr<F2EVTSEventDetails>& details);
    void updateButtons();

    // Sections (none to leave one out).
    virtual std::shared_ptr<F2TableSection> eventInfoSection(const F2EVTSEventDetails& details);
    std::shared_ptr<F2TableSection> phoneSection(const std::shared_ptr<F2EVTSEventDetails>& details);
    virtual std::shared_ptr<F2TableSection> resourcesSection(const std::shared_ptr<F2EVTSEventDetails>& details);
    std::shared_ptr<F2TableSection> financialDataSection(const F2EVTSEventDetails& details);

    std::shared_ptr<F2Table> phoneTableData(const std::optional<std::string>& domesticPhone, long long domesticPin,
                                            const std::optional<std::string>& internationalPhone, long long internationalPin,
                                            const std::optional<std::string>& url, long long urlPin, bool isReplay);
    std::shared_ptr<F2Table> createEmptyPhoneSection();
    void setEmptyPhoneSectionsIfNecessaryInPhoneGroup(F2EVTSPhoneGroupCell& group);
    std::shared_ptr<F2EVTSPhoneCell> phoneNumberCell(const std::optional<std::string>& number, long long pin, const std::string& phoneType);
    // What is dialled and copied: the number without parentheses, then ";" and the PIN when above 0.
    static std::string phoneNumber(const std::string& number, long long pin);
    static std::string numberOrLink(const std::string& number, long long pin);
    void selectedPhoneSectionChanged();
    bool isEarningsReleaseOrCall() const;

    // Resources.
    void openTranscript(const std::shared_ptr<F2EVTSEventDetails>& details);
    void openPressRelease(const std::string& suid);
    void openWebcast(const std::string& address);

    // The calendar.
    void addToCalendarTapped();
    // Whether an event dated `date` is no older than the same time one calendar day before `now`
    // (on the day clocks change that is 23 or 25 hours); an undated event counts as past.
    static bool isNoOlderThanADay(const std::optional<platform::Date>& date, platform::Date now);
    void presentNoPermissionsAlert();
    void presentEventInPastAlert();
    void presentEventEditViewControllerWithEventStore(const std::shared_ptr<platform::EventStore>& store);
    // The calendar event the editor opens with (none without details or a date).
    std::optional<platform::CalendarEvent> calendarEvent() const;
    static std::string eventNotesForEvent(const F2EVTSEventDetails& details);
    virtual void presentCalendarViewController(const std::shared_ptr<platform::ui::EventEditViewController>& editor,
                                               const std::shared_ptr<platform::ui::BarButtonItem>& button);
    void eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController& controller,
                                                      platform::ui::EventEditViewAction action) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    // Sent by the pad sheet's "Done" before the sheet closes.
    virtual void viewControllerWasDismissed() {}

protected:
    // The information section over the form's own cell.
    std::shared_ptr<F2TableSection> eventInfoSectionWithCell(const std::shared_ptr<F2EVTSEventInfoCell>& cell,
                                                             const F2EVTSEventDetails& details);
    double contentWidth() const;

private:
    std::shared_ptr<const F2EVTSEvent> event_;
    std::shared_ptr<F2EVTSProvider> evtsProvider_;
    std::shared_ptr<F2EVTSEventDetails> eventDetails_;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::shared_ptr<F2ModalLoadingView> modalLoadingView_;
    std::shared_ptr<F2TableRow> phoneGroupRow_;
    std::shared_ptr<platform::ui::BarButtonItem> calendarItem_;
    std::shared_ptr<platform::EventStore> eventStore_;
};
