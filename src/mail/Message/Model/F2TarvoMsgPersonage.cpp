/*
 * Reads a person out of a JSON object and answers how to show, compare and colour that person. The
 * readers pass through found, which treats null as absent, and check the type before converting.
 * Two comparisons exist side by side: isEqualToPersonage checks each declared member exactly,
 * while isSameSenderOrRecipient asks whether both mean the same person.
 */
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"

#include <functional>

#include "src/mail/MSGManager/cColorHandler.h"

namespace {

// The members equality looks at. "displayName" is not among them, so it has no effect on ==.
const char* const kDeclared[] = {"uuid", "firstName", "lastName", "firmName", "emailDisplayName", "email", "displayAs"};

const Json::Value* found(const Json::Value& json, const char* name) {
    if (!json.isObject()) return nullptr;
    const Json::Value* value = json.find(name, name + std::char_traits<char>::length(name));
    return value && !value->isNull() ? value : nullptr;
}

bool equalIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, whatever the locale; the bytes of a non-ASCII letter must match
        // exactly.
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

F2TarvoMsgPersonage::F2TarvoMsgPersonage(Json::Value json)
    : json_(json.isObject() ? std::move(json) : Json::Value(Json::objectValue)) {}

std::int64_t F2TarvoMsgPersonage::uuid() const {
    const Json::Value* value = found(json_, "uuid");
    if (!value || value->isBool() || !value->isIntegral()) return 0;
    // A whole number outside the signed 64-bit range reads as 0, like a missing id.
    return value->isInt64() ? value->asInt64() : 0;
}

std::optional<std::string> F2TarvoMsgPersonage::text(const char* member) const {
    const Json::Value* value = found(json_, member);
    if (!value || !value->isString()) return std::nullopt;
    return value->asString();
}

std::optional<std::string> F2TarvoMsgPersonage::displayName() const {
    if (auto name = text("displayName"); name && !name->empty()) return name;
    const auto first = firstName();
    const auto last = lastName();
    // Both names must be present: with a first name alone the search goes on to the e-mail display
    // name.
    if (first && last) return *first + " " + *last;
    for (const char* member : {"emailDisplayName", "email", "displayAs"})
        if (auto value = text(member)) return value;
    return std::nullopt;
}

bool F2TarvoMsgPersonage::isSameSenderOrRecipient(const F2TarvoMsgPersonage& other) const {
    // The answer can depend on the side asked. If A has id 5 and an e-mail, and B only that
    // e-mail, A asked about B says false, while B asked about A says true.
    if (uuid() > 0) return other.uuid() == uuid();
    const auto mine = email().value_or("");
    if (!mine.empty()) {
        const auto theirs = other.email();
        return theirs && equalIgnoringAsciiCase(mine, *theirs);
    }
    const auto display = displayAs().value_or("");
    if (!display.empty() && other.uuid() == 0 && other.email().value_or("").empty())
        return other.displayAs() == display;
    // Nothing usable to compare, so two empty persons are not the same person.
    return false;
}

bool F2TarvoMsgPersonage::isEqualToPersonage(const F2TarvoMsgPersonage& other) const {
    for (const char* member : kDeclared) {
        const Json::Value* a = found(json_, member);
        const Json::Value* b = found(other.json_, member);
        if ((a == nullptr) != (b == nullptr)) return false;
        if (a && !(*a == *b)) return false;
    }
    return true;
}

std::size_t F2TarvoMsgPersonage::hash() const {
    // Uses only members that equality compares, so equal persons hash alike. The e-mail's case
    // counts, so this hash does not suit a lookup by isSameSenderOrRecipient.
    return std::hash<std::int64_t>{}(uuid()) ^ std::hash<std::string>{}(email().value_or(""));
}

MSG::Coloring F2TarvoMsgPersonage::coloringFromHandler(const std::shared_ptr<MSG::cColorHandler>& handler) const {
    if (!handler) return {};
    // The range is checked before narrowing to 32 bits, where 4294967296 would become 0. An id
    // above the range goes on to the e-mail.
    if (const auto id = uuid(); id > 0 && id <= 0xFFFFFFFFLL) return handler->GetColor(MSG::UUID(static_cast<std::uint32_t>(id)));
    if (const auto address = email()) return handler->GetColor(*address);
    return {};
}
