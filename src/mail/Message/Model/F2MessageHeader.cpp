/*
 * Turns message records, as JSON text or parsed objects, into immutable list headers and drafts,
 * and compares, copies and formats them. fromJSONObject looks for "pendingType" to choose between
 * a draft, whose state and recipients are read at construction, and a plain header; fromEnrichment
 * can leave a plain header as unread text. Such a header parses its text once, under a once flag,
 * when its JSON is first needed, while flags, tags and timestamp may have been picked out
 * beforehand. A change never touches the header: it copies the JSON, edits the copy and wraps it
 * with the same address.
 */
#include "src/mail/Message/Model/F2MessageHeader.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "src/foundation/kxlib/KXDateTime.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/Model/F2DraftMessageRecords.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

namespace {

// The members isEqualToMessageHeader compares by raw value; a difference outside this list and the
// person leaves two headers equal.
const char* const kEventMembers[] = {"timestamp", "subject", "recipientCount", "flags", "tags", "fillId"};
// Only the debug date text treats this value apart; compare takes it as an ordinary number, so it
// sorts ahead of smaller times.
constexpr std::int64_t kNoTime = 2147483647;

// The result points into `json` and lasts only while that value stays unchanged. The object check
// must come first, as jsoncpp's find raises an error on an array or a text. Null counts as absent,
// so callers handle both in one branch.
const Json::Value* present(const Json::Value& json, const char* name) {
    if (!json.isObject()) return nullptr;
    const Json::Value* value = json.find(name, name + std::char_traits<char>::length(name));
    return value && !value->isNull() ? value : nullptr;
}

// A fraction is cut off: 12.7 gives 12 and -3.9 gives -3. The bounds lie just inside the 64-bit
// range, since casting a double beyond it is undefined; larger values, texts and booleans give 0.
std::int64_t wholeNumber(const Json::Value& json, const char* name) {
    const Json::Value* value = present(json, name);
    if (!value || value->isBool() || !value->isNumeric()) return 0;
    if (value->isInt64()) return value->asInt64();
    if (value->isDouble()) {
        const double d = value->asDouble();
        if (d >= -9.2e18 && d <= 9.2e18) return static_cast<std::int64_t>(d);
    }
    return 0;
}

// Every "personageXxx" member as "xxx" (first letter lower-cased), values as they are.
Json::Value personageOf(const Json::Value& json) {
    Json::Value person(Json::objectValue);
    if (!json.isObject()) return person;
    static constexpr std::string_view prefix = "personage";
    for (auto it = json.begin(); it != json.end(); ++it) {
        const char* end = nullptr;
        const char* begin = it.memberName(&end);  // no copy of names that do not match
        const std::string_view name(begin, static_cast<std::size_t>(end - begin));
        // A bare "personage" is skipped too: it leaves no rest to name a member by, and rest[0]
        // below needs at least one letter. "personageUuid" becomes "uuid".
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        std::string rest(name.substr(prefix.size()));
        if (rest[0] >= 'A' && rest[0] <= 'Z') rest[0] = static_cast<char>(rest[0] + 32);
        person[rest] = *it;
    }
    return person;
}

// The marks of a plain object's text (MSG::JsonRead::isPlainObjectText) read from its members'
// raw texts as the readers read them from the parsed object; false for a form these do not read
// (escapes, items other than texts, numbers other than plain whole ones): then the object is
// read to know. An absent member, null, or a value of another type reads as absent.
bool plainTexts(std::string_view value, std::vector<std::string>& out) {
    out.clear();
    // No value, or one that is no array, is a complete answer (no texts), the same as texts()
    // gives for the parsed object; hence true and not false.
    if (value.empty() || value.front() != '[') return true;
    std::size_t i = 1;
    const auto skipSpace = [&] {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == '\n' || value[i] == '\r')) ++i;
    };
    skipSpace();
    if (i < value.size() && value[i] == ']') return true;
    // On false, `out` may already hold the items before the odd one: ["READ", 7] leaves "READ"
    // behind. The caller has to drop it.
    for (;;) {
        skipSpace();
        if (i >= value.size() || value[i] != '"') return false;
        const std::size_t close = value.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        const std::string_view item = value.substr(i + 1, close - i - 1);
        // The search for the closing quote ignores escapes, so in "a\"b" it stops at the inner
        // quote; the piece then cut out, a\, holds a backslash and the reading is given up. An
        // accepted item is therefore exactly the text as written.
        if (item.find('\\') != std::string_view::npos) return false;
        out.emplace_back(item);
        i = close + 1;
        skipSpace();
        if (i < value.size() && value[i] == ']') return true;
        if (i >= value.size() || value[i] != ',') return false;
        ++i;
    }
}

