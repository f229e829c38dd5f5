/*
 * Loads, edits and saves the chart options of a security, and converts between range codes, bar
 * periods and dates. Loading lays the stored dictionary over the defaults and then fills the
 * public fields key by key, and a number or list of the wrong kind falls back to its default.
 * Saving writes the fields under the same keys, so a key has to be spelled alike in
 * defaultSettings, the load and the save. The comparisons, the custom window and its period live
 * in memory only. The date helpers work in UTC.
 */
#include "src/chart/settings/F2ChartSettings.h"

#include <algorithm>
#include <limits>
#include <set>

#include "platform/text/Calendar.h"
#include "src/chart/settings/MovingAverage.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"

using platform::Value;

namespace {

Value MovingAverageList(std::initializer_list<int> periods) {
    Value::Array list;
    for (int p : periods) list.push_back(Value::dictionary({{"Period", p}}));
    return Value(std::move(list));
}

// A stored number as an integer; anything else (a text, a list) gives the default.
int Int(const Value& stored, const Value& defaults, const char* key) {
    const Value& v = stored[key];
    // Booleans pass as well, so a stored true is converted and not replaced by the default.
    if (!v.isNumber() && !v.isBool()) return static_cast<int>(defaults[key].intValue());
    return static_cast<int>(v.intValue());
}

float Float(const Value& stored, const Value& defaults, const char* key) {
    const Value& v = stored[key];
    const double d = v.isNumber() ? v.doubleValue() : defaults[key].doubleValue();
    // A number beyond a float's reach becomes the largest one.
    constexpr double kMax = std::numeric_limits<float>::max();
    // The clamp has to come before the cast, because converting a double outside float's range is
    // undefined behaviour.
    return static_cast<float>(std::clamp(d, -kMax, kMax));
}

bool Bool(const Value& stored, const Value& defaults, const char* key) {
    const Value& v = stored[key];
    return v.isNull() ? defaults[key].boolValue() : v.boolValue(defaults[key].boolValue());
}

// The stored list's moving averages, in its order; items that are none are left out, and a
// stored value that is not a list gives the default list.
F2ChartSettings::MovingAverages MovingAveragesFrom(const Value& stored, const Value& defaults, const char* key) {
    // An empty stored list is still a list, so a user who removed every average gets none back,
    // not the default three.
    const Value* list = stored[key].isArray() ? &stored[key] : &defaults[key];
    F2ChartSettings::MovingAverages out;
    for (const auto& item : list->asArray()) {
        if (auto ma = MovingAverage::fromValue(item)) out.push_back(ma);
    }
    return out;
}

Value ListValue(const F2ChartSettings::MovingAverages& list) {
    Value::Array out;
    for (const auto& ma : list) out.push_back(ma->toValue());
    return Value(std::move(out));
}

platform::Date UtcMidnightToday() {
    return platform::text::Calendar::startOfDay(platform::Date::now(), platform::text::TimeZone::utc());
}

}  // namespace

std::shared_ptr<F2ChartSettings> F2ChartSettings::create(const std::string& securityTicker) {
    return std::make_shared<F2ChartSettings>(securityTicker);
}

// Fields keep the header's initial values until loadFromKeyValueStore runs; defaultSettings is not
// applied here. Until then range is 0, for which periodForCurrentRange answers 3.
F2ChartSettings::F2ChartSettings(std::string securityTicker) : securityTicker_(std::move(securityTicker)) {}

std::shared_ptr<F2ChartSettings> F2ChartSettings::copy() const {
    auto c = std::make_shared<F2ChartSettings>(*this);
    // The member-wise copy still points at the original's MovingAverage objects, and setPeriod on
    // one would show in both. Assigning through the reference swaps the pointer in the copy's own
    // vector and leaves the original alone. The comparison rows are not replaced and remain
    // shared.
    for (auto& ma : c->simpleMovingAverages_) ma = MovingAverage::create(ma->period());
    for (auto& ma : c->exponentialMovingAverages_) ma = MovingAverage::create(ma->period());
    return c;
}

