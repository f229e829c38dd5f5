#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/dataservices/Request/F2TransactionArgs.h"

// Arguments of a '|'-delimited transaction. The body is the function id in decimal and "|",
// then the pairs: "<fid>|<key>|<len>|<value>|<key2>|<len2>|<value2>", each length the value's
// size in UTF-8 bytes, so a value may hold "|" or any other byte.
class F2TransactionPipeDelimitedArgs : public F2TransactionArgs {
public:
    static std::shared_ptr<F2TransactionPipeDelimitedArgs> argsWithAppId(std::int32_t appId, std::int32_t functionId);

    struct Passkey;
    F2TransactionPipeDelimitedArgs(const Passkey&, std::int32_t appId, std::int32_t functionId);

    std::string body() const override { return body_; }
    std::int32_t functionId() const { return functionId_; }

    // Appends the pair; an absent value appends nothing.
    void appendRawString(const std::optional<std::string>& value, const std::string& key);
    // The same with the value in capital letters (Unicode full case mapping, so "ß" becomes
    // "SS"); the length written is that of the capitalised bytes.
    void appendString(const std::optional<std::string>& value, const std::string& key);
    // The integer in decimal ("%d").
    void appendInt(std::int32_t value, const std::string& key);

private:
    std::int32_t functionId_;
    std::string body_;
    bool hasPair_ = false;
};

struct F2TransactionPipeDelimitedArgs::Passkey {
private:
    Passkey() = default;
    friend class F2TransactionPipeDelimitedArgs;
};
