#include "src/mail/lists/F2MessageSearchRequest.h"

#include <json/json.h>

#include <algorithm>

#include "platform/foundation/Date.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

namespace {

constexpr std::int64_t kLatest = kF2MessageSearchLatestTime;

std::string topLevelKeys(const Json::Value& value) {
    if (!value.isObject()) return "(not an object)";
    std::string out;
    for (const auto& name : value.getMemberNames()) {
        if (!out.empty()) out += ",";
        out += name.size() > 40 ? name.substr(0, 40) + "…" : name;
    }
    return "[" + out + "]";
}

}  // namespace

std::int64_t F2MessageSearchClampedTime(std::int64_t seconds) { return std::clamp<std::int64_t>(seconds, 0, kLatest); }

F2MessageSearchRequest F2MessageSearchRequest::searchRequestWithFilter(const F2MessageFilter& filter) {
    F2MessageSearchRequest request;
    request.search_ = bySearchFromFilter(filter);
    return request;
}

F2TarvoMsgBySearch F2MessageSearchRequest::bySearchFromFilter(const F2MessageFilter& filter) {
    F2TarvoMsgBySearch params(filter.searchPolicy() ? filter.searchPolicy()->defaultSearchParams().json() : Json::Value(Json::objectValue));
    params.setOwner(filter.owner());
    bool inbox = false;
    bool outbox = false;
    std::vector<std::string> inboxFolders;
    for (const auto& folder : filter.folders()) {
        if (!folder) continue;
        if (folder->mailboxId() == kF2TarvoMsgFolderIdAllIncoming) {
            inbox = true;
            inboxFolders.push_back(folder->folderId());
        }
        if (folder->mailboxId() == kF2TarvoMsgFolderIdOutbox) outbox = true;
    }
    if (inbox) {
        if (std::find(inboxFolders.begin(), inboxFolders.end(), kF2TarvoMsgFolderIdAllIncoming) == inboxFolders.end()) {
            params.setExcludeIncomingExceptByTag(inboxFolders);
        }
    } else {
        params.setExcludeIncoming(true);
    }
    if (!outbox) params.setExcludeOutgoing(true);
    if (filter.matcher()) filter.matcher()->applyToSearchParams(params);
    if (filter.similarSubjectMatcher()) filter.similarSubjectMatcher()->applyToSearchParams(params);
    if (const auto& person = filter.personage()) {
        if (person->uuid() > 0) {
            params.setRecipientOrSenderUuid(person->uuid());
        } else if (const auto email = person->email().value_or(""); !email.empty()) {
            params.setRecipientOrSenderEmail(email);
        }
    }
    if (filter.searchPhrase()) {
        params.setKeywords(filter.searchPhrase()->keywords());
        params.setKeywordsPartialMatch(true);
    }
    return params;
}

void F2MessageSearchRequest::continueWithOldestResultTimestamp(std::int64_t oldest) {
    std::int64_t next = F2MessageSearchClampedTime(F2MessageSearchClampedTime(oldest) + 1);
    if (const auto present = search_.datesFrom(); present && next >= *present) {
        KXLOG_INFO(KXConsoleCategory::MESSAGE, "too many results at timestamp %lld, skipping", static_cast<long long>(oldest));
        next = F2MessageSearchClampedTime(F2MessageSearchClampedTime(*present) - 1);
    }
    search_.setDatesFrom(next);
}

std::string F2MessageSearchRequest::text() const {
    Json::Value body(Json::objectValue);
    body["search"] = search_.json();
    return F2MessageListsCompactJSON(body);
}

F2MessageSearchResult F2MessageSearchResult::fromJSONObject(const Json::Value& result, std::int32_t owner) {
    F2MessageSearchResult out;
    static_cast<F2TarvoMsgSearchResult&>(out) = F2TarvoMsgSearchResult(result);
    const auto now = static_cast<std::int64_t>(platform::Date::now().secondsSince1970);
    const auto datesTo = out.datesTo();
    out.hasMore_ = datesTo && now - *datesTo < kOneYear;
    const Json::Value& events = out.events();
    const Json::Value& folders = out.folder();
    if (!events.isArray() || !folders.isArray() || events.size() != folders.size()) return out;
    std::vector<F2MessageHeader::Ptr> messages;
    messages.reserve(events.size());
    for (Json::ArrayIndex i = 0; i < events.size(); ++i) {
        const Json::Value& event = events[i];
        if (!event.isObject() || !folders[i].isString() || !event["id"].isString()) {
            ++out.skipped_;
            continue;
        }
        Json::Value copy = event;
        if (const Json::Value& t = copy["timestamp"]; t.isInt64() || t.isUInt64()) {
            copy["timestamp"] = Json::Int64(t.isInt64() ? F2MessageSearchClampedTime(t.asInt64()) : kLatest);
        }
        auto header = F2MessageHeader::fromJSONObject(copy, F2MessageFolderIdPath::folderIdPathForFolderId(folders[i].asString(), owner));
        if (header) {
            messages.push_back(std::move(header));
        } else {
            ++out.skipped_;
        }
    }
    if (out.skipped_ > 0) {
        KXLOG_INFO(KXConsoleCategory::MESSAGE, "F2MessageSearchResult left out %zu unreadable events of %u", out.skipped_, events.size());
    }
    out.messages_ = std::move(messages);
    return out;
}

std::shared_ptr<const F2MessageSearchResponse> F2MessageSearchResponse::searchResponseWithData(std::string_view data, std::int32_t owner) {
    Json::Value reply;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(data.data(), data.data() + data.size(), &reply, &errors)) {
        // The parser's account names a line and a column, never the reply's text; on one line.
        for (char& c : errors) {
            if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        }
        const auto first = errors.find_first_not_of(" *");
        const auto last = errors.find_last_not_of(' ');
        errors = first == std::string::npos ? "unreadable JSON" : errors.substr(first, last - first + 1);
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageSearchResponse searchResponseWithData:andOwner: JSONObjectWithData:%s (reply of %zu bytes)",
                    errors.c_str(), data.size());
        return nullptr;
    }
    return searchResponseWithJSON(reply, owner, data.size());
}

std::shared_ptr<const F2MessageSearchResponse> F2MessageSearchResponse::searchResponseWithJSON(const Json::Value& reply, std::int32_t owner,
                                                                                               std::size_t size) {
    if (!reply.isObject() || !reply["searchResult"].isObject()) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageSearchResponse searchResponseWithData:andOwner: searchResult not found in reply of %zu bytes, keys %s",
                    size, topLevelKeys(reply).c_str());
        return nullptr;
    }
    return std::make_shared<const F2MessageSearchResponse>(F2MessageSearchResult::fromJSONObject(reply["searchResult"], owner));
}