std::string F2ChartSettings::keyValueStoreContextForTicker() const {
    // Securities with the same yellowKeyStr use one context, so a save for one changes what the
    // others load next.
    return std::string(kContextPrefix) + "_" + SecurityTicker::parseTicker(securityTicker_).yellowKeyStr();
}

// Serves both as the base that stored values are laid over and as the per-key fallback of Int,
// Float, Bool and MovingAveragesFrom. A key read through those helpers therefore needs an entry
// here, of the kind the helper expects.
Value F2ChartSettings::defaultSettings() {
    return Value::dictionary({
        {"type", 0},
        {"period", 7},
        {"showVolume", true},
        {"showGridlines", true},
        {"showOutOfSession", true},
        {"chartMovingAverages", 1},
        {"chartSMAs", MovingAverageList({5, 15, 45})},
        {"chartEMAs", MovingAverageList({5, 15, 45})},
        {"colorMode", 1},
        {"chartStudy", 0},
        {"macdSlowPeriod", 26},
        {"macdFastPeriod", 12},
        {"macdSignalPeriod", 9},
        {"dmiPeriod", 14},
        {"dmiShowADX", true},
        {"dmiShowADXR", true},
        {"bbPeriod", 20},
        {"bbUpperBand", 2.0},
        {"bbLowerBand", 2.0},
        {"bbShowBandWidth", true},
        {"bbShowPercentB", true},
        {"bbShowShading", true},
        {"rsiPeriod", 14},
        {"rsiOverBought", 70},
        {"rsiOverSold", 30},
    });
}

Value F2ChartSettings::loadSettingsAndDefaultsFromStorage(F2KeyValueStore& store) const {
    Value result = defaultSettings();
    const Value stored = store.contextWithName(keyValueStoreContextForTicker());
    // Stored keys replace defaults whole: a stored "chartSMAs" of one period gives one, not that
    // one added to 5, 15 and 45. Without a stored dictionary the defaults come back unchanged.
    if (stored.isDictionary())
        for (const auto& [key, value] : stored.asDictionary()) result[key] = value;
    return result;
}

void F2ChartSettings::loadFromKeyValueStore(F2KeyValueStore& store) {
    using platform::text::Calendar;
    using platform::text::DateComponents;
    const auto utc = platform::text::TimeZone::utc();
    // Fixed start values, so that both ends of the custom window are set after a load. The range
    // is then always 1 to 8, so the next updateCustomDateRangeIfRequired replaces them.
    customRangeFrom = Calendar::date(DateComponents{2012, 6, 1}, utc);
    customRangeTo = Calendar::date(DateComponents{2012, 6, 30}, utc);
    customPeriod = 3;
    const std::string context = keyValueStoreContextForTicker();
    store.setContextToBeServerSynced(context, false);
    const Value s = loadSettingsAndDefaultsFromStorage(store);
    // Needed although s already contains the defaults: a stored value of the wrong kind has
    // overwritten its default in s, and only d still has the proper one.
    const Value d = defaultSettings();
    {
        const int type = Int(s, d, "type");
        chartType = (type >= 0 && type <= 2) ? type : 0;
    }
    {
        const Value& v = s["period"];
        const auto n = v.isNumber() ? v.intValue() : 7;
        // The check is made on the value as read, before it is narrowed to int. A stored 9 becomes
        // 7 too, because the dates of a custom range are not stored with it.
        range = (n >= 1 && n <= 8) ? static_cast<int>(n) : 7;
    }
    showVolume = Bool(s, d, "showVolume");
    showGridlines = Bool(s, d, "showGridlines");
    showOutOfSession = Bool(s, d, "showOutOfSession");
    movingAverages = Int(s, d, "chartMovingAverages");
    simpleMovingAverages_ = MovingAveragesFrom(s, d, "chartSMAs");
    exponentialMovingAverages_ = MovingAveragesFrom(s, d, "chartEMAs");
    colorMode = Int(s, d, "colorMode");
    study = Int(s, d, "chartStudy");
    macdSlowPeriod = Int(s, d, "macdSlowPeriod");
    macdFastPeriod = Int(s, d, "macdFastPeriod");
    macdSignalPeriod = Int(s, d, "macdSignalPeriod");
    dmiPeriod = Int(s, d, "dmiPeriod");
    dmiShowADX = Bool(s, d, "dmiShowADX");
    dmiShowADXR = Bool(s, d, "dmiShowADXR");
    bollingerBandPeriod = Int(s, d, "bbPeriod");
    bollingerBandUpperBandMultiplier = Float(s, d, "bbUpperBand");
    bollingerBandLowerBandMultiplier = Float(s, d, "bbLowerBand");
    bollingerBandShowBandwidth = Bool(s, d, "bbShowBandWidth");
    bollingerBandShowPercentB = Bool(s, d, "bbShowPercentB");
    bollingerBandShowShading = Bool(s, d, "bbShowShading");
    rsiPeriod = Int(s, d, "rsiPeriod");
    rsiOverBought = Int(s, d, "rsiOverBought");
    rsiOverSold = Int(s, d, "rsiOverSold");
}

