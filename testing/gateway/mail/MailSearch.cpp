// The demo mail search (201 "search"): the owner's inbox and sent mailbox filtered by the search
// parameters, newest first below "datesFrom", a page at a time.
#include <json/json.h>

#include <algorithm>
#include <cctype>

#include "platform/foundation/Date.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/mail/MailServices.h"

namespace testgateway {

namespace {

// tolower is undefined for negative values other than EOF, and bytes from 0x80 up are negative
// where char is signed, so each byte is cast to unsigned char first.
std::string lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Splits text into lower-case runs of letters, digits, '#' and bytes from 0x80 up, which keeps a
// UTF-8 letter inside its word. "Fwd: Anna.Berg #7" gives fwd, anna, berg and #7. Keywords and
// message text both pass through here, so they break at the same places.
std::vector<std::string> mailSearchWords(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80 || c == '#') {
            current.push_back(c);
        } else if (!current.empty()) {
            out.push_back(lower(current));
            current.clear();
        }
    }
    // A word that reaches the end of the text has no separator behind it to flush it in the loop.
    if (!current.empty()) out.push_back(lower(current));
    return out;
}

// A missing member reads as null, which is not an array, so the result is then false.
bool hasText(const Json::Value& list, const std::string& text) {
    if (!list.isArray()) return false;
    for (const auto& v : list) {
        if (v.isString() && v.asString() == text) return true;
    }
    return false;
}

// Every keyword in the subject or the person's names and address: as a part of a word when
// partial, else as a whole word.
bool matchesKeywords(const Json::Value& event, const std::string& keywords, bool partial) {
    // The words of all six members go into one list, so "anna outlook" can match a first name and
    // a subject together.
    std::vector<std::string> haystack;
    for (const char* member : {"subject", "personageFirstName", "personageLastName", "personageFirmName", "personageEmail",
                               "personageEmailDisplayName"}) {
        if (event[member].isString()) {
            for (auto& w : mailSearchWords(event[member].asString())) haystack.push_back(std::move(w));
        }
    }
    // Keywords without a word character, such as "--", give no words here, and the message then
    // matches. "look" finds "outlook" when partial is set and not otherwise.
    for (const auto& keyword : mailSearchWords(keywords)) {
        const bool found = std::any_of(haystack.begin(), haystack.end(), [&](const std::string& w) {
            return partial ? w.find(keyword) != std::string::npos : w == keyword;
        });
        if (!found) return false;
    }
    return true;
}

}  // namespace

// The fault stays in force for later searches until another call replaces it.
void MailServices::scriptSearch(SearchFault fault) {
    std::lock_guard lock(mailMutex_);
    searchFault_ = fault;
}

