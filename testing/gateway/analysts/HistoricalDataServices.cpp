#include "testing/gateway/analysts/HistoricalDataServices.h"

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "testing/gateway/ChartDataServices.h"
#include "testing/gateway/DemoSeries.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/MarketDataLockServices.h"

namespace testgateway {

namespace {

constexpr int kFirstYear = 2016;  // January 2016 to November 2025: 119 actual months
constexpr int kLastActual = 202511;
constexpr double kNoValue = -999998;

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[(month - 1) % 12];
}

// A day past the month's end (20140231) counts as the month's last day.
std::int32_t clampDate(std::int64_t date) {
    const int year = static_cast<int>(date / 10000), month = static_cast<int>(date / 100 % 100), day = static_cast<int>(date % 100);
    if (month < 1 || month > 12) return static_cast<std::int32_t>(date);
    return year * 10000 + month * 100 + std::min(day, daysInMonth(year, month));
}

bool keptAtPeriod(std::int32_t date, const std::string& period, bool lastOfYear) {
    const int month = date / 100 % 100;
    if (period == "HR_QUARTERLY") return month % 3 == 0;
    if (period == "HR_SEMI_ANNUALLY") return month % 6 == 0;
    if (period == "HR_ANNUALLY") return lastOfYear;
    return true;
}

// Days since 1970-01-01 of a Gregorian date.
std::int64_t daysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// The analysts' consensus of the demo equities, monthly on the 15th from January 2012 to December
// of the year after today's (so that the screens' last two years always hold it): the price from
// the chart demo's walk, a target above it, 18 to 24 analysts split into buys, holds and sells.
// March 2014 has a negative target and June 2016 a total of 0. "DEF US Equity" has prices and
// targets but no counts.
std::vector<HistoricalDataServices::Point> consensusSeries(const std::string& symbol, const std::string& fieldId) {
    const bool counted = symbol == "ABC US Equity" || symbol == "XYZ US Equity";
    if (!counted && symbol != "DEF US Equity") return {};
    if (!counted && fieldId != "PR005" && fieldId != "BE090") return {};
    const std::chrono::year_month_day today{std::chrono::sys_days{std::chrono::days{DemoSeries::todayIndex()}}};
    const int lastYear = static_cast<int>(today.year()) + 1;
    std::vector<HistoricalDataServices::Point> points;
    for (int year = 2012; year <= lastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int i = (year - 2012) * 12 + month - 1;
            const std::int32_t date = year * 10000 + month * 100 + 15;
            const double price = std::round(ChartDataServices::dayLevel(symbol, daysFromCivil(year, month, 15)) * 100) / 100;
            const int total = date == 20160615 ? 0 : 18 + (i * 5) % 7;
            const int buys = total * (50 + (i * 3) % 25) / 100;
            const int sells = total * (5 + (i * 7) % 10) / 100;
            double value = 0;
            if (fieldId == "PR005") value = price;
            else if (fieldId == "BE090") value = date == 20140315 ? -1 : std::round(price * (1.08 + 0.06 * std::sin(i * 0.4)) * 100) / 100;
            else if (fieldId == "EE202") value = total;
            else if (fieldId == "EE203") value = buys;
            else if (fieldId == "EE204") value = total - buys - sells;
            else if (fieldId == "EE205") value = sells;
            else return {};
            points.push_back({date, value});
        }
    }
    return points;
}

}  // namespace

HistoricalDataServices::HistoricalDataServices(const Passkey&) {}

std::shared_ptr<HistoricalDataServices> HistoricalDataServices::install(TestGateway& gateway) {
    auto services = std::make_shared<HistoricalDataServices>(Passkey{});
    gateway.setServiceHandler(kApplicationId, services,
                              [](HistoricalDataServices& self, const GatewayFrame& request, const SessionInfo& session) {
                                  return self.answer(request.bodyText(), session.user);
                              });
    return services;
}

std::vector<std::string> HistoricalDataServices::requests() const {
    std::lock_guard lock(historicalDataMutex_);
    return requests_;
}

void HistoricalDataServices::setFault(const std::string& fault) {
    std::lock_guard lock(historicalDataMutex_);
    fault_ = fault;
}

void HistoricalDataServices::setMarketDataLock(const std::shared_ptr<MarketDataLockServices>& lock) {
    std::lock_guard guard(historicalDataMutex_);
    marketDataLock_ = lock;
}

