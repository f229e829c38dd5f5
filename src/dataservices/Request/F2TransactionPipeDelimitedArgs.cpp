#include "src/dataservices/Request/F2TransactionPipeDelimitedArgs.h"

#include "platform/text/Strings.h"

std::shared_ptr<F2TransactionPipeDelimitedArgs> F2TransactionPipeDelimitedArgs::argsWithAppId(std::int32_t appId,
                                                                                             std::int32_t functionId) {
    return std::make_shared<F2TransactionPipeDelimitedArgs>(Passkey(), appId, functionId);
}

F2TransactionPipeDelimitedArgs::F2TransactionPipeDelimitedArgs(const Passkey&, std::int32_t appId,
                                                               std::int32_t functionId)
    : F2TransactionArgs(appId), functionId_(functionId), body_(std::to_string(functionId) + "|") {}

void F2TransactionPipeDelimitedArgs::appendRawString(const std::optional<std::string>& value, const std::string& key) {
    if (!value) return;
    if (hasPair_) body_ += '|';
    body_ += key;
    body_ += '|';
    body_ += std::to_string(value->size());
    body_ += '|';
    body_ += *value;
    hasPair_ = true;
}

void F2TransactionPipeDelimitedArgs::appendString(const std::optional<std::string>& value, const std::string& key) {
    if (!value) return;
    // The length is taken after the mapping: capitals may be longer or shorter in UTF-8.
    appendRawString(platform::text::toUpper(*value), key);
}

void F2TransactionPipeDelimitedArgs::appendInt(std::int32_t value, const std::string& key) {
    appendRawString(std::to_string(value), key);
}