// Saving also changes this object. Both average lists are rebuilt in sorted order from new
// MovingAverage objects, so a pointer obtained from addSimpleMovingAverage before the save is no
// longer in the list, and removing by it afterwards does nothing. Fetch the lists again after a
// save.
void F2ChartSettings::saveTokeyValueStore(F2KeyValueStore& store) {
    const std::string context = keyValueStoreContextForTicker();
    // Set again here so that a save does not depend on an earlier load.
    store.setContextToBeServerSynced(context, false);
    simpleMovingAverages_ = sortAscendingAndEnsureUnique(simpleMovingAverages_);
    exponentialMovingAverages_ = sortAscendingAndEnsureUnique(exponentialMovingAverages_);
    Value dict = Value::dictionary({
        {"type", chartType},
        {"showVolume", showVolume},
        {"showGridlines", showGridlines},
        {"showOutOfSession", showOutOfSession},
        {"chartMovingAverages", movingAverages},
        {"chartSMAs", ListValue(simpleMovingAverages_)},
        {"chartEMAs", ListValue(exponentialMovingAverages_)},
        {"colorMode", colorMode},
        {"chartStudy", study},
        {"macdSlowPeriod", macdSlowPeriod},
        {"macdFastPeriod", macdFastPeriod},
        {"macdSignalPeriod", macdSignalPeriod},
        {"dmiPeriod", dmiPeriod},
        {"dmiShowADX", dmiShowADX},
        {"dmiShowADXR", dmiShowADXR},
        {"bbPeriod", bollingerBandPeriod},
        {"bbUpperBand", bollingerBandUpperBandMultiplier},
        {"bbLowerBand", bollingerBandLowerBandMultiplier},
        {"bbShowBandWidth", bollingerBandShowBandwidth},
        {"bbShowPercentB", bollingerBandShowPercentB},
        {"bbShowShading", bollingerBandShowShading},
        {"rsiPeriod", rsiPeriod},
        {"rsiOverBought", rsiOverBought},
        {"rsiOverSold", rsiOverSold},
    });
    // A custom range is left out of the dictionary, since load would turn a 9 into 7 and the
    // custom dates are not written.
    if (range != 9) dict["period"] = range;
    store.updateContext(context, dict);
}

