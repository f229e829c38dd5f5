/*
 * Fetches pages of sales statistics and turns the flat list of keys and values in the reply into a
 * table of records and totals. The three page getters differ in function number, page size and
 * filters, and all go through getHelper, which builds the arguments with argsFor, sends the
 * request and passes a good reply to parsePairs. Tables and errors reach the weakly held delegate
 * on the main thread. Dates are handled as whole UTC days, so the device's time zone does not
 * affect a request.
 */
#include "src/salesstats/API/F2ZI21Request.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2Pair.h"
#include "src/dataservices/Request/F2TransactionPipeDelimitedArgs.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/salesstats/Model/F2ZI21Data.h"

namespace {

constexpr double kDay = 86400;

// Civil date of a day count since 1970-01-01 and back (proleptic Gregorian).
struct Civil {
    long long year;
    unsigned month, day;
};

// Counts in years that begin on 1 March, which puts the leap day last, and in eras of 400 years or
// 146097 days. Day 0 becomes 719468, that is era 4 and day 135080 of it, which gives year 369 of
// the era and day 306 of that year. This is 1 January of the year begun in March 1969, so the
// result is 1970-01-01.
Civil civilFromDays(long long z) {
    z += 719468;
    // Division truncates toward zero, so negative values are shifted first to round down; this
    // keeps doe between 0 and 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Month index 0 is March and 11 is February, so 10 becomes January.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the year that began the March before, hence the added 1.
    return {y + (m <= 2), m, d};
}

// The exact inverse of civilFromDays: 1970-01-01 becomes year 1969, day 306, then day 135080 of
// era 4, and 4 x 146097 + 135080 - 719468 = 0. Both functions must keep the same offset.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// floor matters before 1970: one second before the epoch is day -1, while a plain cast would give
// day 0.
long long dayOf(platform::Date date) { return static_cast<long long>(std::floor(date.secondsSince1970 / kDay)); }

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
bool startsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

// "yyyy-MM-dd" with an optional zone ("Z", "+hhmm", "-hhmm"), as the reply writes its bounds once
// the colons are gone.
std::optional<platform::Date> readDayWithZone(const std::string& text) {
    int year = 0, month = 0, day = 0, used = 0;
    // %n records how many characters were read. Requiring 10 refuses short forms such as
    // "2024-1-5" and makes the substr(10) below valid.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &used) != 3 || used != 10) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    double offset = 0;
    const std::string zone = text.substr(10);
    if (zone == "Z") {
        offset = 0;
    } else if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-')) {
        for (std::size_t i = 1; i < 5; ++i) {
            if (zone[i] < '0' || zone[i] > '9') return std::nullopt;
        }
        const int hours = (zone[1] - '0') * 10 + (zone[2] - '0');
        const int minutes = (zone[3] - '0') * 10 + (zone[4] - '0');
        // Zones east of Greenwich are positive. "2024-03-01+0200" gives an offset of 7200 seconds,
        // so the result is 22:00 UTC on 29 February.
        offset = (hours * 3600 + minutes * 60) * (zone[0] == '+' ? 1 : -1);
    } else {
        return std::nullopt;
    }
    // Midnight in that zone is midnight UTC less the zone's offset.
    return platform::Date{daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kDay - offset};
}

// Text without a leading number gives 0, and values outside 32 bits are clamped: "3000000000"
// becomes 2147483647.
std::int32_t readInt(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, value)));
}

// Order matters, because parsePairs takes the first name that the key ends with.
// "CancelNewAddCount" also ends with "NewAddCount" and "AddCount", so longer names must stand
// before their own endings.
const char* const kColumnKeys[] = {"GlobalRegionCode", "GlobalRegionId", "SalesRegionCode", "SalesTeam", "OrderNumber", "SalesRep",
                                   "SalesRegion", "CustomerName", "City", "Country", "CancelNewAddCount", "NewAddCount", "NewCount",
                                   "NewCancelCount", "ReloAddCount", "AddCount", "AddCancelCount", "ReloRemoveCount", "RemoveCount",
                                   "RemoveCancelCount", "NetCount", "GrossCount"};

}  // namespace

// Moves a date back to the start of its period, so that all days of one period produce the same
// request date. For 17 May 2024, a Friday, the month type gives 1 May and any other type gives
// Saturday 11 May.
platform::Date F2ZI21Request::requestDateForDate(platform::Date date, const std::string& dateType) {
    const long long days = dayOf(date);
    if (dateType == monthType()) {
        const Civil civil = civilFromDays(days);
        return platform::Date{static_cast<double>(daysFromCivil(civil.year, civil.month, 1)) * kDay};
    }
    // Weeks start on Saturday; 1 January 1970 was a Thursday, five days after one.
    const long long sinceSaturday = ((days + 5) % 7 + 7) % 7;
    return platform::Date{static_cast<double>(days - sinceSaturday) * kDay};
}

