#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "src/dataservices/Request/F2TransactionArgs.h"

// Arguments of a JSON transaction: the body is the compact JSON text (UTF-8) of
// {request name: parameter object}, rebuilt after every change.
class F2TransactionJSONArgs : public F2TransactionArgs {
public:
    static std::shared_ptr<F2TransactionJSONArgs> argsWithAppId(std::int32_t appId, const std::string& requestName);

    struct Passkey;
    F2TransactionJSONArgs(const Passkey&, std::int32_t appId, std::string requestName);

    std::string body() const override { return body_; }
    const std::string& requestName() const { return requestName_; }
    const platform::Value& parameters() const { return parameters_; }

    // Sets one parameter; a null value removes it, an absent key does nothing. A value without a
    // JSON form (data, a date, a non-finite number) is refused with KXInvalidArgumentException and
    // the parameters stay as they were.
    void addJsonObjectParameter(const platform::Value& value, const std::optional<std::string>& key);
    // Sets JSON true or false; an absent key does nothing.
    void addJsonBOOLParameter(bool flag, const std::optional<std::string>& key);

private:
    void rebuild(platform::Value parameters);

    std::string requestName_;
    platform::Value parameters_;
    std::string body_;
};

struct F2TransactionJSONArgs::Passkey {
private:
    Passkey() = default;
    friend class F2TransactionJSONArgs;
};