std::vector<HistoricalDataServices::Point> HistoricalDataServices::demoSeries(const std::string& symbol, const std::string& fieldId) {
    if (auto consensus = consensusSeries(symbol, fieldId); !consensus.empty()) return consensus;
    const bool payrolls = symbol == "NFP TCH Index";
    if (!payrolls && symbol != "USURTOT Index") return {};
    std::vector<Point> points;
    for (int year = kFirstYear;; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int yyyymm = year * 100 + month;
            const int lastMonth = fieldId == "PR291" ? kLastActual + 1 : kLastActual;
            if (yyyymm > lastMonth) return points;
            const int i = (year - kFirstYear) * 12 + month - 1;
            const std::int32_t date = yyyymm * 100 + 5;
            // A seeded wave: payrolls in thousands, the unemployment rate in percent.
            const double wave = std::sin(i * 0.37) + 0.5 * std::cos(i * 0.11);
            double actual = payrolls ? std::round(190 + 45 * wave) : std::round((4.2 + 0.6 * wave) * 10) / 10;
            double survey = payrolls ? std::round(actual - 12 + 20 * std::sin(i * 1.3)) : std::round((actual - 0.1) * 10) / 10;
            if (yyyymm == kLastActual) {
                actual = payrolls ? 210 : 4.1;
                survey = payrolls ? 185 : 4.2;
            }
            if (yyyymm == kLastActual + 1) survey = payrolls ? 190 : 4.2;
            if (fieldId == "PR296") {
                points.push_back({date, (i == 40 || i == 77) ? kNoValue : actual});
            } else if (fieldId == "PR291") {
                points.push_back({date, survey});
            } else if (fieldId == "PR005") {
                if (yyyymm == kLastActual - 1) points.push_back({date, payrolls ? 180 : 4.3});
                else if (i % 4 == 1 && yyyymm < kLastActual) points.push_back({date, payrolls ? actual - 8 : actual + 0.1});
            } else {
                return {};
            }
        }
    }
}

std::optional<Reply> HistoricalDataServices::answer(const std::string& body, const std::string& user) {
    std::string fault;
    std::shared_ptr<MarketDataLockServices> lock;
    {
        std::lock_guard guard(historicalDataMutex_);
        requests_.push_back(body);
        fault = fault_;
        lock = marketDataLock_.lock();
    }
    if (fault == "silent") return std::nullopt;
    if (fault == "error") return Reply::ofText(R"({"error":{"code":2,"message":"History unavailable"}})");
    Json::Value out(Json::objectValue);
    if (lock && lock->isLocked(user)) {
        out["errorMarketDataLocked"]["message"] = MarketDataLockServices::kLockedMessage;
        return Reply::ofText(GatewayJson::write(out));
    }
    const auto parsed = GatewayJson::parse(body);
    const Json::Value* request = parsed && parsed->isObject() && parsed->isMember("dataRequest") ? &(*parsed)["dataRequest"] : nullptr;
    if (!request || !request->isObject() || !(*request)["symbol"].isString() || !(*request)["fieldIds"].isArray() ||
        !(*request)["fromTime"].isIntegral() || !(*request)["toTime"].isIntegral())
        return Reply::ofText(R"({"error":{"code":1,"message":"Malformed history request"}})");
    if (fault == "noFieldData") return Reply::ofText(R"({"dataResponse":{}})");
    const std::string symbol = (*request)["symbol"].asString();
    const std::string period = (*request)["period"].isString() ? (*request)["period"].asString() : "HR_MONTHLY";
    const std::int32_t from = clampDate((*request)["fromTime"].asInt64());
    const std::int32_t to = clampDate((*request)["toTime"].asInt64());
    Json::Value fieldData(Json::arrayValue);
    for (const auto& id : (*request)["fieldIds"]) {
        if (!id.isString()) continue;
        const auto series = demoSeries(symbol, id.asString());
        if (series.empty()) continue;
        Json::Value field(Json::objectValue);
        field["fieldId"] = id.asString();
        field["date"] = Json::Value(Json::arrayValue);
        field["value"] = Json::Value(Json::arrayValue);
        std::vector<Point> inRange;
        for (const auto& point : series)
            if (point.date >= from && point.date <= to) inRange.push_back(point);
        for (std::size_t i = 0; i < inRange.size(); ++i) {
            const auto& point = inRange[i];
            const bool lastOfYear = i + 1 == inRange.size() || inRange[i + 1].date / 10000 != point.date / 10000;
            if (!keptAtPeriod(point.date, period, lastOfYear)) continue;
            field["date"].append(point.date);
            field["value"].append(point.value);
        }
        if (fault == "shortDates" && !field["date"].empty()) field["date"].resize(field["date"].size() - 1);
        fieldData.append(field);
    }
    out["dataResponse"]["fieldData"] = fieldData;
    return Reply::ofText(GatewayJson::write(out));
}

}  // namespace testgateway
