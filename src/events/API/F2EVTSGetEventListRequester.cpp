/*
 * Fetches a list of events and turns the reply into a list object. A request goes through a fresh
 * controller, and its reply is parsed inside the task handed back to the caller. Parsing runs from
 * the outside in: the reply gives rows, a row gives an event, and an event's description may hold
 * earnings figures. Some event fields depend on earlier ones, as a missing description is made up
 * from the event type, period and year.
 */
#include "src/events/API/F2EVTSGetEventListRequester.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2DataRequesterController.h"
#include "src/events/API/F2EVTSGetEventsListRequest.h"
#include "src/events/API/F2EVTSReplyReading.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventType.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

using evts_reply::integer;
using evts_reply::text;

std::shared_ptr<F2EVTSGetEventListRequester> F2EVTSGetEventListRequester::initWithDataRequester(std::shared_ptr<F2DataRequester> requester) {
    return std::make_shared<F2EVTSGetEventListRequester>(std::move(requester));
}

F2EVTSGetEventListRequester::F2EVTSGetEventListRequester(std::shared_ptr<F2DataRequester> requester)
    : dataRequester_(std::move(requester)) {}

std::shared_ptr<F2AsyncTaskBlock> F2EVTSGetEventListRequester::requestEventListForParameters(const F2EVTSEventListParameters& parameters,
                                                                                            bool force, Success success, Fail fail) {
    auto task = F2AsyncTaskBlock::task();
    // A missing data requester is reported as a failure with code 1 through the task, before any
    // controller is made.
    if (!dataRequester_) {
        task->execute([&] {
            if (fail) fail(platform::Error(kErrorDomain, 1));
        });
        return task;
    }
    auto controller = F2DataRequesterController::create(dataRequester_);
    controller->setStaleTimeInSeconds(kStaleTimeInSeconds);
    controller->execute(
        F2EVTSGetEventsListRequest::initWithParameters(parameters),
        [task, success](const F2DataRequester::Request&, const platform::Value& reply, platform::Date date, bool fromCache) {
            // The block refers to the callback's parameters by reference and so must run before
            // the callback returns. The task itself is captured by value, so it outlives the call
            // that started the request.
            task->execute([&] {
                auto list = parseEventListFromDictionary(reply);
                if (success) success(list, fromCache, date);
            });
        },
        [task, fail](const F2DataRequester::Request&, const std::string&, int code) {
            task->execute([&] {
                if (fail) fail(platform::Error(kErrorDomain, code));
            });
        },
        force);
    return task;
}

std::shared_ptr<F2EVTSEventList> F2EVTSGetEventListRequester::parseEventListFromDictionary(const platform::Value& reply) {
    const auto& body = reply["EventListVX"];
    std::vector<std::shared_ptr<const F2EVTSEvent>> events;
    // A reply without a "Rows" array gives an empty list rather than a failure.
    if (const auto* rows = body["Rows"].arrayPtr()) {
        events.reserve(rows->size());
        // No row is skipped, whatever its shape, so the number of events equals the number of rows
        // and can be compared with the total below.
        for (const auto& row : *rows) events.push_back(parseEventFromDictionary(row));
    }
    const auto& total = body["TotalFound"];
    // A total of 1800 with 1500 rows marks the list truncated; 1500 with 1500 does not. A total
    // that is missing or not a number leaves it unmarked. This must be worked out before the
    // events are moved into the list, as the count is read from the vector.
    const bool truncated = total.isNumber() && total.intValue() != static_cast<std::int64_t>(events.size());
    return F2EVTSEventList::create(std::move(events), truncated);
}

std::shared_ptr<F2EVTSEvent> F2EVTSGetEventListRequester::parseEventFromDictionary(const platform::Value& row) {
    auto event = std::make_shared<F2EVTSEvent>();
    event->eventDescription = parseEventDescriptionFromDictionary(row["Description"]);
    event->eventId = text(row["Key"]);
    // The key may come as a text or as a number; a number is turned into text so that ids have one
    // form. Any other kind leaves the event without an id.
    if (!event->eventId && row["Key"].isNumber()) event->eventId = row["Key"].stringValue();
    event->eventType = F2EVTSEventType::eventTypeFromString(text(row["EventType"]));
    const auto& dateTime = row["DateTime"];
    if (const auto value = text(dateTime["Value"])) event->dateTime = NSDateKXAdditions::dateFromISO8601DateString(*value);
    // Without "MarketTime" the time counts as specified. Once the member is there, only the exact
    // text "Specified" keeps it so; another text or a non-text value gives false.
    event->marketTimeSpecified = true;
    if (dateTime.contains("MarketTime")) event->marketTimeSpecified = text(dateTime["MarketTime"]) == std::string("Specified");
    const auto transcript = integer(row["TranscriptStatus"]);
    // 10 means available, 8 and 9 mean pending, and other values, including the 0 read for a
    // missing member, mean none.
    event->transcriptStatus = transcript == 10 ? F2EVTSEvent::kTranscriptAvailable
                              : (transcript == 8 || transcript == 9) ? F2EVTSEvent::kTranscriptPending
                                                                     : F2EVTSEvent::kTranscriptNone;
    const auto confirmation = text(row["Confirmation"]);
    event->confirmationStatus = confirmation == std::string("Confirmed")   ? F2EVTSEvent::kConfirmed
                                : confirmation == std::string("Estimated") ? F2EVTSEvent::kEstimated
                                                                           : F2EVTSEvent::kConfirmationNone;
    // Only the bit of value 2 counts: 3 & 2 is 2, so 3 gives true, while 4 & 2 is 0 and gives
    // false.
    event->hasPressRelease = (integer(row["ValidUrl"]) & 2) != 0;

    // This is a reference into the event, so assigning to it below changes the event's own
    // description.
    auto& desc = event->eventDescription.desc;
    if (!desc || desc->empty()) {
        const auto period = text(row["Period"]);
        const auto year = integer(row["Year"]);
        // Needs the event type set above. Period "Q2" and year 2024 on an earnings call give "Q2
        // 2024 Earnings Call". Other event types, an empty period or a year of 0 leave the
        // description as it was.
        if (period && !period->empty() && year > 0) {
            if (event->eventType == F2EVTSEventType::kEarningsCall) desc = *period + " " + std::to_string(year) + " Earnings Call";
            else if (event->eventType == F2EVTSEventType::kEarningsRelease) desc = *period + " " + std::to_string(year) + " Earnings Release";
        }
    }
    event->companyName = text(row["Company"]["Name"]);
    event->companyTicker = text(row["Company"]["Ticker"]);
    return event;
}

F2EVTSEventDescription F2EVTSGetEventListRequester::parseEventDescriptionFromDictionary(const platform::Value& description) {
    F2EVTSEventDescription result;
    result.desc = text(description["Other"]);
    // The figures are read only when the member exists, so an event without them is not given a
    // set of zeros by this function.
    if (description.contains("EarningsRelease")) result.earningsRelease = parseEarningsReleaseFromDictionary(description["EarningsRelease"]);
    return result;
}

// A missing figure reads as 0 and cannot be told from a real 0 in the result.
F2EVTSEventEarningsRelease F2EVTSGetEventListRequester::parseEarningsReleaseFromDictionary(const platform::Value& figures) {
    F2EVTSEventEarningsRelease result;
    result.year = static_cast<int>(figures["Year"].intValue(0));
    result.actual = figures["Actual"].doubleValue(0);
    result.estimate = figures["Estimate"].doubleValue(0);
    result.surprise = figures["Surprise"].doubleValue(0);
    result.guidance = figures["Guidance"].doubleValue(0);
    return result;
}
