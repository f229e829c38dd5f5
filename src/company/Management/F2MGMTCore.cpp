/*
 * Turns a company id into a list of executives or an error. The core wraps the caller's delegate
 * in an adapter made for that fetch, and the service sends the request and reports to that
 * adapter. The adapter parses a reply, or takes a failure as it is, and passes the outcome on to
 * the caller. No step here changes threads, so a receiver that needs a certain thread has to hop
 * itself.
 */
#include "src/company/Management/F2MGMTCore.h"

#include <cstdio>
#include <limits>

#include "src/dataservices/Request/F2DataRequester.h"

namespace {

platform::Error mgmtError(std::int64_t code, const char* description) {
    return platform::Error(kF2MGMTErrorDomain, code,
                           platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), description}}));
}

// Non-numbers, NaN, zero and negative numbers all become 0; fractions are cut, so 12.9 gives 12.
std::uint64_t unsignedOf(const platform::Value& value) {
    if (!value.isNumber()) return 0;
    const double number = value.doubleValue();
    if (!(number > 0)) return 0;
    // As a double the literal rounds to 2^64; casting a value from there up would be undefined, so
    // it is clamped instead.
    if (number >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(number);
}

}  // namespace

void F2MGMTExecutivesRequest::prepareMGMTExecutivesRequestForCompany(const std::string& kxid) {
    setCanGetOfflineResponse(true);
    setRequestDictionary(platform::Value::dictionary(
        {{"mgmt", platform::Value::dictionary({{"requestType", 0}, {"language", 1}, {"kxid", kxid}})}}));
}

void F2MGMTCoreServiceImpl::requestExecutivesForCompany(const std::string& kxid,
                                                        const std::shared_ptr<F2MGMTCoreServiceDelegate>& delegate) {
    auto request = std::make_shared<F2MGMTExecutivesRequest>();
    request->prepareMGMTExecutivesRequestForCompany(kxid);
    // The callbacks keep the service alive until they run, so it can pass itself to the delegate.
    // The service therefore has to be owned by a shared_ptr.
    auto self = shared_from_this();
    if (!dataRequester_) {
        if (delegate) delegate->mgmtCoreServiceDidEncounterError(*this, kLoadFailed, mgmtError(F2DataRequester::FailCodeTransport, kLoadFailed));
        return;
    }
    dataRequester_->execute(
        request,
        [self, delegate, kxid](const F2DataRequester::Request&, const platform::Value& reply, platform::Date, bool) {
            if (!delegate) return;
            // A reply without "mgmt" counts as a failure with code -1. The requester's own
            // failures keep their code, but their text is replaced by kLoadFailed.
            if (reply.contains("mgmt")) delegate->mgmtCoreServiceDidGetExecutives(*self, reply, kxid);
            else delegate->mgmtCoreServiceDidEncounterError(*self, kLoadFailed, mgmtError(-1, kLoadFailed));
        },
        [self, delegate](const F2DataRequester::Request&, const std::string&, int code) {
            if (delegate) delegate->mgmtCoreServiceDidEncounterError(*self, kLoadFailed, mgmtError(code, kLoadFailed));
        });
}

void F2MGMTCoreImpl::fetchExecutives(const std::string& kxid, const std::shared_ptr<F2MGMTCoreDelegate>& delegate) {
    if (!coreService_) return;
    // A new adapter per fetch keeps overlapping fetches with different delegates apart.
    coreService_->requestExecutivesForCompany(kxid, F2MGMTCoreModel::modelWithCore(shared_from_this(), delegate));
}

std::shared_ptr<F2MGMTCoreModel> F2MGMTCoreModel::modelWithCore(const std::shared_ptr<F2MGMTCore>& core,
                                                                std::shared_ptr<F2MGMTCoreDelegate> delegate) {
    return std::make_shared<F2MGMTCoreModel>(core, std::move(delegate));
}

std::string F2MGMTCoreModel::dateFromInteger(std::uint64_t value) {
    // Dividing by 10000 drops month and day, dividing by 100 drops the day: 19991231 gives year
    // 1999 and month 12, so "12/1999". A six-digit 201307 gives year 20 and thus no text.
    const std::uint64_t year = (value / 10000) % 10000;
    const std::uint64_t month = (value / 100) % 100;
    if (year < 1900) return "";
    char text[16];
    if (month >= 1 && month <= 12) std::snprintf(text, sizeof text, "%02u/%u", static_cast<unsigned>(month), static_cast<unsigned>(year));
    else std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(year));
    return text;
}

std::variant<std::vector<F2MGMTExecutive>, platform::Error> F2MGMTCoreModel::executivesFromReply(const platform::Value& reply) {
    const auto* list = reply["mgmt"]["responseExecutive"]["listOfExecutive"].arrayPtr();
    // An empty array is a success with no executives; a missing list or one of another type is an
    // error.
    if (!list) return mgmtError(1, kFailedToGet);
    std::vector<F2MGMTExecutive> executives;
    executives.reserve(list->size());
    for (const auto& element : *list) {
        const auto& record = element["mgmtRecord"];
        const auto* person = record.find("personRecord");
        const auto* career = record.find("careerRecord");
        // One element without both records rejects the whole reply, including the executives
        // already read.
        if (!person || !career || !person->isDictionary() || !career->isDictionary()) return mgmtError(1, kFailedToGet);
        F2MGMTExecutive executive;
        auto& management = executive.mangementRecord;
        // A missing name or title leaves its field empty and keeps the row.
        if (const auto* name = (*person)["name"].string()) management.personRecord.name = *name;
        // People ids are 32-bit; a larger number is no id of ours.
        const std::uint64_t id = unsignedOf((*person)["personId"]);
        // A larger id becomes 0 instead of wrapping onto another person's: 4294967303 would
        // otherwise turn into 7.
        management.personRecord.personId = id <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(id) : 0;
        if (const auto* title = (*career)["title"].string()) management.currentPosition.title = *title;
        management.currentPosition.startDate = dateFromInteger(unsignedOf((*career)["startDate"]));
        executives.push_back(std::move(executive));
    }
    return executives;
}

void F2MGMTCoreModel::mgmtCoreServiceDidGetExecutives(F2MGMTCoreService&, const platform::Value& reply, const std::string&) {
    // The core is held weakly; if it is gone, the outcome is dropped and the delegate is not told.
    auto core = core_.lock();
    if (!core || !delegate_) return;
    auto outcome = executivesFromReply(reply);
    if (auto* error = std::get_if<platform::Error>(&outcome)) delegate_->mgmtCoreDidGetErrorResponse(*core, *error);
    else delegate_->mgmtCoreDidGetExecutives(*core, std::get<std::vector<F2MGMTExecutive>>(outcome));
}

void F2MGMTCoreModel::mgmtCoreServiceDidEncounterError(F2MGMTCoreService&, const std::string&, const platform::Error& error) {
    auto core = core_.lock();
    if (core && delegate_) delegate_->mgmtCoreDidGetErrorResponse(*core, error);
}
