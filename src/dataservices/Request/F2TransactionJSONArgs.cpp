#include "src/dataservices/Request/F2TransactionJSONArgs.h"

#include <utility>

#include "platform/foundation/JsonSerialization.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"

std::shared_ptr<F2TransactionJSONArgs> F2TransactionJSONArgs::argsWithAppId(std::int32_t appId,
                                                                           const std::string& requestName) {
    return std::make_shared<F2TransactionJSONArgs>(Passkey(), appId, requestName);
}

F2TransactionJSONArgs::F2TransactionJSONArgs(const Passkey&, std::int32_t appId, std::string requestName)
    : F2TransactionArgs(appId), requestName_(std::move(requestName)) {
    rebuild(platform::Value::dictionary());
}

void F2TransactionJSONArgs::addJsonObjectParameter(const platform::Value& value, const std::optional<std::string>& key) {
    if (!key) return;
    platform::Value changed = parameters_;
    if (value.isNull()) {
        changed.erase(*key);
    } else {
        changed[*key] = value;
    }
    rebuild(std::move(changed));
}

void F2TransactionJSONArgs::addJsonBOOLParameter(bool flag, const std::optional<std::string>& key) {
    if (!key) return;
    addJsonObjectParameter(platform::Value(flag), key);
}

void F2TransactionJSONArgs::rebuild(platform::Value parameters) {
    platform::Value root = platform::Value::dictionary();
    root[requestName_] = parameters;
    try {
        body_ = platform::JsonSerialization::write(root);
    } catch (const platform::JsonError& e) {
        throw KXInvalidArgumentException(std::string("Parameter has no JSON form: ") + e.what());
    }
    parameters_ = std::move(parameters);
}