std::optional<std::string> MailServices::answerSearch(const std::string& user, const Json::Value& request) {
    std::uint32_t caller = 0;
    SearchFault fault = SearchFault::None;
    {
        // The lock covers just the person look-up and the copy of the fault; the mailboxes are
        // read after it is released.
        std::lock_guard lock(mailMutex_);
        if (const Person* p = personByUser(user)) caller = p->uuid;
        fault = searchFault_;
    }
    if (fault == SearchFault::NotJson) return std::string("search results follow");
    const auto owner = static_cast<std::int32_t>(request["owner"].isUInt() ? request["owner"].asUInt() : caller);
    const auto now = static_cast<std::int64_t>(platform::Date::now().secondsSince1970);
    // The bound is exclusive: a message stamped exactly datesFrom is left out. Without the
    // parameter the search starts from the current second.
    const std::int64_t datesFrom = request["datesFrom"].isInt64() ? request["datesFrom"].asInt64() : now;
    // A limit that is missing, zero or negative becomes 25.
    const std::int64_t limit = request["resultsLimit"].isInt64() && request["resultsLimit"].asInt64() > 0 ? request["resultsLimit"].asInt64() : 25;
    const auto flag = [&](const char* key) { return request[key].isBool() && request[key].asBool(); };
    std::vector<std::string> exceptTags;
    if (request["excludeIncomingExceptByTag"].isArray()) {
        for (const auto& t : request["excludeIncomingExceptByTag"]) {
            if (t.isString()) exceptTags.push_back(t.asString());
        }
    }
    struct Found {
        std::int64_t timestamp;
        std::string id;
        std::string folder;
        Json::Value event;
    };
    std::vector<Found> found;
    for (const auto& [queue, folder] : {std::pair<std::string, std::string>{"MSG_INBOX", "INBOX"}, {"MSG_OUTBOX", "OUTBOX"}}) {
        // This skips the whole inbox before any tag is looked at, so "excludeIncoming" wins over
        // the tag exceptions.
        if (folder == "INBOX" && flag("excludeIncoming")) continue;
        if (folder == "OUTBOX" && flag("excludeOutgoing")) continue;
        for (const auto& [id, item] : queues_->items(owner, queue)) {
            auto event = GatewayJson::parse(item.enrichment);
            if (!event || !event->isObject()) continue;
            // A message without a usable time counts as 0: it passes any positive datesFrom and
            // sorts last.
            const std::int64_t t = (*event)["timestamp"].isInt64() ? (*event)["timestamp"].asInt64() : 0;
            if (t >= datesFrom) continue;
            const Json::Value& flags = (*event)["flags"];
            // A replied message counts as read even when it lacks "READ".
            const bool read = hasText(flags, "READ") || hasText(flags, "REPLIED");
            if (flag("starredMessagesOnly") && !hasText(flags, "STARRED")) continue;
            if (flag("excludeRead") && read) continue;
            if (flag("excludeUnread") && !read) continue;
            if (folder == "INBOX" && !exceptTags.empty() &&
                std::none_of(exceptTags.begin(), exceptTags.end(), [&](const std::string& tag) { return hasText((*event)["tags"], tag); })) {
                continue;
            }
            // The filter applies to a list of exactly one entry; an empty or longer list filters
            // nothing. The same holds for the addresses below, which are compared without regard
            // to case.
            if (request["recipientOrSenderUuid"].isArray() && request["recipientOrSenderUuid"].size() == 1 &&
                (*event)["personageUuid"] != request["recipientOrSenderUuid"][0]) {
                continue;
            }
            if (request["recipientOrSenderEmail"].isArray() && request["recipientOrSenderEmail"].size() == 1 &&
                lower((*event)["personageEmail"].asString()) != lower(request["recipientOrSenderEmail"][0].asString())) {
                continue;
            }
            if (request["keywords"].isString() && !matchesKeywords(*event, request["keywords"].asString(), flag("keywordsPartialMatch"))) continue;
            (*event)["id"] = id;
            found.push_back({t, id, folder, std::move(*event)});
        }
    }
    // Equal times fall back to the larger id first, so the order, and with it the cut at the
    // limit, does not depend on how the queues were read.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.timestamp != b.timestamp ? a.timestamp > b.timestamp : a.id > b.id; });
    const bool full = static_cast<std::int64_t>(found.size()) > limit;
    if (full) found.resize(static_cast<std::size_t>(limit));
    Json::Value result(Json::objectValue);
    result["datesFrom"] = Json::Int64(datesFrom);
    // Where the page stopped: its oldest message when more remain, else the beginning of time.
    result["datesTo"] = Json::Int64(full && !found.empty() ? found.back().timestamp : 0);
    result["events"] = Json::Value(Json::arrayValue);
    result["folder"] = Json::Value(Json::arrayValue);
    // The two lists run in parallel: folder[i] names the mailbox that events[i] came from.
    for (auto& f : found) {
        result["events"].append(std::move(f.event));
        result["folder"].append(f.folder);
    }
    // Faults are applied to the finished result, so each one spoils a single aspect of an
    // otherwise normal answer. Those that touch the first event do nothing to it when the page is
    // empty.
    switch (fault) {
        case SearchFault::UnequalLists: result["folder"].append("INBOX"); break;
        case SearchFault::EventWithoutId:
            if (!result["events"].empty()) result["events"][0].removeMember("id");
            break;
        case SearchFault::StalledDatesTo: result["datesTo"] = Json::Int64(datesFrom); break;
        case SearchFault::OutOfRangeTimes:
            result["datesFrom"] = Json::Int64(99999999999LL);
            result["datesTo"] = Json::Int64(-5);
            if (!result["events"].empty()) result["events"][0]["timestamp"] = Json::Int64(-1);
            break;
        default: break;
    }
    Json::Value reply(Json::objectValue);
    reply["searchResult"] = std::move(result);
    return GatewayJson::write(reply);
}

}  // namespace testgateway
