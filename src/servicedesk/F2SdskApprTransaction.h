#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/servicedesk/F2SdskTransaction.h"

class ByteArrayTokenizer;

// The approval of one ticket (function 33): the look-up of its record as the approval
// description (JSON), and the decisions on all of it. Class methods as the ticket actions'.
//
//   look up:     33|TICKETLOOKUP|5|12345|
//   approve all: 33|APPROVEALL|5|12345|
//   reject all:  33|REJECTALL|5|12345|
class F2SdskApprTransaction : public F2SdskTransaction {
public:
    static constexpr int kFunctionId = 33;
    static constexpr const char* kLoadingFailed = "Loading APPR failed.";
    static constexpr const char* kInvalidResponse = "Invalid response";
    using ApprCompletion = std::function<void(const std::string& approvalDescription)>;

    // `fresh`: not from the response cache (after a decision).
    static std::shared_ptr<F2SdskApprTransaction> retrieveApprWithSdskNumber(std::int32_t sdskNumber, ApprCompletion completion,
                                                                             Failure failure, bool fresh = false);

    // The approval description of a look-up reply; none when it is not valid UTF-8. Raises
    // BackendErrorException for an error status or a field out of place ("Invalid response"),
    // and the tokenizer's exceptions for a reply cut short.
    static std::optional<std::string> parsePayload(ByteArrayTokenizer& tokenizer);
    // Reads the field named `key` and appends `"key":"value",`.
    static void addItemToJson(std::string& json, const std::string& key, ByteArrayTokenizer& tokenizer);
    // Every occurrence of `needle`, scanning on after each replacement.
    static std::string replace(const std::string& needle, const std::string& replacement, std::string text);
    static void removeCommaFromJson(std::string& json);
    // A value as its JSON string content: line feed, tab, double quote and backslash as "%0A",
    // "%09", "%22" and "%5C", every other byte below 0x20 as \u00XX.
    static std::string escapeValue(const std::string& value);

    // Approve all or reject all: a status reply.
    static std::shared_ptr<F2SdskApprTransaction> startDecision(const char* command, std::int32_t sdskNumber,
                                                                std::function<void()> completion, Failure failure);

    struct Passkey;
    F2SdskApprTransaction(const Passkey&, std::int32_t sdskNumber, const char* command, bool cachable, Completion completion,
                          Failure failure);

protected:
    void fillByteBuffer(ByteBuffer& buffer) override;

private:
    const char* command_;
};

class F2SdskApproveAllTransaction {
public:
    static std::shared_ptr<F2SdskApprTransaction> approveAllWithSdskNumber(std::int32_t sdskNumber, std::function<void()> completion,
                                                                           F2SdskTransaction::Failure failure);
};

class F2SdskRejectAllTransaction {
public:
    static std::shared_ptr<F2SdskApprTransaction> rejectAllWithSdskNumber(std::int32_t sdskNumber, std::function<void()> completion,
                                                                          F2SdskTransaction::Failure failure);
};

struct F2SdskApprTransaction::Passkey {
private:
    Passkey() = default;
    friend class F2SdskApprTransaction;
    friend class F2SdskApproveAllTransaction;
    friend class F2SdskRejectAllTransaction;
};
