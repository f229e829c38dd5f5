/*
 * Answers one-member JSON requests from state that a test sets beforehand. The handler registered
 * by install passes each frame's body and session user to answer, which takes the object's single
 * member name as the request name, counts it, and lets the script pick the reply's shape and the
 * user's privilege its code. Tests and the handler share the sets and maps under one mutex, held
 * for lookups and counting but not while JSON is parsed or written.
 */
#include "testing/gateway/web/WebPackageServices.h"

#include <algorithm>
#include <cctype>

#include <json/json.h>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

std::string webPackageLower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

WebPackageServices::WebPackageServices(const Passkey&) { privileged_.insert("staff"); }

std::shared_ptr<WebPackageServices> WebPackageServices::install(TestGateway& gateway) {
    // make_shared needs a public constructor, so the class has one that takes a Passkey, whose own
    // constructor is private.
    auto services = std::make_shared<WebPackageServices>(Passkey{});
    gateway.setServiceHandler(kApplicationId, services,
                              [](WebPackageServices& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
                                  const auto text = self.answer(request.bodyText(), session.user);
                                  if (!text) return std::nullopt;
                                  return Reply::ofText(*text);
                              });
    return services;
}

void WebPackageServices::addPrivilegedUser(const std::string& user) {
    std::lock_guard lock(webPackageMutex_);
    // answer looks users up in lower case, so a name stored as "Anna" would never match.
    privileged_.insert(webPackageLower(user));
}

void WebPackageServices::setScript(const std::string& requestName, Script script) {
    std::lock_guard lock(webPackageMutex_);
    // Replaces an earlier script and stays in force for later requests of that name. Unlike user
    // names, request names are matched with regard to case.
    scripts_[requestName] = script;
}

std::size_t WebPackageServices::countRequests(const std::string& requestName) const {
    std::lock_guard lock(webPackageMutex_);
    // find, unlike operator[], works on a const map and adds no entry for a name not yet seen.
    const auto it = counts_.find(requestName);
    return it == counts_.end() ? 0 : it->second;
}

std::optional<std::string> WebPackageServices::answer(const std::string& body, const std::string& user) {
    const auto parsed = GatewayJson::parse(body);
    // The size check also keeps front() below from reading an empty list, as "{}" would give. The
    // member's value is never looked at.
    if (!parsed || !parsed->isObject() || parsed->size() != 1) return GatewayJson::error("unknown request");
    const std::string name = parsed->getMemberNames().front();
    if (name != "RifrIsValidUserRequest" && name != "StrqIsValidUserRequest") return GatewayJson::error("unknown request");
    Script script = Script::Normal;
    bool privileged = false;
    {
        std::lock_guard lock(webPackageMutex_);
        // Counted before the script applies, so a Silent request counts too; unknown requests have
        // already returned and do not.
        ++counts_[name];
        if (const auto it = scripts_.find(name); it != scripts_.end()) script = it->second;
        privileged = privileged_.count(webPackageLower(user)) != 0;
    }
    const int code = privileged ? 0 : kDeniedCode;
    Json::Value reply(Json::objectValue);
    switch (script) {
        case Script::Silent:
            return std::nullopt;
        case Script::NoCode:
            reply["GeneralResponse"] = Json::Value(Json::objectValue);
            break;
        case Script::AsList:
            // append turns the still null member into an array and returns the new element, which
            // then gets the code.
            reply["GeneralResponse"].append(Json::Value(Json::objectValue))["code"] = code;
            break;
        case Script::TextCode:
            reply["GeneralResponse"]["code"] = std::to_string(code);
            break;
        case Script::Normal:
            reply["GeneralResponse"]["code"] = code;
            break;
    }
    return GatewayJson::write(reply);
}

}  // namespace testgateway
