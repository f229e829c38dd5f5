#include "src/servicedesk/F2SdskApprTransaction.h"

#include <climits>
#include <cstdio>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/servicedesk/F2SdskTicketTransaction.h"

namespace {

constexpr const char* kHeaderFields[] = {"SDSKTICKETID", "REQUESTORNAME", "REQUESTORUUID", "PROBLEMID", "PROBLEMNAME", "SUMMARY",
                                         "TICKETCREATEDATETIME", "TICKETAPPROVALDECISION", "TOTALCOST"};
constexpr const char* kItemFields[] = {"ITEMNAME", "ITEMID", "ITEMCOST", "APPROVERUUID", "APPROVERNAME", "STATUS"};
constexpr const char* kApproverFields[] = {"ADDAPPROVERUUID", "ADDAPPROVERNAME", "ADDNOTE", "ADDSTATUS"};

int tokenizerLength(std::size_t length) { return length > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length); }

template <std::size_t N>
void addList(std::string& json, const char* key, const char* const (&fields)[N], ByteArrayTokenizer& tokenizer) {
    json += '"';
    json += key;
    json += "\":[";
    (void)tokenizer.nextInt();  // the count's length field
    const int count = tokenizer.nextInt();
    for (int i = 0; i < count; ++i) {
        json += '{';
        for (const char* field : fields) F2SdskApprTransaction::addItemToJson(json, field, tokenizer);
        F2SdskApprTransaction::removeCommaFromJson(json);
        json += "},";
    }
    F2SdskApprTransaction::removeCommaFromJson(json);
    json += "],";
}

}  // namespace

F2SdskApprTransaction::F2SdskApprTransaction(const Passkey&, std::int32_t sdskNumber, const char* command, bool cachable,
                                             Completion completion, Failure failure)
    : F2SdskTransaction(sdskNumber, kFunctionId, cachable, std::move(completion), std::move(failure)), command_(command) {}

std::shared_ptr<F2SdskApprTransaction> F2SdskApprTransaction::retrieveApprWithSdskNumber(std::int32_t sdskNumber, ApprCompletion completion,
                                                                                         Failure failure, bool fresh) {
    Completion parsed = [completion = std::move(completion), failure](const char* bytes, std::size_t length) {
        std::optional<std::string> description;
        try {
            ByteArrayTokenizer tokenizer(bytes, tokenizerLength(length));
            description = parsePayload(tokenizer);
        } catch (const KXException& e) {
            if (failure) failure(e.reason());
            return;
        }
        if (!description) {
            if (failure) failure(kLoadingFailed);
            return;
        }
        if (completion) completion(*description);
    };
    auto transaction = std::make_shared<F2SdskApprTransaction>(Passkey{}, sdskNumber, "TICKETLOOKUP", true, std::move(parsed), failure);
    transaction->startRequest(fresh);
    return transaction;
}

std::shared_ptr<F2SdskApprTransaction> F2SdskApprTransaction::startDecision(const char* command, std::int32_t sdskNumber, std::function<void()> completion,
                                                F2SdskTransaction::Failure failure) {
    F2SdskTransaction::Completion checked = [completion = std::move(completion), failure](const char* bytes, std::size_t length) {
        F2SdskTicketTransaction::reportStatus(bytes, length, completion, failure);
    };
    auto transaction = std::make_shared<F2SdskApprTransaction>(Passkey{}, sdskNumber, command, false,
                                                               std::move(checked), failure);
    transaction->startRequest(false);
    return transaction;
}

std::shared_ptr<F2SdskApprTransaction> F2SdskApproveAllTransaction::approveAllWithSdskNumber(std::int32_t sdskNumber,
                                                                                              std::function<void()> completion,
                                                                                              F2SdskTransaction::Failure failure) {
    return F2SdskApprTransaction::startDecision("APPROVEALL", sdskNumber, std::move(completion), std::move(failure));
}

std::shared_ptr<F2SdskApprTransaction> F2SdskRejectAllTransaction::rejectAllWithSdskNumber(std::int32_t sdskNumber,
                                                                                            std::function<void()> completion,
                                                                                            F2SdskTransaction::Failure failure) {
    return F2SdskApprTransaction::startDecision("REJECTALL", sdskNumber, std::move(completion), std::move(failure));
}

void F2SdskApprTransaction::fillByteBuffer(ByteBuffer& buffer) {
    buffer.put(std::string(command_)).put(std::string("|")).putLengthPrepended(std::to_string(sdskNumber()), "|").put(std::string("|"));
}

std::optional<std::string> F2SdskApprTransaction::parsePayload(ByteArrayTokenizer& tokenizer) {
    F2SdskTicketTransaction::parseStatus(tokenizer);
    std::string json = "{";
    for (const char* field : kHeaderFields) addItemToJson(json, field, tokenizer);
    while (tokenizer.hasMoreTokens()) {
        const auto field = tokenizer.nextString();
        if (*field == "TICKETITEMSLISTSIZE") addList(json, "TICKETITEMSLIST", kItemFields, tokenizer);
        else if (*field == "ADDITIONALAPPRLISTSIZE") addList(json, "ADDITIONALAPPRLIST", kApproverFields, tokenizer);
    }
    removeCommaFromJson(json);
    json += '}';
    if (!SafeDisplayText::isValidUtf8(json)) return std::nullopt;
    return json;
}

void F2SdskApprTransaction::addItemToJson(std::string& json, const std::string& key, ByteArrayTokenizer& tokenizer) {
    const auto name = tokenizer.nextString();
    if (*name != key) throw BackendErrorException(-1, kInvalidResponse);
    const auto value = tokenizer.nextStringWithLength();
    json += '"' + key + "\":\"" + escapeValue(*value) + "\",";
}

std::string F2SdskApprTransaction::replace(const std::string& needle, const std::string& replacement, std::string text) {
    if (needle.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(needle, at)) != std::string::npos) {
        text.replace(at, needle.size(), replacement);
        at += replacement.size();
    }
    return text;
}

void F2SdskApprTransaction::removeCommaFromJson(std::string& json) {
    if (!json.empty() && json.back() == ',') json.pop_back();
}

std::string F2SdskApprTransaction::escapeValue(const std::string& value) {
    std::string text = replace("\n", "%0A", value);
    text = replace("\t", "%09", std::move(text));
    text = replace("\"", "%22", std::move(text));
    text = replace("\\", "%5C", std::move(text));
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}
