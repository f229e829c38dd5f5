/*
 * Wraps the JSON body of a compose request and gives it typed reading, a stripped copy and a
 * comparison. One set of tables drives the last two: kByCompose names the declared members and
 * points to the tables of the records they hold, and both byComposeCleanCopy and
 * byComposeRecordsEqual walk it recursively. A member added to a table is therefore copied and
 * compared at once. The typed readers go through byComposeMember, which treats null and absent
 * alike.
 */
#include "src/mail/Message/Model/F2TarvoMsgByCompose.h"

#include <functional>
#include <initializer_list>
#include <map>

namespace {

// The declared members of each compose record, and the record each object member or array of
// objects holds: what a clean copy keeps.
struct ByComposeRecord {
    // The list does not own its array. Aggregate initialization of a namespace-scope constant
    // gives the array that constant's lifetime; with a constructor on this struct the array would
    // be gone after initialization.
    std::initializer_list<const char*> members;
    // A member without an entry here is a leaf, copied and compared whole. The pointers own
    // nothing and refer to the constants below.
    std::map<std::string, const ByComposeRecord*> nested;
};

const ByComposeRecord kByComposeDelay{{"frequency", "releaseTimeStamp"}, {}};
const ByComposeRecord kByComposeOptions{{"allowForwarding", "noReply", "delay", "originalId"}, {{"delay", &kByComposeDelay}}};
const ByComposeRecord kByComposeAddress{{"flags", "spdlId", "uuid", "email"}, {}};
const ByComposeRecord kByComposeAttachment{{"mimeType", "descriptor", "displayableName", "documentId", "suggestedFileName", "size", "hidden",
                                 "contents", "imageContentId", "imageContentType", "imageContentEncoding",
                                 "imageContentIdAsFilename"},
                                {}};
const ByComposeRecord kByComposeFileAttachment{{"displayableName", "documentId"}, {}};
const ByComposeRecord kByComposeFileUploadAttachment{{"fileNode", "fileName", "fileHashFunc", "fileHashValue", "mimeType", "displayableName"},
                                          {}};
// The table tells which record a member holds, not whether it is an array or a single object; the
// walkers look at the value for that. The records it points to must be declared above it.
const ByComposeRecord kByCompose{{"duplicateToken", "sender", "recipients", "subject", "html", "text", "isRecipSettingFromMsg9",
                                "attachments", "fileAttachments", "fileUploadAttachments", "composeOptions"},
                               {{"recipients", &kByComposeAddress},
                                {"attachments", &kByComposeAttachment},
                                {"fileAttachments", &kByComposeFileAttachment},
                                {"fileUploadAttachments", &kByComposeFileUploadAttachment},
                                {"composeOptions", &kByComposeOptions}}};

const Json::Value* byComposeMember(const Json::Value& json, const char* name) {
    // JsonCpp's find accepts only an object or null, so other types are turned away first.
    if (!json.isObject()) return nullptr;
    // Unlike operator[] on a mutable value, find never inserts the member. The pointer leads into
    // the caller's value and holds only while that is unchanged.
    const Json::Value* value = json.find(name, name + std::char_traits<char>::length(name));
    return value && !value->isNull() ? value : nullptr;
}

// Loops over the table rather than the object, so an undeclared member is never even looked at.
Json::Value byComposeCleanCopy(const Json::Value& object, const ByComposeRecord& record) {
    Json::Value clean(Json::objectValue);
    if (!object.isObject()) return clean;
    for (const char* member : record.members) {
        const Json::Value* value = object.find(member, member + std::char_traits<char>::length(member));
        // Absent members stay absent. A leaf that is null is found, and so is copied as null.
        if (!value) continue;
        const auto nested = record.nested.find(member);
        if (nested == record.nested.end()) {
            clean[member] = *value;
        } else if (value->isArray()) {
            // Elements that are not objects are dropped: [{"email":"e","x":1}, 7] becomes
            // [{"email":"e"}]. An empty array stays an empty array.
            Json::Value items(Json::arrayValue);
            for (const auto& item : *value)
                if (item.isObject()) items.append(byComposeCleanCopy(item, *nested->second));
            clean[member] = std::move(items);
        } else if (value->isObject()) {
            // A member that should hold records but is a text, a number or null matches neither
            // branch and is left out.
            clean[member] = byComposeCleanCopy(*value, *nested->second);
        }
    }
    return clean;
}

// Declared ahead because it and byComposeNestedEqual call each other.
bool byComposeRecordsEqual(const Json::Value& a, const Json::Value& b, const ByComposeRecord& record);

// A member holding records (an address list, the options) compares record by record, so what a
// record does not declare (a member another version of the app stored) never makes two bodies differ.
bool byComposeNestedEqual(const Json::Value& a, const Json::Value& b, const ByComposeRecord& record) {
    if (a.isObject() && b.isObject()) return byComposeRecordsEqual(a, b, record);
    // Two values of other shapes compare as plain JSON, so an object never equals an array.
    if (!a.isArray() || !b.isArray()) return a == b;
    // Arrays compare by position: the same recipients in another order make the bodies differ.
    if (a.size() != b.size()) return false;
    for (Json::ArrayIndex i = 0; i < a.size(); ++i)
        if (!byComposeNestedEqual(a[i], b[i], record)) return false;
    return true;
}

bool byComposeRecordsEqual(const Json::Value& a, const Json::Value& b, const ByComposeRecord& record) {
    for (const char* member : record.members) {
        const Json::Value* x = byComposeMember(a, member);
        const Json::Value* y = byComposeMember(b, member);
        // Null counts as absent here, so {"subject":null} equals {}, but an empty text does not.
        if ((x == nullptr) != (y == nullptr)) return false;
        if (!x) continue;
        const auto nested = record.nested.find(member);
        // JsonCpp's == also compares the type, so a leaf of 1 differs from 1.0.
        if (nested == record.nested.end() ? !(*x == *y) : !byComposeNestedEqual(*x, *y, *nested->second)) return false;
    }
    return true;
}

std::int64_t byComposeWholeNumber(const Json::Value& json, const char* name) {
    const Json::Value* value = byComposeMember(json, name);
    // The range test comes before asInt64, which throws on a number it cannot hold. 7 and 7.0 read
    // as 7; 7.5, "7", true and 2^63 read as 0, which a caller cannot tell from a stored 0.
    if (!value || value->isBool() || !value->isIntegral() || !value->isInt64()) return 0;
    return value->asInt64();
}

}  // namespace

