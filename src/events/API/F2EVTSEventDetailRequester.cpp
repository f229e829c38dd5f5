/*
 * Fetches one event's details and turns the service's reply into a details object. Each call makes
 * its own task and its own controller over the shared data requester. The controller's reply
 * callback unwraps the reply, parses it inside the task and then calls the caller's success
 * callback; its failure callback wraps the code in an error the same way. The parsing functions
 * are static and build their results from the reply alone, with one function filling the whole
 * object and the others supplying its venue, companies and status values.
 */
#include "src/events/API/F2EVTSEventDetailRequester.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2DataRequesterController.h"
#include "src/events/API/F2EVTSEventDetailRequest.h"
#include "src/events/API/F2EVTSReplyReading.h"
#include "src/events/Model/F2EVTSEventDetails.h"
#include "src/events/Model/F2EVTSEventType.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

using evts_reply::integer;
using evts_reply::text;

std::shared_ptr<F2EVTSEventDetailRequester> F2EVTSEventDetailRequester::initWithDataRequester(std::shared_ptr<F2DataRequester> requester) {
    return std::make_shared<F2EVTSEventDetailRequester>(std::move(requester));
}

F2EVTSEventDetailRequester::F2EVTSEventDetailRequester(std::shared_ptr<F2DataRequester> requester) : dataRequester_(std::move(requester)) {}

std::shared_ptr<F2AsyncTaskBlock> F2EVTSEventDetailRequester::requestEventDetailsForEventParameters(const F2EVTSEventParameters& parameters,
                                                                                                  bool force, Success success, Fail fail) {
    auto task = F2AsyncTaskBlock::task();
    // Without a data requester nothing is sent. The failure still goes through the task, with code
    // 1, so the caller gets a task back on this path too.
    if (!dataRequester_) {
        task->execute([&] {
            if (fail) fail(platform::Error(kErrorDomain, 1));
        });
        return task;
    }
    auto controller = F2DataRequesterController::create(dataRequester_);
    controller->setStaleTimeInSeconds(kStaleTimeInSeconds);
    controller->execute(
        F2EVTSEventDetailRequest::initWithParameters(parameters),
        [task, success](const F2DataRequester::Request&, const platform::Value& reply, platform::Date date, bool fromCache) {
            // The callback holds the task by value, which keeps it alive until the reply comes.
            // The inner block captures by reference, so it has to run before the callback returns:
            // reply, date and fromCache are the callback's own parameters.
            task->execute([&] {
                auto details = parseEventDetailsFromDictionary(reply["EventDetailV8"]);
                // Both callbacks are optional; an empty std::function would throw when called.
                if (success) success(details, fromCache, date);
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

// The match is exact and case-sensitive, so "final" gives kResourceNA just as a missing status
// does. Summary and audio statuses go through this function too, so a new word here changes all
// three.
int F2EVTSEventDetailRequester::transcriptStatusFromString(const std::optional<std::string>& status) {
    if (!status) return F2EVTSEventDetails::kResourceNA;
    if (*status == "Expected") return F2EVTSEventDetails::kResourceExpected;
    if (*status == "Initial") return F2EVTSEventDetails::kResourceInitial;
    if (*status == "Final") return F2EVTSEventDetails::kResourceFinal;
    return F2EVTSEventDetails::kResourceNA;
}

// A value that is not an object gives no venue at all, while an empty object gives a venue with
// ids of 0 and no texts. Callers can therefore tell the two apart.
std::optional<F2EVTSEventInformationDetail> F2EVTSEventDetailRequester::eventInformationDetailFromDictionary(const platform::Value& information) {
    if (!information.isDictionary()) return std::nullopt;
    F2EVTSEventInformationDetail venue;
    venue.cityId = static_cast<int>(integer(information["CityId"]));
    venue.cityName = text(information["CityName"]);
    venue.stateId = static_cast<int>(integer(information["StateId"]));
    venue.stateName = text(information["StateName"]);
    venue.stateCode = text(information["StateCode"]);
    venue.countryId = static_cast<int>(integer(information["CountryId"]));
    venue.countryName = text(information["CountryName"]);
    venue.countryCode = text(information["CountryCode"]);
    venue.address1 = text(information["Address1"]);
    venue.address2 = text(information["Address2"]);
    venue.address3 = text(information["Address3"]);
    venue.address4 = text(information["Address4"]);
    return venue;
}

std::vector<F2EVTSEventCompany> F2EVTSEventDetailRequester::parseEventCompaniesFromArray(const platform::Value& companies) {
    std::vector<F2EVTSEventCompany> out;
    if (const auto* entries = companies.arrayPtr()) {
        for (const auto& company : *entries) {
            if (!company.isDictionary()) continue;
            // The braces fill the struct by position, so name and ticker must stay in the order
            // its fields are declared. An object with neither member still adds an entry.
            out.push_back({text(company["Name"]), text(company["Ticker"])});
        }
    }
    return out;
}

// Fills a fresh object member by member and does not fail: an absent text stays unset and an
// absent number becomes 0, so a partial reply still gives a usable pointer.
std::shared_ptr<F2EVTSEventDetails> F2EVTSEventDetailRequester::parseEventDetailsFromDictionary(const platform::Value& d) {
    auto details = std::make_shared<F2EVTSEventDetails>();
    details->eventDesc = text(d["Description"]);
    details->companies = parseEventCompaniesFromArray(d["Companies"]);
    // Without a text value the date keeps its default and the date parser is not called.
    if (const auto value = text(d["DateTime"]["Value"])) details->dateTime = NSDateKXAdditions::dateFromISO8601DateString(*value);
    details->eventType = F2EVTSEventType::eventTypeFromString(text(d["EventType"]));
    details->domesticPhone = text(d["DomesticPhone"]);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Webcast only" is dropped, "See Webcast" is kept. The other phone fields are taken as they
    // come.
    if (details->domesticPhone && details->domesticPhone->rfind("Webcast", 0) == 0) details->domesticPhone.reset();
    // A pin of 0 also stands for a missing one, since the reader falls back to 0.
    details->domesticPin = integer(d["DomesticPin"]);
    details->domesticReplayPhone = text(d["DomesticReplayPhone"]);
    details->domesticReplayPin = integer(d["DomesticReplayPin"]);
    details->internationalPhone = text(d["InternationalPhone"]);
    details->internationalPin = integer(d["InternationalPin"]);
    details->internationalReplayPhone = text(d["InternationalReplayPhone"]);
    details->internationalReplayPin = integer(d["InternationalReplayPin"]);
    details->urlLive = text(d["urlLive"]);
    details->urlLivePin = integer(d["urlLivePin"]);
    details->urlReplay = text(d["urlReplay"]);
    details->urlReplayPin = integer(d["urlReplayPin"]);
    details->CFDocid = text(d["CFDocid"]);
    // The press release field comes from the member "Suid", not from one of its own name.
    details->pressRelease = text(d["Suid"]);
    details->transcriptStatus = transcriptStatusFromString(text(d["TranscriptStatus"]));
    details->transcriptSourceString = text(d["TranscriptSourceString"]);
    details->summaryStatus = summaryStatusFromString(text(d["SummaryStatus"]));
    details->summarySourceString = text(d["SummarySourceString"]);
    details->audioStatus = audioStatusFromString(text(d["AudioStatus"]));
    details->audioSourceString = text(d["AudioSourceString"]);
    details->eventInformationDetail = eventInformationDetailFromDictionary(d["Information"]);
    return details;
}