// Gives the UTC day of the date; 1709251200 seconds becomes "2024-03-01".
std::string F2ZI21Request::formatDay(platform::Date date) {
    const Civil civil = civilFromDays(dayOf(date));
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", civil.year, civil.month, civil.day);
    return text;
}

std::shared_ptr<F2TransactionPipeDelimitedArgs> F2ZI21Request::argsFor(std::int32_t functionId, const std::string& dateType, platform::Date date,
                                                                       std::int32_t pageNumber, std::int32_t rowsPerPage, bool applyCancels,
                                                                       const std::optional<std::string>& globalRegionId,
                                                                       const std::optional<std::string>& salesTeam) {
    auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(kApplicationId, functionId);
    args->setAllowCachedResponse(true);
    args->setCacheTime(0);
    args->appendRawString(std::to_string(pageNumber), "PageInfo/PageNum");
    args->appendRawString(std::to_string(rowsPerPage), "PageInfo/PageLines");
    args->appendRawString(formatDay(requestDateForDate(date, dateType)), "TransactionDate");
    args->appendRawString(dateType, "DateType");
    args->appendRawString(std::string(applyCancels ? "true" : "false"), "ApplyCancelsInMonthOfSale");
    // The sales team decides the form of the request: with one, a single region and team are
    // named; without one, the region goes under another key and a sort order is added. The top
    // page passes no region at all.
    if (salesTeam) {
        args->appendRawString(globalRegionId, "GlobalRegion");
        args->appendRawString(salesTeam, "SalesTeam");
    } else {
        args->appendRawString(globalRegionId, "GlobalRegionIds");
        args->appendRawString(std::string("NET_PERCENT"), "SortType");
    }
    return args;
}

// Reads the pairs in order and has no other sign of where a record begins than certain keys.
// Values go to whichever record or totals object was opened last, so the order of the reply must
// be kept.
F2ZI21Request::Parsed F2ZI21Request::parsePairs(const std::vector<std::pair<std::string, std::string>>& pairs, bool summary, bool applyCancels,
                                                const Columns& columns, const std::string& dateType) {
    auto table = std::make_shared<F2ZI21TableData>();
    table->summary = summary;
    table->applyCancels = applyCancels;
    table->columns = columns;
    table->dateType = dateType;
    F2ZI21BaseData scratch;  // values ahead of the first record belong to nothing
    F2ZI21BaseData* current = &scratch;
    std::int32_t errorCode = 0;
    for (const auto& [key, value] : pairs) {
        // These keys are the first column of a record. The pair that opens a record is not
        // consumed here; it goes on to the column match below and is stored in the new record.
        if (startsWith(key, "RegionTable/GlobalRegionCode") || startsWith(key, "TeamTable/GlobalRegionCode") ||
            startsWith(key, "OrderList/OrderNumber")) {
            table->regionData.push_back(std::make_shared<F2ZI21RegionData>());
            // The raw pointer stays valid when the vector grows, because the records themselves
            // are held by shared pointers and do not move.
            current = table->regionData.back().get();
        } else if (startsWith(key, "RegionTotalTable/NewAddCount") || startsWith(key, "TeamTotalTable/NewAddCount") ||
                   startsWith(key, "TotalCounts/NewCount")) {
            // From here on, values are stored in the totals and no longer in the last region.
            table->totalsData = std::make_shared<F2ZI21TotalData>();
            current = table->totalsData.get();
        }
        if (key == "DataLoadedDate") {
            table->dateLoaded = NSDateKXAdditions::dateFromISO8601DateString(value);
        } else if (key == "StartDate" || key == "EndDate") {
            std::string cleaned;
            for (char c : value) {
                if (c != ':') cleaned += c;
            }
            (key == "StartDate" ? table->startDate : table->endDate) = readDayWithZone(cleaned);
        } else if (key == "PageNum") {
            table->pageNumber = readInt(value);
        } else if (key == "TotalPages") {
            table->totalPages = readInt(value);
        } else if (key == "RecsOnPage") {
            table->totalRecords = readInt(value);
        } else if (key == "TotalRecs" || key == "ErrorMessage") {
        } else if (key == "ErrorCode") {
            errorCode = readInt(value);
        } else {
            bool stored = false;
            for (const char* column : kColumnKeys) {
                // Matching the end of the key ignores the table name in front, so
                // "RegionTable/City" and "TeamTable/City" both store "City".
                if (endsWith(key, column)) {
                    current->dataPairs[column] = value;
                    stored = true;
                    break;
                }
            }
            if (!stored && endsWith(key, "NetPercent")) {
                char text[64];
                // Rounded to one decimal for storage: "12.345" becomes "12.3", and text that is
                // not a number becomes "0.0".
                std::snprintf(text, sizeof text, "%.1f", std::strtod(value.c_str(), nullptr));
                current->dataPairs["NetPercent"] = text;
            }
        }
    }
    // Checked after the loop, so an error code anywhere in the reply discards the whole table,
    // including rows already read.
    if (errorCode != 0) return {nullptr, true};
    return {table, false};
}