std::shared_ptr<MovingAverage> F2ChartSettings::addSimpleMovingAverage(int period) {
    auto ma = MovingAverage::create(period);
    // Appended as it comes: adding 15 to 5, 15, 45 leaves two entries of 15 until the next save
    // sorts and merges them.
    simpleMovingAverages_.push_back(ma);
    return ma;
}
std::shared_ptr<MovingAverage> F2ChartSettings::addExponentialMovingAverage(int period) {
    auto ma = MovingAverage::create(period);
    exponentialMovingAverages_.push_back(ma);
    return ma;
}
void F2ChartSettings::removeSimpleMovingAverage(const std::shared_ptr<MovingAverage>& ma) {
    // Compares pointers, not periods, so the argument must be the very object in the list; another
    // one with an equal period removes nothing.
    std::erase(simpleMovingAverages_, ma);
}
void F2ChartSettings::removeExponentialMovingAverage(const std::shared_ptr<MovingAverage>& ma) {
    std::erase(exponentialMovingAverages_, ma);
}

F2ChartSettings::MovingAverages F2ChartSettings::sortAscendingAndEnsureUnique(const MovingAverages& list) {
    // The set does both jobs, ordering and dropping repeats: 45, 5, 45 comes out as 5, 45.
    std::set<int> periods;
    for (const auto& ma : list) periods.insert(ma->period());
    MovingAverages out;
    for (int p : periods) out.push_back(MovingAverage::create(p));
    return out;
}

// A null row or one equal to a row already listed is ignored, so the earlier object stays. The
// list is sorted by keyword after each addition, while setComparisons takes its list in the order
// given.
void F2ChartSettings::addComparison(const std::shared_ptr<F2AutoCompleteRow>& row) {
    if (!row) return;
    for (const auto& r : comparisons_)
        if (r->isEqual(*row)) return;
    comparisons_.push_back(row);
    // The stable sort keeps rows with equal keywords in the order they were added.
    std::stable_sort(comparisons_.begin(), comparisons_.end(),
                     [](const auto& a, const auto& b) { return a->keyword() < b->keyword(); });
}

void F2ChartSettings::removeComparison(const std::shared_ptr<F2AutoCompleteRow>& row) {
    if (!row) return;
    for (auto it = comparisons_.begin(); it != comparisons_.end(); ++it)
        if ((*it)->isEqual(*row)) {
            comparisons_.erase(it);
            // Leaving at once matters, because erase invalidates the iterator that the loop would
            // go on to advance.
            return;
        }
}

std::string F2ChartSettings::comparisonsStringValue() const {
    if (comparisons_.empty()) return "None";
    std::string out;
    for (const auto& r : comparisons_) {
        // Testing the text and not the index means that a first row with an empty keyword leaves
        // no leading comma.
        if (!out.empty()) out += ", ";
        out += r->keyword();
    }
    return out;
}

std::string F2ChartSettings::periodStringFromPeriod(int period) {
    // Indexed by period code, in step with kLengths in lengthForPeriod. Codes 9 to 13 follow the
    // yearly one although they are shorter, so code order is not duration order. A new code needs
    // an entry in both tables, a higher bound in both checks and a place in allPeriods.
    static const char* const kTexts[] = {"1 Second", "1 Minute",   "Hourly",     "Daily",      "Weekly",
                                         "Monthly",  "Quarterly",  "Half Yearly", "Yearly",    "5 Minutes",
                                         "15 Minutes", "30 Minutes", "2 Hourly",  "4 Hourly"};
    return (period >= 0 && period <= 13) ? kTexts[period] : "";
}

int F2ChartSettings::lengthForPeriod(int period) {
    // Seconds per bar. Months count as 30 days, quarters as 90, half years as 180 and years as
    // 365, so these suit estimates and not calendar arithmetic.
    static const int kLengths[] = {1,       60,       3600,     86400, 604800, 2592000, 7776000,
                                   15552000, 31536000, 300, 900,      1800,   7200,    14400};
    return (period >= 0 && period <= 13) ? kLengths[period] : 0;
}

// Sorted by duration, shortest first: 9, 10 and 11 (5, 15 and 30 minutes) come between 1 (a
// minute) and 2 (an hour).
std::vector<int> F2ChartSettings::allPeriods() { return {0, 1, 9, 10, 11, 2, 12, 13, 3, 4, 5, 6, 7, 8}; }

