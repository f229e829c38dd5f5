// Fuzz target for the alert service's replies: the input is a reply body, read as an alert
// request's response and, when it parses, by the definitions and content readers. A reader that
// accepts its member gives values that write back (when their rules allow) and read again to the
// same JSON.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include <json/value.h>

#include "src/alerts/Server/Parsing/AlertContentResponseType.h"
#include "src/alerts/Server/Parsing/AlrtAlertDefinitions.h"
#include "src/alerts/Server/Parsing/EcoAlertDefinitions.h"
#include "src/alerts/Server/Parsing/NlrtAlertDefinitions.h"
#include "src/alerts/Server/Parsing/Service.h"
#include "src/alerts/Utils/Json.h"

namespace {

template <typename T>
void alertsFuzzRoundTrip(const T& value) {
    Json::Value written;
    try {
        written = value.toJson();
    } catch (const std::exception&) {
        return;  // an empty required list cannot be written
    }
    T again;
    again.fromJson(written);
    if (again.toJson() != written) std::abort();
}

template <typename T, typename Reader>
void alertsFuzzRead(const Json::Value& reply, Reader reader) {
    T target;
    try {
        if (reader(reply, target)) alertsFuzzRoundTrip(target);
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value reply;
    if (!DurirUzidido::DataLayer::Utils::ParseJson(text, reply)) return 0;
    using ACMobAlCatHttp::Service;
    alertsFuzzRead<ACMobAlCatHttp::AlrtAlertDefinitions>(reply, &Service::readGetAlrtAlertDefinitionsResponse);
    alertsFuzzRead<ACMobAlCatHttp::NlrtAlertDefinitions>(reply, &Service::readGetNlrtAlertDefinitionsResponse);
    alertsFuzzRead<ACMobAlCatHttp::EcoAlertDefinitions>(reply, &Service::readGetEcoAlertDefinitionsResponse);
    alertsFuzzRead<ACMobAlCatHttp::AlertContentResponseType>(reply, &Service::readAlertContentResponse);
    return 0;
}
