/*
 * Answers filing searches for one demo security out of a catalogue computed on the fly, and hands
 * the matching file bodies to a document server. A request reaches `answer` through the handler
 * set by `install`; it is recorded, checked for a scripted fault, parsed, then filtered against
 * filings rebuilt by index and rendered as JSON. Searches and served documents agree because both
 * take their ids from `documentId`. The recorded requests, the fault and the clock are shared
 * state behind one mutex, held only while they are copied or changed.
 */
#include "testing/gateway/company/FilingsServices.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "testing/gateway/DocumentServer.h"
#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

// Parallel to `kFormNames`: one index picks both. Search filters are compared with these codes,
// while replies carry the names, so an entry added to one array needs its partner in the other and
// a new modulus in `filingAt`.
constexpr const char* kFormCodes[] = {"10K_Q", "8K", "ANNUAL_REPORT", "PROSPECTUS", "COMPANY_PRESENTATIONS", "TERM_SHEET",
                                      "PROXY_STATEMENT"};
constexpr const char* kFormNames[] = {"10-Q", "8-K", "Annual Report", "Prospectus", "Company Presentation", "Term Sheet",
                                      "Proxy Statement"};
constexpr const char* kSources[] = {"ABC Corp", "ABC Corp Investor Relations", "Securities Registry"};

// The lambda takes an unsigned char because `std::tolower` is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string isoUtc(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// "yyyy-MM-ddTHH:mm:ss[.SSS](Z|±hh:mm)" as seconds since 1970.
std::optional<std::int64_t> readIso(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int used = 0;
    // `%n` stores how many characters were consumed but does not count towards the result, so six
    // means that all date and time fields were read.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) < 6)
        return std::nullopt;
    std::size_t at = static_cast<std::size_t>(used);
    // Fractional seconds are skipped, not rounded: "10:00:00.999Z" reads as 10:00:00.
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    }
    std::int64_t offset = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int oh = 0, om = 0;
        if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &oh, &om) != 2) return std::nullopt;
        offset = (oh * 3600 + om * 60) * (text[at] == '-' ? -1 : 1);
    } else if (at >= text.size() || text[at] != 'Z') {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // `timegm` takes the fields as UTC, so the zone offset is subtracted afterwards:
    // 02:00:00+02:00 has offset 7200 and becomes 00:00:00 UTC.
    return static_cast<std::int64_t>(timegm(&tm)) - offset;
}

struct Filing {
    std::string id;
    int form = 0;
    std::string source;
    std::int64_t uploaded = 0;
    std::int64_t period = 0;
    std::int64_t size = 0;
    bool redline = false;
    bool extraPdf = false;
    bool summary = false;
    bool transcript = true;
};

// Derives a filing purely from its index and `now`, so nothing is stored and equal arguments give
// equal filings. Index 9, for example, is ABC0010, an Annual Report from ABC Corp of 1048577
// bytes, with a redline and a summary, uploaded 270 days and one hour before `now`. A higher index
// is always older, which makes index order newest first.
Filing filingAt(int index, std::int64_t now) {
    Filing filing;
    filing.id = FilingsServices::documentId(index);
    filing.form = index % 7;
    filing.source = kSources[index % 3];
    // About one a month: sixty filings reach back five years.
    filing.uploaded = now - 3600 - static_cast<std::int64_t>(index) * 30 * 86400;
    filing.period = filing.uploaded - 45 * 86400;
    // Sizes on both sides of 1 KiB and one byte above 1 MiB. They are only reported in search
    // results and do not match the short bodies that `installDocuments` registers.
    const std::int64_t sizes[] = {1023, 1024, 26893, 1048577, 4608691, 350000};
    filing.size = sizes[index % 6];
    filing.redline = index % 4 == 1;
    filing.extraPdf = index % 5 == 2;
    filing.summary = index % 6 == 3;
    filing.transcript = index != 7;  // one filing can be neither fetched nor redlined
    return filing;
}

Json::Value filingJson(const Filing& filing) {
    Json::Value element(Json::objectValue);
    element["docId"] = filing.id;
    element["companyName"] = "ABC Corp";
    element["formType"] = kFormNames[filing.form];
    element["reportingEntity"] = filing.source;
    element["language"] = "English";
    element["sizeInBytes"] = static_cast<Json::Int64>(filing.size);
    element["uploadDate"] = isoUtc(filing.uploaded);
    element["periodDate"] = isoUtc(filing.period);
    element["hasTranscript"] = filing.transcript;
    element["hasRedLine"] = filing.redline;
    element["hasExtraPdfTranscript"] = filing.extraPdf;
    element["hasSummary"] = filing.summary;
    element["hasAudio"] = false;
    return element;
}

}  // namespace

std::shared_ptr<FilingsServices> FilingsServices::install(TestGateway& gateway) {
    auto services = std::make_shared<FilingsServices>(Passkey{});
    gateway.setServiceHandler(kApplicationId, services,
                              [](FilingsServices& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
                                  // An empty answer is passed on as an empty reply, which is how
                                  // the "silent" fault gets out of `answer`.
                                  auto answer = self.answer(request.bodyText());
                                  if (!answer) return std::nullopt;
                                  return Reply::ofText(*answer);
                              });
    return services;
}

FilingsServices::FilingsServices(const Passkey&) {}

std::string FilingsServices::documentId(int index) {
    char id[16];
    // Ids count from one: index 0 gives "ABC0001".
    std::snprintf(id, sizeof id, "ABC%04d", index + 1);
    return id;
}

