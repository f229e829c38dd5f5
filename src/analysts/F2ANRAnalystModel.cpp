/*
 * Reads one analyst out of the service's JSON, taking the contact texts from one object and the
 * figures from the last coverage record. A refill replaces all of these, while userId is left
 * alone.
 */
#include "src/analysts/F2ANRAnalystModel.h"

#include <charconv>
#include <string_view>

#include "platform/foundation/Value.h"

namespace {

std::optional<std::string> text(const platform::Value& dictionary, std::string_view key) {
    if (const auto* found = dictionary[key].string()) return *found;
    return std::nullopt;
}

// The integer the text begins with, up to its first "/"; 0 when it begins otherwise.
std::int32_t ratingNumber(const std::string& rating) {
    const std::string_view head = std::string_view(rating).substr(0, rating.find('/'));
    std::int32_t number = 0;
    const char* begin = head.data();
    // from_chars does not accept a leading plus, so it is stepped over: "+7/25" gives 7.
    if (!head.empty() && (head.front() == '+')) ++begin;
    // Other text after the digits is ignored, while a number too large for 32 bits gives 0.
    if (std::from_chars(begin, head.data() + head.size(), number).ec != std::errc()) return 0;
    return number;
}

}  // namespace

F2ANRAnalystModel F2ANRAnalystModel::initWithJson(const platform::Value& json) {
    F2ANRAnalystModel model;
    model.fillFromJson(json);
    return model;
}

void F2ANRAnalystModel::fillFromJson(const platform::Value& json) {
    const auto& info = json["AnalystInfo"];
    name = text(info, "Name");
    company = text(info, "Firm");
    phone = text(info, "Phone");
    // Reset before the early return, so that an analyst without records does not keep earlier
    // figures.
    coverage = F2ANRAnalystCoverage();
    const auto* records = json["AnalystCoverageRecord"].arrayPtr();
    if (!records || records->empty()) return;
    const auto& record = records->back();
    coverage.coverage = ratingNumber(record["Rating"].stringValue());
    coverage.avgRating = record["CanonicRating"].doubleValue();
    coverage.investmentReturn = record["AnalystTotalReturn"].doubleValue();
    coverage.benchmark = record["BenchmarkTotalReturn"].doubleValue();
    coverage.outperform = record["Outperformance"].doubleValue();
}