bool plainWholeNumber(std::string_view value, std::int64_t& out) {
    out = 0;
    // A value that does not start like a number, such as a text, true or null, reads as 0, as in
    // wholeNumber. 1.5 and 1e3 do start like one, but fail the digit test below and leave the
    // answer to the parsed object.
    if (value.empty() || !(value.front() == '-' || (value.front() >= '0' && value.front() <= '9'))) return true;
    const bool negative = value.front() == '-';
    const std::string_view digits = value.substr(negative ? 1 : 0);
    // At most 18 digits: always a whole number of 64 bits, as the reader reads it.
    if (digits.empty() || digits.size() > 18) return false;
    std::int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    out = negative ? -number : number;
    return true;
}

std::string compactText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace

// The once flag is used up here in the constructor, so a later read() never calls readText, which
// would replace the object with the reading of an empty text_.
F2MessageHeader::F2MessageHeader(Json::Value json, F2MessageIndexPath indexPath)
    : indexPath_(std::move(indexPath)), marksAtHand_(true) {
    if (indexPath_.messageId().empty()) throw std::invalid_argument("indexPath.messageId cannot be nil");
    std::call_once(readOnce_, [&] {
        fill(read_, std::move(json));
        marks_ = marksOf(read_.json);
    });
}

// marksAtHand_ is fixed here for the header's life. When it is false, the first request for flags,
// tags or timestamp parses the whole text.
F2MessageHeader::F2MessageHeader(UnreadText text, F2MessageIndexPath indexPath)
    : indexPath_(std::move(indexPath)), marksAtHand_(text.marks.has_value()), text_(std::move(text.text)) {
    if (indexPath_.messageId().empty()) throw std::invalid_argument("indexPath.messageId cannot be nil");
    if (text.marks) marks_ = std::move(*text.marks);
}

void F2MessageHeader::fill(Read& read, Json::Value json) {
    read.json = json.isObject() ? std::move(json) : Json::Value(Json::objectValue);
}

const F2TarvoMsgPersonage& F2MessageHeader::basePersonage() const {
    std::call_once(personageOnce_, [this] { personage_ = F2TarvoMsgPersonage(personageOf(json())); });
    return personage_;
}

// plainTexts and plainWholeNumber must give the same answers from raw text as this does from the
// object; otherwise sorting and filtering would depend on how a header was made.
F2MessageHeader::Marks F2MessageHeader::marksOf(const Json::Value& json) {
    Marks marks;
    marks.flags = texts(json, "flags");
    marks.tags = texts(json, "tags");
    marks.timestamp = wholeNumber(json, "timestamp");
    return marks;
}

// Runs inside the once flag of read(), so it must work on read_ directly: calling json(), or a
// reader that uses it, would wait on the very call in progress.
void F2MessageHeader::readText() const {
    // The text was checked to be an object when the header was made; should it not read after
    // all, the header reads as empty, as one of another shape does.
    Json::Value json;
    if (!MSG::JsonRead::parse(text_, json)) json = Json::Value(Json::objectValue);
    fill(read_, std::move(json));
    // Marks at hand are read by other threads without this once: never written again.
    if (!marksAtHand_) marks_ = marksOf(read_.json);
    // Swapping with a temporary releases the text's memory, which clear() would usually keep; the
    // object now holds the content.
    std::string().swap(text_);
}

std::vector<std::string> F2MessageHeader::texts(const Json::Value& json, const char* member) {
    std::vector<std::string> out;
    const Json::Value* array = present(json, member);
    if (!array || !array->isArray()) return out;
    out.reserve(array->size());
    for (const Json::Value& item : *array)
        if (item.isString()) out.push_back(item.asString());
    return out;
}

F2MessageHeader::Ptr F2MessageHeader::fromJSONObject(const Json::Value& json, const F2MessageIndexPath& indexPath) {
    // The explicit copy is an rvalue, so this picks the overload below, where the kind of header
    // is decided, and does not call itself.
    return fromJSONObject(Json::Value(json), indexPath);
}

F2MessageHeader::Ptr F2MessageHeader::fromJSONObject(Json::Value&& json, const F2MessageIndexPath& indexPath) {
    if (present(json, "pendingType")) return std::make_shared<const F2DraftMessage>(std::move(json), indexPath);
    return std::make_shared<const F2MessageHeader>(std::move(json), indexPath);
}