// Registers four bodies per filing under the prefixes CF_, CS_, CR_ and CP_, whatever the filing's
// own flags say. Only CF_ABC0001 gets `failTimes` set.
void FilingsServices::installDocuments(DocumentServer& server) {
    for (int i = 0; i < kDocumentCount; ++i) {
        const std::string id = documentId(i);
        const std::string body = "%PDF-1.4\n% demo filing " + id + "\n";
        DocumentServer::Document filing{.body = body};
        if (i == 0) filing.failTimes = 1;
        server.setDocument("CF_" + id, filing);
        server.setDocument("CS_" + id, {.body = body + "% summary\n"});
        server.setDocument("CR_" + id, {.body = body + "% redline\n"});
        server.setDocument("CP_" + id, {.body = body + "% pdf\n"});
    }
}

std::vector<std::string> FilingsServices::requests() const {
    std::lock_guard lock(mFilingsMutex);
    return mRequests;
}

// `answer` acts on "silent", "error" and "badElements"; other values leave its replies normal. The
// fault stays in force until it is replaced.
void FilingsServices::setFault(std::string fault) {
    std::lock_guard lock(mFilingsMutex);
    mFault = std::move(fault);
}

void FilingsServices::setClock(std::function<std::int64_t()> clock) {
    std::lock_guard lock(mFilingsMutex);
    mClock = std::move(clock);
}

// Reads `mClock` without locking, so the caller must hold the mutex, as `answer` does.
std::int64_t FilingsServices::now() const {
    if (mClock) return mClock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<std::string> FilingsServices::answer(const std::string& body) {
    std::string fault;
    std::int64_t clock = 0;
    {
        std::lock_guard lock(mFilingsMutex);
        // Recorded before faults and parsing, so `requests` also lists bodies that got an error or
        // no answer.
        mRequests.push_back(body);
        fault = mFault;
        // Read once per request, so the filings in one answer are all dated from the same instant.
        clock = now();
    }
    if (fault == "silent") return std::nullopt;
    if (fault == "error") return GatewayJson::error("Search failed");
    auto parsed = GatewayJson::parse(body);
    if (!parsed || !(*parsed)["searchRequest"].isObject()) return GatewayJson::error("Malformed search request");
    const Json::Value& search = (*parsed)["searchRequest"];

    // A search without the known security is no error: it gets an empty `cfDocuments` array.
    bool ours = false;
    for (const auto& key : search["parsekeys"])
        if (key.isString() && key.asString() == kSecurity) ours = true;
    std::vector<std::string> words;
    for (const auto& word : search["keywords"])
        if (word.isString()) words.push_back(lower(word.asString()));
    std::vector<std::string> forms;
    for (const auto& form : search["formFilters"])
        if (form.isString()) forms.push_back(form.asString());
    std::optional<std::int64_t> start, end;
    // A date that `readIso` rejects leaves its bound unset, so that side of the range stays open.
    if (search["startDate"].isString()) start = readIso(search["startDate"].asString());
    if (search["endDate"].isString()) end = readIso(search["endDate"].asString());
    const std::int64_t offset = search["pageOffset"].isIntegral() ? std::max<Json::Int64>(0, search["pageOffset"].asInt64()) : 0;
    // Out-of-range sizes are clamped, so -5 becomes 0 and 9000 becomes 500; a missing or
    // non-integral size means 50.
    const std::int64_t size = search["pageSize"].isIntegral() ? std::clamp<Json::Int64>(search["pageSize"].asInt64(), 0, 500) : 50;

    Json::Value documents(Json::arrayValue);
    // Two malformed elements, one without its id and one with a text size, go ahead of the real
    // results, even when nothing matches.
    if (fault == "badElements") {
        Json::Value noId = filingJson(filingAt(0, clock));
        noId.removeMember("docId");
        documents.append(noId);
        Json::Value textSize = filingJson(filingAt(1, clock));
        textSize["sizeInBytes"] = "1024";
        documents.append(textSize);
    }
    std::int64_t matched = 0;
    for (int i = 0; ours && i < kDocumentCount; ++i) {
        const Filing filing = filingAt(i, clock);
        if (!forms.empty() && std::find(forms.begin(), forms.end(), kFormCodes[filing.form]) == forms.end()) continue;
        // Both date bounds are inclusive.
        if (start && filing.uploaded < *start) continue;
        if (end && filing.uploaded > *end) continue;
        const std::string text = lower(std::string(kFormNames[filing.form]) + " " + filing.source + " ABC Corp");
        // All words must occur, as substrings in any order. "registry" and "10-q" both match index
        // 14, whose text is "10-q securities registry abc corp".
        if (!std::all_of(words.begin(), words.end(), [&](const std::string& w) { return text.find(w) != std::string::npos; }))
            continue;
        // Counts matches rather than indexes, so paging applies after filtering: offset 50 skips
        // matches 0 to 49 and starts with the 51st.
        if (matched++ < offset) continue;
        // The allowance of two keeps the malformed elements from using up places on the page.
        if (static_cast<std::int64_t>(documents.size()) >= size + (fault == "badElements" ? 2 : 0)) break;
        documents.append(filingJson(filing));
    }
    Json::Value reply(Json::objectValue);
    reply["cfDocuments"] = documents;
    return GatewayJson::answer("searchResponse", reply);
}

}  // namespace testgateway
