#include "src/transport/Communication/Responses/MSG/MSGSettingsResponse.h"

#include <exception>
#include <json/json.h>

#include <initializer_list>
#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"

namespace {

constexpr const char* kMsgSettingsUnexpected = "Unexpected response!";

}  // namespace

std::shared_ptr<MSGSettingsResponse> MSGSettingsResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<MSGSettingsResponse>(std::move(request));
}

MSGSettingsResponse::MSGSettingsResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

MSGSettingsResponse::~MSGSettingsResponse() = default;

void MSGSettingsResponse::initWithPayload(const char* data, std::size_t length, const std::string& /*serverType*/) {
    if (data == nullptr || length == 0) throw BackendErrorException(-1, "No response from server");

    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    bool parsed = false;
    try {
        parsed = reader->parse(data, data + length, &root, &errors);
    } catch (const std::exception&) {
        parsed = false;  // JsonCpp throws on deep nesting
    }
    if (!parsed || !root.isObject()) throw BackendErrorException(-2, kMsgSettingsUnexpected);
    const Json::Value& settings = root["msgComposeSettings"];
    if (!settings.isObject() || settings.empty()) throw BackendErrorException(-2, kMsgSettingsUnexpected);
    for (const char* key : {"composeUiShowTo", "composeUiShowCc", "composeUiShowBcc", "composeEmailModeDefaultBcc",
                            "autoForwardRestricted"}) {
        if (!settings[key].isBool()) throw BackendErrorException(-2, kMsgSettingsUnexpected);
    }

    emailModeEnabled_ = settings["composeUiShowTo"].asBool() || settings["composeUiShowCc"].asBool();
    defaultsToBcc_ = emailModeEnabled_ ? settings["composeEmailModeDefaultBcc"].asBool() : true;
    autoFwdRestricted_ = settings["autoForwardRestricted"].asBool();
    const Json::Value& blocked = settings["expnMsgBlocked"];
    expnTortureEnabled_ = blocked.isBool() && blocked.asBool();
}