F2TarvoMsgByCompose::F2TarvoMsgByCompose(Json::Value json)
    : json_(json.isObject() ? std::move(json) : Json::Value(Json::objectValue)) {}

std::int64_t F2TarvoMsgByCompose::duplicateToken() const { return byComposeWholeNumber(json_, "duplicateToken"); }

std::int64_t F2TarvoMsgByCompose::sender() const { return byComposeWholeNumber(json_, "sender"); }

std::optional<std::string> F2TarvoMsgByCompose::text(const char* member) const {
    const Json::Value* value = byComposeMember(json_, member);
    // asString would turn a number or boolean into text, so the type is checked first. An empty
    // text is returned as present.
    if (!value || !value->isString()) return std::nullopt;
    return value->asString();
}

F2TarvoMsgByCompose F2TarvoMsgByCompose::cleanCopy() const { return F2TarvoMsgByCompose(byComposeCleanCopy(json_, kByCompose)); }

bool F2TarvoMsgByCompose::isEqualToByCompose(const F2TarvoMsgByCompose& other) const {
    return byComposeRecordsEqual(json_, other.json_, kByCompose);
}

// Agrees with equality, since equal bodies read the same token. Bodies without a readable token
// share the hash of 0, and bodies that differ only in other members collide, which a hash table
// resolves through ==.
std::size_t F2TarvoMsgByCompose::hash() const { return std::hash<std::int64_t>{}(duplicateToken()); }