std::vector<int> F2ChartSettings::validPeriodsFromDate(platform::Date from, platform::Date to) {
    const double span = to.secondsSince1970 - from.secondsSince1970;
    std::vector<int> out;
    for (int p : allPeriods()) {
        const auto n = static_cast<float>(span / lengthForPeriod(p));
        // Keeps periods that would give more than 5 and fewer than 4500 bars. For a span of one
        // day, seconds give 86400 and are dropped, minutes give 1440 and stay, 4 hours give 6 and
        // stay, and days give 1 and are dropped. A span that is empty or reversed yields an empty
        // list.
        if (n > 5 && n < 4500) out.push_back(p);
    }
    return out;
}

// Gives a period code for the tables above: one day is drawn in minutes (1), five days in 5
// minutes (9), one month hourly (2), six months in 4 hours (13) and five years weekly (4). An
// unknown range is treated as daily.
int F2ChartSettings::periodForCurrentRange() const {
    switch (range) {
        case 1: return 1;
        case 2: return 9;
        case 3: return 2;
        case 4: return 3;
        case 5: return 13;
        case 6: case 7: return 3;
        case 8: return 4;
        case 9: return customPeriod;
        default: return 3;
    }
}

void F2ChartSettings::updateCustomDateRangeIfRequired() {
    // A custom range already holds the user's own dates, which the code below would overwrite.
    if (range == 9) return;
    // From here the custom fields follow the selected preset, so that setting range to 9
    // afterwards starts from that window and period.
    customRangeTo = platform::Date::now();
    customPeriod = periodForCurrentRange();
    switch (range) {
        // The start is a UTC midnight while the end is the present moment, so the window is longer
        // than a day: at 15:00 UTC it covers 39 hours.
        case 1: customRangeFrom = dateFromTodayByAddingYears(0, 0, -1); break;
        case 2: customRangeFrom = dateFromTodayByAddingYears(0, 0, -5); break;
        case 3: customRangeFrom = dateFromTodayByAddingYears(0, -1, 0); break;
        case 4: customRangeFrom = dateFromTodayByAddingYears(0, -3, 0); break;
        case 5: customRangeFrom = dateFromTodayByAddingYears(0, -6, 0); break;
        case 6: customRangeFrom = dateFromTodayReplacingYear(0, 1, 1); break;
        case 7: customRangeFrom = dateFromTodayByAddingYears(-1, 0, 0); break;
        case 8: customRangeFrom = dateFromTodayByAddingYears(-5, 0, 0); break;
        // With range 0 the start stays as it was, though the end and the period have already been
        // set.
        default: break;
    }
}

platform::Date F2ChartSettings::dateFromTodayByAddingYears(int years, int months, int days) {
    using platform::text::Calendar;
    const auto utc = platform::text::TimeZone::utc();
    // The time of day is dropped before anything is added, so calls made on the same UTC day
    // agree.
    platform::Date d = UtcMidnightToday();
    // The calendar's own addition of several amounts: the largest unit first, each step clamped to
    // its month's end (31 March less a month is the end of February).
    if (years) d = Calendar::adding(d, Calendar::Unit::Year, years, utc);
    if (months) d = Calendar::adding(d, Calendar::Unit::Month, months, utc);
    if (days) d = Calendar::adding(d, Calendar::Unit::Day, days, utc);
    return d;
}

platform::Date F2ChartSettings::dateFromTodayReplacingYear(int year, int month, int day) {
    using platform::text::Calendar;
    const auto utc = platform::text::TimeZone::utc();
    auto c = Calendar::components(platform::Date::now(), utc);
    // Parts of 0 or less keep today's value: (0, 1, 1) on 20 August gives 1 January of the same
    // year.
    if (year > 0) c.year = year;
    if (month > 0) c.month = month;
    if (day > 0) c.day = day;
    // Without this the result would carry the current time of day and not midnight.
    c.hour = c.minute = c.second = c.nanosecond = 0;
    return Calendar::date(c, utc);
}