std::shared_ptr<F2ZI21Request> F2ZI21Request::getTopPage(const std::string& dateType, platform::Date date, bool applyCancels, bool summary,
                                                         Columns columns, Delegate delegate) {
    // The overview and the region page ask for page 1 with up to 1000 rows and offer no further
    // pages.
    return getHelper(4, dateType, date, 1, 1000, applyCancels, std::nullopt, std::nullopt, summary, std::move(columns), std::move(delegate));
}

std::shared_ptr<F2ZI21Request> F2ZI21Request::getRegionPage(const std::string& dateType, platform::Date date, bool applyCancels,
                                                            const std::string& globalRegionId, bool summary, Columns columns, Delegate delegate) {
    return getHelper(5, dateType, date, 1, 1000, applyCancels, globalRegionId, std::nullopt, summary, std::move(columns), std::move(delegate));
}

std::shared_ptr<F2ZI21Request> F2ZI21Request::getTeamPage(const std::string& dateType, platform::Date date, std::int32_t pageNumber,
                                                          bool applyCancels, const std::string& globalRegionId, const std::string& salesTeam,
                                                          bool summary, Columns columns, Delegate delegate) {
    // Team pages hold 20 rows, and the caller chooses the page number.
    return getHelper(2, dateType, date, pageNumber, 20, applyCancels, globalRegionId, salesTeam, summary, std::move(columns),
                     std::move(delegate));
}

std::shared_ptr<F2ZI21Request> F2ZI21Request::getHelper(std::int32_t functionId, const std::string& dateType, platform::Date date,
                                                        std::int32_t pageNumber, std::int32_t rowsPerPage, bool applyCancels,
                                                        const std::optional<std::string>& globalRegionId,
                                                        const std::optional<std::string>& salesTeam, bool summary, Columns columns,
                                                        Delegate delegate) {
    auto args = argsFor(functionId, dateType, date, pageNumber, rowsPerPage, applyCancels, globalRegionId, salesTeam);
    // The settings are copied into the handler because the reply arrives after this call has
    // returned. The delegate is a weak pointer, so a pending request does not keep a screen alive.
    args->setComplete([summary, applyCancels, columns = std::move(columns), dateType, delegate](std::shared_ptr<F2TransactionResponse> response) {
        if (!response) return;
        if (!response->isGood()) {
            // A lost connection is not reported: the screen asks again once the transport runs.
            if (response->isConnectionError()) return;
            dispatchError(delegate, response->errorCode(), response->errorMessage());
            return;
        }
        std::vector<std::pair<std::string, std::string>> pairs;
        // A good response without pairs still gives the delegate a table, with no region records
        // in it.
        if (response->pairs()) {
            for (const auto& pair : *response->pairs()) {
                if (pair) pairs.emplace_back(pair->key().stringValue(), pair->value().stringValue());
            }
        }
        auto parsed = parsePairs(pairs, summary, applyCancels, columns, dateType);
        if (parsed.failed) {
            // An error code inside an otherwise good reply is reported as -1 with the default
            // text.
            dispatchError(delegate, -1, std::nullopt);
            return;
        }
        dispatch(delegate, std::move(response), std::move(parsed.table));
    });
    return despatchWithTransaction<F2ZI21Request>(std::move(args));
}

// The closure shares ownership of the response and the table, so both last until the main thread
// has run it. A delegate that is gone by then is skipped.
void F2ZI21Request::dispatch(Delegate delegate, std::shared_ptr<F2TransactionResponse> response, std::shared_ptr<F2ZI21TableData> tableData) {
    auto call = [delegate, response, tableData] {
        if (auto target = delegate.lock()) target->response(response, tableData);
    };
    if (platform::isMainThread()) call();
    else platform::dispatch::Queue::main()->async(call);
}

void F2ZI21Request::dispatchError(Delegate delegate, std::int32_t code, std::optional<std::string> message) {
    // A missing message and an empty one both become kDefaultError, so the delegate gets that text
    // instead of a blank.
    const std::string text = message && !message->empty() ? *message : std::string(kDefaultError);
    auto call = [delegate, code, text] {
        if (auto target = delegate.lock()) target->error(code, text);
    };
    if (platform::isMainThread()) call();
    else platform::dispatch::Queue::main()->async(call);
}