F2MessageHeader::Ptr F2MessageHeader::fromJSONObject(const Json::Value& json, const F2MessageFolderIdPath& mailbox) {
    // These come from server replies: a record without a text "id" is no header, never a throw.
    const std::string id = MSG::JsonRead::text(MSG::JsonRead::member(json, "id"));
    if (id.empty()) return nullptr;
    return fromJSONObject(json, F2MessageIndexPath::messageIndexPathForMessageId(id, mailbox));
}

F2MessageHeader::Ptr F2MessageHeader::fromTarvoQId(const std::string& itemId, const std::string& enrichment,
                                                   const F2MessageFolderIdPath& mailbox) {
    // Made before parsing because the error message names the message by it.
    const auto path = F2MessageIndexPath::messageIndexPathForMessageId(itemId, mailbox);
    Json::Value json;
    if (!MSG::JsonRead::parse(enrichment, json) || !json.isObject()) {
        // Messages are named by their address and texts by their length, never by what they hold.
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageHeader %s error:unreadable parsing enrichment of %zu bytes",
                    path.description().c_str(), enrichment.size());
        return nullptr;
    }
    // Gives null where the header's constructor would throw.
    if (itemId.empty()) return nullptr;
    return fromJSONObject(std::move(json), path);
}

F2MessageHeader::Ptr F2MessageHeader::fromEnrichment(const std::string& enrichment, const F2MessageIndexPath& indexPath,
                                                     bool marksAtOnce) {
    if (indexPath.messageId().empty()) return nullptr;
    // A draft is known by a member and made at once; so is any text outside the plain form.
    if (enrichment.find("pendingType") == std::string::npos) {
        if (!marksAtOnce) {
            if (MSG::JsonRead::isPlainObjectText(enrichment))
                return std::make_shared<const F2MessageHeader>(UnreadText{enrichment, std::nullopt}, indexPath);
        } else if (MSG::JsonRead::PlainMember members[] = {{"flags", {}}, {"tags", {}}, {"timestamp", {}}};
                   MSG::JsonRead::isPlainObjectText(enrichment, members, std::size(members))) {
            // The indexes below follow the order of `members`: 0 flags, 1 tags, 2 timestamp. One
            // mark that cannot be read drops all three: a timestamp of 1.5 also discards flags
            // that read well, and marks() then parses the object.
            UnreadText text{enrichment, Marks{}};
            // A mark in a form read only through the object: the whole header is read when asked.
            if (!plainTexts(members[0].value, text.marks->flags) || !plainTexts(members[1].value, text.marks->tags) ||
                !plainWholeNumber(members[2].value, text.marks->timestamp))
                text.marks.reset();
            return std::make_shared<const F2MessageHeader>(std::move(text), indexPath);
        }
    }
    // Reached by a text that mentions "pendingType" anywhere, even in its subject, and by one
    // outside the plain form. fromJSONObject goes by the member, so a mere mention still gives a
    // plain header, only parsed at once.
    Json::Value json;
    if (!MSG::JsonRead::parse(enrichment, json) || !json.isObject()) return nullptr;
    return fromJSONObject(std::move(json), indexPath);
}

F2MessageHeader::Ptr F2MessageHeader::makePlain(Json::Value json, const F2MessageIndexPath& indexPath) {
    return std::make_shared<const F2MessageHeader>(std::move(json), indexPath);
}

std::string F2MessageHeader::subject() const { return MSG::JsonRead::text(MSG::JsonRead::member(json(), "subject")); }
std::int64_t F2MessageHeader::recipientCount() const { return wholeNumber(json(), "recipientCount"); }

std::optional<std::string> F2MessageHeader::fillId() const {
    const Json::Value* value = present(json(), "fillId");
    if (!value || !value->isString()) return std::nullopt;
    return value->asString();
}

