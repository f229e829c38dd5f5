#include "src/analysts/F2ANRDataChartModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"

namespace {

// The series in the order the merge aligns and validates them.
enum Series { Price, Target, Total, Buy, Sell, Hold, kSeriesCount };
constexpr std::array<std::string_view, kSeriesCount> kFieldIds{"PR005", "BE090", "EE202", "EE203", "EE205", "EE204"};

struct Cursor {
    const platform::Value::Array* dates = nullptr;
    const platform::Value::Array* values = nullptr;
    std::size_t count = 0;
    std::size_t position = 0;

    std::int64_t date() const { return (*dates)[position].intValue(); }
    // False once the series has no entry left.
    bool advance() { return ++position < count; }
    // The value in single precision; a non-number or NaN reads as invalid (below 0).
    double value() const {
        const auto& raw = (*values)[position];
        if (!raw.isNumber() && !raw.string()) return -1;
        const float single = static_cast<float>(raw.doubleValue(-1));
        return std::isnan(single) ? -1 : static_cast<double>(single);
    }
};

}  // namespace

void F2ANRDataChartModel::initFromModel(const platform::Value& fieldData) {
    nodes_.clear();
    filled_ = true;
    double minimum = kEmptyMinValue;
    double maximum = kEmptyMaxValue;

    std::array<Cursor, kSeriesCount> series{};
    bool complete = false;
    if (const auto* fields = fieldData.arrayPtr()) {
        for (const auto& field : *fields) {  // a field id given twice: the later entry holds
            const auto* id = field["fieldId"].string();
            if (!id) continue;
            const auto found = std::find(kFieldIds.begin(), kFieldIds.end(), *id);
            if (found == kFieldIds.end()) continue;
            Cursor cursor;
            cursor.dates = field["date"].arrayPtr();
            cursor.values = field["value"].arrayPtr();
            cursor.count = cursor.dates && cursor.values ? std::min(cursor.dates->size(), cursor.values->size()) : 0;
            series[static_cast<std::size_t>(found - kFieldIds.begin())] = cursor;
        }
        complete = std::all_of(series.begin(), series.end(), [](const Cursor& c) { return c.count > 0; });
    }

    // Machine dates: Gregorian whatever the user's calendar, in the device's time zone.
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::posix());
    formatter->setTimeZone(platform::text::TimeZone::local());
    formatter->setDateFormat("yyyyMMdd");

    if (complete) {
        std::int64_t target = 0;
        for (const auto& cursor : series) target = std::max(target, cursor.date());
        bool running = true;
        while (running) {
            // Align every series on the target date; a later date found on the way moves the target.
            bool aligned = false;
            while (running && !aligned) {
                for (auto& cursor : series) {
                    while (cursor.date() < target) {
                        if (!cursor.advance()) {
                            running = false;
                            break;
                        }
                    }
                    if (!running) break;
                    target = std::max(target, cursor.date());
                }
                aligned = running && std::all_of(series.begin(), series.end(), [&](const Cursor& c) { return c.date() == target; });
            }
            if (!running) break;

            const double price = series[Price].value();
            const double targetPrice = series[Target].value();
            const double totalValue = series[Total].value();
            const auto total = static_cast<std::int64_t>(std::trunc(totalValue));
            // A total of 0 gives shares of 0: the date keeps its prices.
            auto share = [&](Series which) {
                const double count = series[which].value();
                if (count < 0) return -1.0;
                return total > 0 ? static_cast<double>(static_cast<float>(count) / static_cast<float>(total)) : 0.0;
            };
            // The total is judged after truncation: -0.5 counts as 0, which keeps the date.
            const std::array<double, kSeriesCount> checked{price, targetPrice, static_cast<double>(total),
                                                           share(Buy), share(Sell), share(Hold)};
            const auto invalid = std::find_if(checked.begin(), checked.end(), [](double v) { return v < 0; });
            if (invalid != checked.end()) {
                if (!series[static_cast<std::size_t>(invalid - checked.begin())].advance()) break;
                continue;
            }

            // A date number that names no day (20141345) gives no node.
            if (const auto date = formatter->date(std::to_string(target))) {
                F2ANRDataNode node;
                node.date = *date;
                node.price = price;
                node.targetPrice = targetPrice;
                node.priceSpread = targetPrice - price;
                node.recommendation.buyPercentage = checked[Buy] * 100.0;
                node.recommendation.sellPercentage = checked[Sell] * 100.0;
                node.recommendation.holdPercentage = checked[Hold] * 100.0;
                nodes_.push_back(node);
                minimum = std::min({minimum, price, targetPrice});
                maximum = std::max({maximum, price, targetPrice});
            }
            if (!series[Price].advance()) break;
            target = std::max(target, series[Price].date());
        }
    }
    minValue_ = minimum;
    maxValue_ = maximum;
}
