// Fuzz target for the metrics service's replies and dates: any JSON text either reads as a reply
// or fails with std::runtime_error; a date either parses to whole seconds that format back to a
// date of the same second or fails the same way.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <json/reader.h>

#include "src/diagnostics/metrics/Parsing/MobMetSV.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::int64_t seconds = 0;
    try {
        WqsGen2::Entity::parseDate(seconds, text);
        std::int64_t again = -1;
        WqsGen2::Entity::parseDate(again, WqsGen2::Entity::formatDate(seconds));
        if (again != seconds) std::abort();
    } catch (const std::runtime_error&) {
    }
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return 0;
    try {
        MobMetSV::MetricResponseType response;
        (void)MobMetSV::Service::readMetricResponse(root, response);
        MobMetSV::MetricRequestType request;
        if (root.isObject() && root.isMember("MetricRequest")) request.fromJson(root["MetricRequest"]);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