bool F2MessageHeader::valueForFlag(const std::string& flag) const {
    const auto& flags = this->flags();
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

F2MessageHeader::Ptr F2MessageHeader::messageHeaderByChangingFlag(const std::string& flag, bool value) const {
    if (valueForFlag(flag) == value) return shared_from_this();
    // Copying the whole object keeps the members this class does not read. The flags are rebuilt
    // from the old entries, non-texts included: turning "READ" off in ["READ", "STARRED", "READ"]
    // leaves ["STARRED"], and turning a flag on puts it last.
    Json::Value copy = json();
    Json::Value flags(Json::arrayValue);
    if (const Json::Value* old = present(json(), "flags"); old && old->isArray())
        for (const Json::Value& f : *old)
            if (!(f.isString() && f.asString() == flag)) flags.append(f);
    if (value) flags.append(flag);
    copy["flags"] = flags;
    return makePlain(std::move(copy), indexPath_);
}

F2MessageHeader::Ptr F2MessageHeader::messageHeaderByAddingTags(const std::vector<std::string>& added,
                                                                const std::vector<std::string>& removed) const {
    Json::Value copy = json();
    Json::Value tags(Json::arrayValue);
    const Json::Value* old = present(json(), "tags");
    // Old and added tags are gathered first and filtered together, so a tag in both lists ends up
    // absent. Duplicates are not merged: "a" with "a" and "b" added and "b" removed gives "a",
    // "a".
    std::vector<Json::Value> all;
    if (old && old->isArray())
        for (const Json::Value& t : *old) all.push_back(t);
    for (const auto& t : added) all.emplace_back(t);
    for (const auto& t : all)
        if (!(t.isString() && std::find(removed.begin(), removed.end(), t.asString()) != removed.end())) tags.append(t);
    copy["tags"] = tags;
    return makePlain(std::move(copy), indexPath_);
}

std::string F2MessageHeader::personageDisplayName() const {
    std::string name = basePersonage().displayName().value_or("");
    if (mailboxId() == kF2TarvoMsgFolderIdOutbox && recipientCount() > 1) name += "+";
    return name;
}

bool F2MessageHeader::isEqualToMessageHeader(const F2MessageHeader& other) const {
    if (this == &other) return true;
    // The address is known without parsing, so headers of different addresses are told apart
    // without reading either text.
    if (!(indexPath_ == other.indexPath_)) return false;
    // The readings of the members decide most changes (a flag, a tag) without a look-up: they are
    // made of the members alone, so different readings mean different members.
    const Marks& mine = marks();
    const Marks& theirs = other.marks();
    if (mine.timestamp != theirs.timestamp || mine.flags != theirs.flags || mine.tags != theirs.tags) return false;
    // Equal marks are not enough: timestamps 100 and 100.5 both read as 100, and only the raw
    // values differ. A null member equals an absent one here.
    for (const char* member : kEventMembers) {
        const Json::Value* a = present(json(), member);
        const Json::Value* b = present(other.json(), member);
        if ((a == nullptr) != (b == nullptr)) return false;
        if (a && !(*a == *b)) return false;
    }
    // Left to the end because the person may first have to be built for both headers.
    return basePersonage() == other.basePersonage();
}

// Uses only the id, which needs no parsing; headers with one id and different addresses share a
// hash and are separated by the equality test.
std::size_t F2MessageHeader::hash() const { return std::hash<std::string>{}(messageId()); }

// Compares instead of subtracting, so distant times cannot overflow: 200 against 100 gives -1.
// Only marks and addresses are used, so sorting headers whose marks are at hand parses nothing.
int F2MessageHeader::compare(const F2MessageHeader& other) const {
    const std::int64_t mine = timestamp(), theirs = other.timestamp();
    if (mine != theirs) return mine > theirs ? -1 : 1;
    return indexPath_.compare(other.indexPath_);
}

// Subject, person and fillId come from the object, so describing an unread header parses it even
// when its marks are at hand.
std::string F2MessageHeader::description() const {
    return mailboxId() + " " + messageId() + " " + F2MessageDateFormatter::debugDateStringFromTimestamp(timestamp()) +
           " " + personageDisplayName() + "/" + subject() + " Tags (" + joined(tags()) + ") Flags (" + joined(flags()) +
           ") fillId:" + fillId().value_or("(null)");
}

// A reply counts as reading, so taking "READ" off a message that also has "REPLIED" leaves this
// true.
bool F2MessageHeader::isRead() const {
    return valueForFlag(kF2TarvoMsgMessageEventFlagRead) || valueForFlag(kF2TarvoMsgMessageEventFlagReplied);
}

bool F2MessageHeader::shouldUseAsSegueTarget() const {
    return mailboxId() == kF2TarvoMsgFolderIdAllIncoming ? isRead() : true;
}

// Written anew from the object, so spacing and member order may differ from the text the header
// was made from.
std::string F2MessageHeader::enrichmentForTarvoQ() const { return compactText(json()); }

namespace {

// The shared null value lets callers hold a reference in either case, and a loop over it runs zero
// times.
const Json::Value& draftArray(const Json::Value& json, const char* member) {
    static const Json::Value none;
    const Json::Value* array = present(json, member);
    return array && array->isArray() ? *array : none;
}

// The type is checked here because the 0 of wholeNumber could also mean absent. A stored 0 in
// "LOCAL_UNSENT" thus stays 0, while a missing state, null, true or the text "2" gives 4 there.
std::int64_t draftState(const Json::Value& json, const std::string& mailboxId) {
    const Json::Value* value = present(json, "state");
    if (value && !value->isBool() && value->isNumeric() && (value->isInt64() || value->isDouble()))
        return wholeNumber(json, "state");
    return mailboxId == kF2TarvoMsgFolderIdUnsent ? 4 : 0;
}

}  // namespace

// The base is complete by the time state_ is worked out, so json() and mailboxId() can be used.
// The first recipient and the display name are kept as members because personage() returns a
// reference, while `people` ends with the constructor.
F2DraftMessage::F2DraftMessage(Json::Value json, F2MessageIndexPath indexPath)
    : F2MessageHeader(std::move(json), std::move(indexPath)), state_(draftState(this->json(), mailboxId())) {
    const auto people = recipients();
    if (people.empty()) return;
    firstRecipient_ = F2TarvoMsgPersonage(people.front().json());
    recipientsDisplayName_ = people.front().displayName();
    if (recipientsDisplayName_.empty()) recipientsDisplayName_ = firstRecipient_.displayName().value_or("");
    if (people.size() >= 2) recipientsDisplayName_ += "+";
}

bool F2DraftMessage::isLocalMessageJSONObject(const Json::Value& json) { return present(json, "pendingType") != nullptr; }

std::shared_ptr<const F2DraftMessage> F2DraftMessage::fromJSONObject(const Json::Value& json, std::int32_t owner,
                                                                     const std::string& messageId) {
    // Read ahead of the object check below without harm, as wholeNumber gives 0 for anything that
    // is no object.
    const auto mailbox = F2TarvoMsgFolderIds::tarvoMsgMailboxIdFromKxaFolderType(
        static_cast<int>(wholeNumber(json, "pendingType")));
    if (!json.isObject() || !mailbox || F2TarvoMsgFolderIds::isServerMailbox(*mailbox) || messageId.empty())
        return nullptr;
    return std::make_shared<const F2DraftMessage>(json, F2MessageIndexPath(messageId, *mailbox, owner));
}

std::int64_t F2DraftMessage::pendingType() const { return wholeNumber(json(), "pendingType"); }

// Builds new recipient objects on each call, so keep the result when using it more than once.
// Positions count objects only: an entry of another type is skipped and later ones move up.
std::vector<F2DraftMessageRecipient> F2DraftMessage::recipients() const {
    std::vector<F2DraftMessageRecipient> out;
    for (const auto& item : draftArray(json(), "recipients"))
        if (item.isObject()) out.emplace_back(item);
    return out;
}

std::vector<F2DraftMessageAttachment> F2DraftMessage::attachments() const {
    std::vector<F2DraftMessageAttachment> out;
    for (const auto& item : draftArray(json(), "attachments"))
        if (item.isObject()) out.emplace_back(item);
    return out;
}

// Both references point into this draft's JSON or to a shared null, so they must not be used after
// the draft is gone.
const Json::Value& F2DraftMessage::fileAttachments() const { return draftArray(json(), "fileAttachments"); }
const Json::Value& F2DraftMessage::fileUploadAttachments() const { return draftArray(json(), "fileUploadAttachments"); }

std::string F2MessageDateFormatter::dateStringFromTimestamp(std::int64_t timestamp) {
    const KXDateTime time(timestamp);
    char text[32];
    // snprintf cuts a longer text to 31 characters and still terminates it, so the month's text
    // cannot overrun the buffer. Hours and minutes are padded, the day is not: "Mar 5 09:07".
    std::snprintf(text, sizeof text, "%s %d %02d:%02d", time.monthAsString().c_str(), time.day(), time.hour(),
                  time.minute());
    return text;
}

std::string F2MessageDateFormatter::debugDateStringFromTimestamp(std::int64_t timestamp) {
    // Tested before the conversion, which would otherwise print this value as a real date.
    if (timestamp == kNoTime) return "n/a";
    const KXDateTime time(timestamp);
    char text[40];
    std::snprintf(text, sizeof text, "%s %d %02d:%02d:%02d", time.monthAsString().c_str(), time.day(), time.hour(),
                  time.minute(), time.second());
    return text;
}
