/*
 * Serves the demo analyst recommendations as JSON grids. Installing the service registers one
 * component, "ANR", with the monitor service: its layouts, its option definitions and a callback
 * that picks a grid builder by the grid id's text. The builders take prices and consensus figures
 * from the demo series and derive the rest by arithmetic from the as-of date, the analyst id and
 * the row's position, so equal input over equal series gives equal grids. Links in the rows name
 * further grids, whose ids carry the analyst and, for a history, the security. The callback holds
 * no state of the service.
 */
#include "testing/gateway/analysts/AnalystServices.h"

#include <json/value.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <ctime>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "testing/gateway/ChartDataServices.h"
#include "testing/gateway/DemoSeries.h"
#include "testing/gateway/analysts/HistoricalDataServices.h"
#include "testing/gateway/markets/MonitorServices.h"

namespace testgateway {

namespace {

Json::Value layout(const std::string& id, const std::string& name) {
    Json::Value node(Json::objectValue);
    node["layoutId"] = id;
    node["name"] = name;
    node["description"] = name;
    return node;
}

Json::Value cell(const std::string& text) {
    Json::Value c(Json::objectValue);
    c["t"] = text;
    return c;
}

// "t" carries the formatted text and "n" the value behind it, unrounded unless the caller rounded
// it first: a share of 11 in 18 has the text "61.1%" and a number of about 61.11. Cells made by
// the overload above have no "n" at all.
Json::Value cell(const std::string& text, double number) {
    Json::Value c = cell(text);
    c["n"] = number;
    return c;
}

// A header is a section of its own: one "TITLE" column and one cell per name, in a single row. An
// empty name still takes its place, which keeps the later titles over their columns.
Json::Value titles(std::initializer_list<const char*> names) {
    Json::Value section(Json::objectValue);
    Json::Value row(Json::objectValue);
    for (const char* name : names) {
        Json::Value column(Json::objectValue);
        column["type"] = "TITLE";
        section["columns"].append(column);
        row["cells"].append(cell(name));
    }
    section["rows"].append(row);
    return section;
}

Json::Value columns(std::initializer_list<const char*> types) {
    Json::Value section(Json::objectValue);
    for (const char* type : types) {
        Json::Value column(Json::objectValue);
        column["type"] = type;
        section["columns"].append(column);
    }
    // Set explicitly so that the section has a "rows" list even before a row is appended; the
    // builders fill it afterwards.
    section["rows"] = Json::Value(Json::arrayValue);
    return section;
}

// The header section goes in first and the data section second, and callers pass as many titles as
// column types so that the two line up. The grid id must be the full requested one, with its
// argument ("COVERAGE|1101"), since it is echoed here and also forms the subscription id.
Json::Value gridDetails(const std::string& gridId, Json::Value header, Json::Value data) {
    Json::Value out(Json::objectValue);
    out["gridId"] = gridId;
    out["subscriptionID"] = "SUB-" + gridId;
    out["autoRefreshTime"] = 30;
    out["gridData"]["viewData"]["sections"].append(std::move(header));
    out["gridData"]["viewData"]["sections"].append(std::move(data));
    return out;
}

// The as-of date a grid request asks for ("2025-03-15+00:00" or a date text), as yyyymmdd; 0
// without one.
int asOfDay(const Json::Value& options) {
    for (const Json::Value& option : options) {
        if (option["optionId"].asString() != "as_of_date") continue;
        const Json::Value& value = option["value"]["dateValue"];
        // The date may come as a plain string or as a list, of which the first entry counts;
        // layoutDetails writes the plain form.
        const std::string text = (value.isArray() ? value[0] : value).asString();
        int y = 0, m = 0, d = 0;
        // The scan stops after the day, so a zone suffix does no harm: "2025-03-15+00:00" gives
        // 20250315. Text that does not match leaves the loop running, and the result is 0 unless a
        // later as-of option matches.
        if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &m, &d) == 3) return y * 10000 + m * 100 + d;
    }
    return 0;
}

// The suffix is printed through %s, so a "%" comes out literally: fixed(61.11, 1, "%") is "61.1%".
// Text longer than the buffer is cut, not overrun.
std::string fixed(double value, int decimals, const char* suffix = "") {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f%s", decimals, value, suffix);
    return text;
}

// The index (days since 1970) of a yyyymmdd day; today's for 0.
std::int64_t dayIndexOf(int yyyymmdd) {
    if (yyyymmdd <= 0) return DemoSeries::todayIndex();
    using namespace std::chrono;
    // Takes the digits apart by division and remainder: 20250315 becomes year 2025, month 3, day
    // 15, which is day 20162.
    const year_month_day day{year{yyyymmdd / 10000}, month{static_cast<unsigned>(yyyymmdd / 100 % 100)},
                             std::chrono::day{static_cast<unsigned>(yyyymmdd % 100)}};
    return sys_days{day}.time_since_epoch().count();
}

// Prices and targets are rounded here before they are compared or put in a cell, so that the
// number agrees with its two-decimal text and the upside can be worked out again from the figures
// shown.
double cents(double value) { return std::round(value * 100) / 100; }

// The security's close on the demo series as of the day (its last trading day up to then): the
// price its quote and chart show.
double priceAsOf(const std::string& security, int yyyymmdd) {
    return cents(ChartDataServices::dayLevel(security, DemoSeries::lastTradingDay(dayIndexOf(yyyymmdd))));
}

// The latest value of the security's consensus field up to the day (the consensus chart's own
// figures), if it has any.
std::optional<double> consensusAsOf(const std::string& security, const std::string& fieldId, int yyyymmdd) {
    // A request without a date means today, built here from the demo series' own day index so that
    // it compares directly with the yyyymmdd dates of the points.
    const int day = yyyymmdd > 0 ? yyyymmdd : [] {
        const std::chrono::year_month_day today{std::chrono::sys_days{std::chrono::days{DemoSeries::todayIndex()}}};
        return static_cast<int>(today.year()) * 10000 + static_cast<int>(static_cast<unsigned>(today.month())) * 100 +
               static_cast<int>(static_cast<unsigned>(today.day()));
    }();
    std::optional<double> value;
    for (const auto& point : HistoricalDataServices::demoSeries(security, fieldId)) {
        // Stopping at the first later point relies on the series being in ascending date order;
        // the last value kept is then the latest one. If the first point is already later, or
        // there are no points, the result stays empty.
        if (point.date > day) break;
        value = point.value;
    }
    return value;
}

// The consensus target of the security as of the day: the chart's "12M Tgt" where the security
// has a consensus, else a little above its price.
double targetAsOf(const std::string& security, int yyyymmdd) {
    const double price = priceAsOf(security, yyyymmdd);
    // A target of zero or less counts as none, which keeps a meaningless upside of -100 % or lower
    // out of the summary.
    if (const auto target = consensusAsOf(security, "BE090", yyyymmdd); target && *target > 0) return *target;
    // The mark-up runs from 6 to 12 % and depends on the date alone. For 20250315 the remainder by
    // 97 is 13 and that by 7 is 6, so a price of 100.00 gives 112.00. Without a date the remainder
    // is 0 and the mark-up 6 %.
    return cents(price * (1.06 + static_cast<double>(yyyymmdd % 97 % 7) * 0.01));
}

// Six rows of three: the buy, hold and sell counts with their shares, then the target price, the
// price and the upside, as of the request's date and on the security's series: the price its
// quote shows, and the consensus chart's target and counts where it has them.
Json::Value summaryGrid(const Json::Value& options, const std::string& security) {
    const int asOf = asOfDay(options);
    const int seed = asOf % 97;
    int buys = 10 + seed % 6, holds = 4 + seed % 4, sells = 1 + seed % 3;
    // The three counts are taken together or not at all: mixing one real count with two made-up
    // ones would give shares that belong to neither set.
    if (const auto b = consensusAsOf(security, "EE203", asOf), h = consensusAsOf(security, "EE204", asOf),
        s = consensusAsOf(security, "EE205", asOf);
        b && h && s) {
        buys = static_cast<int>(*b);
        holds = static_cast<int>(*h);
        sells = static_cast<int>(*s);
    }
    // At least 1, because consensus counts that are all zero would otherwise divide by zero; the
    // shares then come out as 0.0%.
    const double total = std::max(1, buys + holds + sells);
    const double price = priceAsOf(security, asOf), target = targetAsOf(security, asOf);
    Json::Value data = columns({"HEADER", "DEFAULT", "DEFAULT"});
    auto row = [&](const std::string& caption, Json::Value first, Json::Value second) {
        Json::Value r(Json::objectValue);
        r["path"].append(-1);
        r["cells"].append(cell(caption));
        r["cells"].append(std::move(first));
        r["cells"].append(std::move(second));
        data["rows"].append(r);
    };
    for (const auto& [caption, count] : {std::pair<const char*, int>{"Buy", buys}, {"Hold", holds}, {"Sell", sells}})
        row(caption, cell(std::to_string(count), count), cell(fixed(count / total * 100, 1, "%"), count / total * 100));
    row("Tgt Px", cell(fixed(target, 2), target), cell(""));
    row("Px", cell(fixed(price, 2), price), cell(""));
    row("Upside", cell(fixed((target / price - 1) * 100, 1, "%"), (target / price - 1) * 100), cell(""));
    return gridDetails("SUMMARY", titles({"", "", ""}), std::move(data));
}

// The number is passed as a JSON value, not a double, so that a property can also carry null, as
// the "active" mark of dropped coverage does.
Json::Value property(const std::string& name, Json::Value number) {
    Json::Value p(Json::objectValue);
    p["y"] = name;
    p["n"] = std::move(number);
    return p;
}

// The target is a path of three texts whose order matters: component, layout, grid. For the first
// analyst it reads "ANR", "ANALYST_COVERAGE", "COVERAGE|1101". The first must stay the name the
// component is registered under, and the last must be an id the grid callback knows.
Json::Value link(const std::string& layout, const std::string& grid) {
    Json::Value p(Json::objectValue);
    p["y"] = "grid_link";
    for (const std::string& part : {std::string("ANR"), layout, grid}) {
        Json::Value entry(Json::objectValue);
        entry["t"] = part;
        p["a"].append(entry);
    }
    return p;
}

// Works on its own copy of the cell and appends to the properties already there, so one props list
// can serve a whole row. An empty list leaves the cell without a "p" member.
Json::Value withProps(Json::Value cell, const Json::Value& props) {
    for (const Json::Value& p : props) cell["p"]["i"].append(p);
    return cell;
}

struct Analyst {
    int id;
    const char* firm;
    const char* name;
    bool active;
};

// Position matters as well as content: the index feeds the made-up figures, so reordering changes
// them, and the last entry is the one that links to a history. At least one analyst must stay
// active, since the consensus row divides by their count.
constexpr Analyst kAnalysts[] = {
    {1101, "Harbor Lane Securities", "Mara Ostrovsky", true}, {1102, "Northfield Capital", "Tobias Wren", true},
    {1103, "Quarry Street Research", "Ines Calloway", true},  {1104, "Bellwether & Finch", "Dev Anand Rao", true},
    {1105, "Tidewater Partners", "Lucia Ferrant", true},      {1106, "Copperline Advisors", "Sam Okafor", true},
    {1107, "Meridian Row", "Hanna Lindqvist", false},         {1108, "Alder Point Markets", "Rafael Ibarra", true},
};

// The analysts' list as of a date: firm, analyst, recommendation, a 1-5 rating, target, date of
// the call, one-year return and the rating's accuracy, under a pinned "Consensus" row. Each row
// links to the analyst's coverage; the last one to the analyst's recommendation history.
Json::Value landingGrid(const Json::Value& options, const std::string& security) {
    // Slot 0 is a filler so that a rating from 1 to 5 indexes its call directly.
    static constexpr const char* kCalls[] = {"", "Sell", "Weak Sell", "Hold", "Weak Buy", "Buy"};
    const int asOf = asOfDay(options);
    const int seed = asOf % 89;
    Json::Value data = columns({"HEADER", "TEXT", "TEXT", "DEFAULT", "DEFAULT", "DEFAULT", "DEFAULT", "DEFAULT"});
    double targets = 0, ratings = 0;
    int counted = 0;
    const double consensusTarget = targetAsOf(security, asOf);
    for (std::size_t i = 0; i < std::size(kAnalysts); ++i) {
        const Analyst& a = kAnalysts[i];
        // For 20250315 the seed is 56, so the first analyst gets rating 2, "Weak Sell", and a
        // target factor of 0.97; the second, with 7 added, gets rating 4, "Weak Buy".
        const int rating = 1 + static_cast<int>((i * 7 + static_cast<std::size_t>(seed)) % 5);
        // Each analyst's target within about 8 % of the consensus, around the security's price.
        const double target = cents(consensusTarget * (0.92 + static_cast<double>((i * 13 + static_cast<std::size_t>(seed)) % 17) * 0.01));
        const int month = 1 + static_cast<int>((i * 5 + static_cast<std::size_t>(seed)) % 12);
        // The remainder is unsigned, so it is cast to int before 15 is taken off; otherwise a
        // small one would wrap round to a huge number. The return lies between -10.5 and 17.5.
        const double yearReturn = static_cast<double>(static_cast<int>((i * 31 + static_cast<std::size_t>(seed)) % 41) - 15) * 0.7;
        // The call falls on the 10th of the derived month, and a month later in the year than the
        // as-of month belongs to the year before. As of 20250315, month 9 gives 20240910 and month
        // 2 gives 20250210. Without an as-of date a constant day is used.
        const int day = asOf ? (asOf / 10000 - (month > asOf / 100 % 100 ? 1 : 0)) * 10000 + month * 100 + 10 : 20250110;
        char dateText[16];
        std::snprintf(dateText, sizeof dateText, "%02d/%02d/%02d", day / 100 % 100, day % 100, day / 10000 % 100);
        Json::Value props(Json::arrayValue);
        props.append(i + 1 == std::size(kAnalysts) ? link("ANALYST_RECOMMENDATIONS", "HISTORY|" + std::to_string(a.id) + "|ABC US Equity")
                                                   : link("ANALYST_COVERAGE", "COVERAGE|" + std::to_string(a.id)));
        Json::Value recommendationProps = props;
        // Only the recommendation cell tells that an analyst is inactive, by an "active" property
        // whose number is null; active analysts carry no such property.
        if (!a.active) recommendationProps.append(property("active", Json::Value(Json::nullValue)));
        Json::Value row(Json::objectValue);
        row["path"].append(-1);
        row["cells"].append(withProps(cell(a.firm), props));
        row["cells"].append(withProps(cell(a.name), props));
        row["cells"].append(withProps(cell(kCalls[rating]), recommendationProps));
        row["cells"].append(withProps(cell(std::to_string(rating), rating), props));
        row["cells"].append(withProps(cell(fixed(target, 2), target), props));
        row["cells"].append(withProps(cell(dateText, day), props));
        row["cells"].append(withProps(cell(fixed(yearReturn, 1, "%"), yearReturn), props));
        row["cells"].append(withProps(cell(std::to_string(1 + (i * 3 + static_cast<std::size_t>(seed)) % 5), 1.0), props));
        data["rows"].append(row);
        // Inactive analysts are listed but do not count towards the average rating and target.
        if (a.active) {
            targets += target;
            ratings += rating;
            ++counted;
        }
    }
    // Built after the loop because it needs the totals. Its target is the mean of the active rows,
    // so it need not equal the consensus target they were spread around.
    Json::Value consensus(Json::objectValue);
    consensus["path"].append(-1);
    Json::Value fixedProps(Json::arrayValue);
    fixedProps.append(property("fixed", 1));
    consensus["cells"].append(withProps(cell("Consensus"), fixedProps));
    consensus["cells"].append(cell(""));
    consensus["cells"].append(cell(""));
    consensus["cells"].append(cell(fixed(ratings / counted, 2), ratings / counted));
    consensus["cells"].append(cell(fixed(targets / counted, 2), targets / counted));
    consensus["cells"].append(cell(""));
    consensus["cells"].append(cell(""));
    consensus["cells"].append(cell(""));
    data["rows"].append(consensus);
    return gridDetails("LANDING", titles({"FIRM", "ANALYST", "RECOMMENDATION", "", "TGT PX", "Date", "1 YR RTN", "BARR"}), std::move(data));
}

// One analyst's coverage in five figures, the returns coloured by their sign.
Json::Value coverageSummaryGrid(const std::string& analyst) {
    const int id = std::atoi(analyst.c_str());
    // Figures follow from the id alone: 1101 gives a return of 10.8 and a benchmark of 3.2, hence
    // 7.6 for "Outperform". An id that is not a number reads as 0 and still gives a full grid.
    const double ret = ((id * 37) % 29 - 9) * 0.9, benchmark = ((id * 11) % 13 - 4) * 0.8;
    Json::Value data = columns({"HEADER", "DEFAULT"});
    auto row = [&](const std::string& caption, Json::Value value) {
        Json::Value r(Json::objectValue);
        r["path"].append(-1);
        r["cells"].append(cell(caption));
        r["cells"].append(std::move(value));
        data["rows"].append(r);
    };
    auto coloured = [](double v) {
        Json::Value colour(Json::objectValue);
        colour["y"] = "fg_color";
        colour["t"] = v < 0 ? "red" : "green";
        Json::Value c = cell(fixed(v, 1, "%"), v);
        c["p"]["i"].append(colour);
        return c;
    };
    auto amber = [](Json::Value c) {
        Json::Value colour(Json::objectValue);
        colour["y"] = "fg_color";
        colour["t"] = "amber";
        c["p"]["i"].append(colour);
        return c;
    };
    row("Coverage", amber(cell(std::to_string(8 + id % 9) + " Securities", 8 + id % 9)));
    row("Avg Rating", amber(cell(fixed(2.5 + (id % 5) * 0.4, 1), 2.5 + (id % 5) * 0.4)));
    row("Return", coloured(ret));
    row("Benchmark", coloured(benchmark));
    row("Outperform", coloured(ret - benchmark));
    return gridDetails("COVERAGE_SUMMARY|" + analyst, titles({"", ""}), std::move(data));
}

// An option's first value of the key, as text ("12", "1"); the fallback without one.
std::string optionValue(const Json::Value& options, const std::string& id, const std::string& key, const std::string& fallback) {
    // An option with the right id but no usable value under the key is passed over, and the search
    // goes on. Lists yield their first entry. Booleans become "1" or "0", which is what
    // coverageGrid compares with.
    for (const Json::Value& option : options) {
        if (option["optionId"].asString() != id) continue;
        const Json::Value& v = option["value"][key];
        const Json::Value& first = v.isArray() ? v[0] : v;
        if (first.isBool()) return first.asBool() ? "1" : "0";
        if (first.isNumeric()) return std::to_string(first.asInt());
        if (first.isString()) return first.asString();
    }
    return fallback;
}

struct Covered {
    const char* sector;
    const char* company;
    const char* security;
    bool active;
};

// Companies of one sector must stand together: a sector heading is written whenever the sector
// differs from that of the row before, so a split sector would get two headings.
constexpr Covered kCovered[] = {
    {"Technology", "ABC Corp", "ABC US Equity", true}, {"Technology", "XYZ Holdings", "XYZ US Equity", true},
    {"Technology", "Lumen Grid Inc", "LMG US Equity", false}, {"Financials", "DEF Bancorp", "DEF US Equity", true},
    {"Financials", "Harrow Trust", "HRW US Equity", true},
};

// An analyst's coverage over the chosen months: sector rows, then each company (ticker, then the
// name with its security as parse key) with the call, its date and the returns; dropped coverage
// only with "show_inactive".
Json::Value coverageGrid(const std::string& analyst, const Json::Value& options) {
    const int id = std::atoi(analyst.c_str());
    const int months = std::atoi(optionValue(options, "num_months", "intValue", "12").c_str());
    const bool inactive = optionValue(options, "show_inactive", "boolValue", "0") == "1";
    static constexpr const char* kCalls[] = {"Sell", "Weak Sell", "Hold", "Weak Buy", "Buy"};
    Json::Value data = columns({"HEADER", "TEXT", "TEXT", "DEFAULT", "DEFAULT", "DEFAULT", "DEFAULT"});
    std::string sector;
    for (std::size_t i = 0; i < std::size(kCovered); ++i) {
        const Covered& c = kCovered[i];
        // Skipping comes before the sector check, so a sector whose companies are all left out
        // gets no heading either.
        if (!c.active && !inactive) continue;
        if (sector != c.sector) {
            sector = c.sector;
            Json::Value group(Json::objectValue);
            group["path"].append(static_cast<int>(data["rows"].size()));
            group["cells"].append(cell(c.sector));
            for (int k = 0; k < 6; ++k) group["cells"].append(cell(""));
            data["rows"].append(group);
        }
        // Cast to int before the subtraction, as the unsigned remainder could not go below zero.
        // For analyst 1101 over 12 months the first company gets 28 - 12 = 16, a return of 9.6,
        // against a benchmark of -1.0.
        const double ret = static_cast<double>(static_cast<int>((i * 17 + static_cast<std::size_t>(id + months)) % 31) - 12) * 0.6;
        const double bench = static_cast<double>(static_cast<int>((i * 5 + static_cast<std::size_t>(months)) % 11) - 3) * 0.5;
        Json::Value props(Json::arrayValue);
        props.append(link("ANALYST_RECOMMENDATIONS", "HISTORY|" + std::to_string(id) + "|" + c.security));
        Json::Value parse(Json::objectValue);
        parse["y"] = "parsekey";
        parse["t"] = c.security;
        Json::Value companyProps = props;
        companyProps.append(parse);
        Json::Value recommendationProps = props;
        if (!c.active) recommendationProps.append(property("active", Json::Value(Json::nullValue)));
        Json::Value row(Json::objectValue);
        row["path"].append(static_cast<int>(data["rows"].size()) - 1);
        row["path"].append(1);
        // The ticker first, then the company with its security (the screens read column 1).
        const std::string security(c.security);
        // Cuts at the last space, so "ABC US Equity" shows as "ABC US".
        row["cells"].append(withProps(cell(security.substr(0, security.rfind(' '))), props));
        row["cells"].append(withProps(cell(c.company), companyProps));
        row["cells"].append(withProps(cell(kCalls[(i + static_cast<std::size_t>(id)) % 5]), recommendationProps));
        row["cells"].append(withProps(cell("0" + std::to_string(1 + i) + "/1" + std::to_string(i % 3) + "/25", 20250110 + static_cast<double>(i)), props));
        row["cells"].append(withProps(cell(fixed(ret, 1, "%"), ret), props));
        row["cells"].append(withProps(cell(fixed(bench, 1, "%"), bench), props));
        row["cells"].append(withProps(cell(fixed(ret - bench, 1, "%"), ret - bench), props));
        data["rows"].append(row);
    }
    return gridDetails("COVERAGE|" + analyst, titles({"TICKER", "COMPANY", "RECOMMENDATION", "As of", "RETURN", "BENCHMARK", "OUTPERFORM"}),
                       std::move(data));
}

// The analyst's rating changes on one security, newest first, each with its security as parse key.
Json::Value historyGrid(const std::string& key) {
    // The key is what follows "HISTORY|", such as "1101|ABC US Equity", and is split at its first
    // bar. Without a bar the security is empty.
    const auto bar = key.find('|');
    const std::string analyst = key.substr(0, bar);
    const std::string security = bar == std::string::npos ? std::string() : key.substr(bar + 1);
    static constexpr const char* kCalls[] = {"Buy", "Weak Buy", "Hold", "Buy", "Weak Sell"};
    Json::Value data = columns({"DEFAULT", "TEXT", "DEFAULT"});
    for (int i = 0; i < 5; ++i) {
        Json::Value parse(Json::objectValue);
        parse["y"] = "parsekey";
        parse["t"] = security;
        Json::Value props(Json::arrayValue);
        props.append(parse);
        Json::Value row(Json::objectValue);
        row["path"].append(-1);
        char date[16];
        std::snprintf(date, sizeof date, "%02d/15/%02d", 12 - 2 * i, 25 - i / 3);
        row["cells"].append(withProps(cell(date, 20251215 - i * 200), props));
        row["cells"].append(withProps(cell(kCalls[i]), props));
        // The analyst's target then: a little above the security's price of that day.
        const double target = cents(priceAsOf(security, 20000000 + (25 - i / 3) * 10000 + (12 - 2 * i) * 100 + 15) * (1.12 - i * 0.015));
        row["cells"].append(withProps(cell(fixed(target, 2), target), props));
        data["rows"].append(row);
    }
    (void)analyst;
    return gridDetails("HISTORY|" + key, titles({"Date", "RECOMMENDATION", "TGT PX"}), std::move(data));
}

// Describes a choice of exactly one item. Item ids are the positions in the list, so inserting an
// item renumbers those after it and `defaultItem` must be moved along. The key names the type of
// value the items hold and has to be the one optionValue is asked for.
Json::Value listDefinition(const std::string& id, const std::string& name, const std::string& key,
                           std::vector<std::pair<std::string, Json::Value>> items, std::size_t defaultItem) {
    Json::Value def(Json::objectValue);
    def["optionId"] = id;
    def["name"] = name;
    def["description"] = name;
    def["editable"] = true;
    def["visible"] = true;
    def["details"]["list"]["minSelection"] = 1;
    def["details"]["list"]["maxSelection"] = 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Json::Value item(Json::objectValue);
        item["itemId"] = std::to_string(i);
        item["name"] = items[i].first;
        item["value"][key] = items[i].second;
        item["selectable"] = true;
        item["default"] = i == defaultItem;
        def["details"]["list"]["items"].append(item);
    }
    return def;
}

Json::Value asOfDefinition() {
    Json::Value def(Json::objectValue);
    def["optionId"] = "as_of_date";
    def["name"] = "As of";
    def["description"] = "As of";
    def["editable"] = true;
    def["visible"] = true;
    // The clock is read once so that both ends of the range come from the same instant, even
    // around midnight.
    const std::time_t now = std::time(nullptr);
    def["details"]["range"]["min"]["dateValue"] = AnalystServices::rangeDay(now, 2);
    def["details"]["range"]["max"]["dateValue"] = AnalystServices::rangeDay(now, 0);
    return def;
}

Json::Value layoutDetails(const std::string& id, const std::string& gridId, const std::string& gridName, bool asOfDate = true) {
    Json::Value out(Json::objectValue);
    out["layoutId"] = id;
    Json::Value grid(Json::objectValue);
    grid["gridId"] = gridId;
    grid["name"] = gridName;
    out["grids"].append(grid);
    out["initialGridIds"].append(gridId);
    out["optionList"]["options"] = Json::Value(Json::arrayValue);
    if (!asOfDate) return out;
    // Today's as-of date, as an option's date value is written.
    Json::Value asOf(Json::objectValue);
    asOf["optionId"] = "as_of_date";
    // Keeps the ten characters of the date and swaps the "GMT" ending for a zone offset:
    // "2025-03-15GMT" becomes "2025-03-15+00:00", which asOfDay can read back.
    asOf["value"]["dateValue"] = AnalystServices::rangeDay(std::time(nullptr), 0).substr(0, 10) + "+00:00";
    out["optionList"]["options"].append(asOf);
    return out;
}

}  // namespace

AnalystServices::AnalystServices(const Passkey&) {}

// The day is taken in UTC, whatever the machine's time zone. Two years back from 29 February 2024
// gives "2022-02-28GMT".
std::string AnalystServices::rangeDay(std::time_t now, int yearsBack) {
    std::tm day{};
    gmtime_r(&now, &day);
    const int year = day.tm_year + 1900 - yearsBack;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // 29 February years back names no day unless that year is a leap year too: the day before stands in.
    const int monthDay = day.tm_mon == 1 && day.tm_mday == 29 && !leap ? 28 : day.tm_mday;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dGMT", year, day.tm_mon + 1, monthDay);
    return text;
}

std::shared_ptr<AnalystServices> AnalystServices::install(const std::shared_ptr<MonitorServices>& monitorServices) {
    auto services = std::make_shared<AnalystServices>(Passkey());
    // Has to be set before registering, which reaches the monitor service through it; with a null
    // argument nothing gets registered.
    services->monitorServices_ = monitorServices;
    services->registerComponent(true);
    return services;
}

// Builds and registers the whole component again under the same name; only its entry object
// depends on the flag.
void AnalystServices::setOffered(bool offered) { registerComponent(offered); }

void AnalystServices::registerComponent(bool offered) {
    std::lock_guard guard(analystMutex_);
    // The reference does not keep the monitor service alive. Once that is gone, the call does
    // nothing.
    auto monitor = monitorServices_.lock();
    if (!monitor) return;
    MonitorServices::Component component;
    component.group = kGroup;
    // A component without an entry object is left out of the components reply.
    if (offered) {
        component.entry["componentId"] = "ANR";
        component.entry["name"] = "ANR";
        component.entry["longName"] = "Analyst Recommendations";
    }
    component.layouts["initialLayoutId"] = "SUMMARY";
    component.layouts["layouts"].append(layout("SUMMARY", "Summary"));
    component.layouts["layouts"].append(layout("LANDING", "Analyst Recommendations"));
    component.layouts["layouts"].append(layout("ANALYST_COVERAGE", "Analyst Coverage"));
    component.layouts["layouts"].append(layout("ANALYST_RECOMMENDATIONS", "Recommendation History"));
    component.layouts["optionDefList"]["optionDefs"].append(asOfDefinition());
    // The summary's grid comes with the layouts.
    component.layoutDetails["SUMMARY"] = layoutDetails("SUMMARY", "SUMMARY", "Summary");
    component.layoutDetails["LANDING"] = layoutDetails("LANDING", "LANDING", "Analyst Recommendations");
    Json::Value coverage = layoutDetails("ANALYST_COVERAGE", "COVERAGE_SUMMARY|1101", "Coverage", false);
    // These starting values match the default items of the option definitions below, 12 months and
    // "Off"; change both together. Appending makes each value a one-entry list, a form optionValue
    // accepts.
    for (const auto& [id, key, value] : {std::tuple<const char*, const char*, Json::Value>{"num_months", "intValue", 12},
                                         {"show_inactive", "boolValue", false}}) {
        Json::Value option(Json::objectValue);
        option["optionId"] = id;
        option["value"][key].append(value);
        coverage["optionList"]["options"].append(option);
    }
    component.layoutDetails["ANALYST_COVERAGE"] = coverage;
    component.layoutDetails["ANALYST_RECOMMENDATIONS"] =
        layoutDetails("ANALYST_RECOMMENDATIONS", "HISTORY|1101|ABC US Equity", "Recommendation History", false);
    component.layouts["optionDefList"]["optionDefs"].append(listDefinition(
        "num_months", "Analysis Period", "intValue",
        {{"3 Months", 3}, {"6 Months", 6}, {"12 Months", 12}, {"24 Months", 24}}, 2));
    // The service's own words for it; the coverage screen shows it as "Show Inactive".
    auto inactive = listDefinition("show_inactive", "Inactive", "boolValue", {{"Off", false}, {"On", true}}, 0);
    inactive["description"] = "Inactive coverage";
    component.layouts["optionDefList"]["optionDefs"].append(inactive);
    // Captures nothing, so it stays valid after this object is gone. The security argument matters
    // only to the summary and the landing list; a history takes its security from the grid id.
    component.grid = [](const std::string& gridId, const Json::Value& options, int, const std::string& security) {
        if (gridId == "SUMMARY") return summaryGrid(options, security);
        if (gridId == "LANDING") return landingGrid(options, security);
        static constexpr const char* kCoverageSummary = "COVERAGE_SUMMARY|";
        if (gridId.rfind(kCoverageSummary, 0) == 0) return coverageSummaryGrid(gridId.substr(std::string(kCoverageSummary).size()));
        // The argument starts right after the prefix, so 9 here and 8 below are the lengths of
        // "COVERAGE|" and "HISTORY|" and must change with them. "COVERAGE_SUMMARY|" ids cannot
        // match here, as the bar is part of the prefix.
        if (gridId.rfind("COVERAGE|", 0) == 0) return coverageGrid(gridId.substr(9), options);
        if (gridId.rfind("HISTORY|", 0) == 0) return historyGrid(gridId.substr(8));
        // An id that matches no builder is answered with JSON null, not with an empty grid.
        return Json::Value(Json::nullValue);
    };
    monitor->registerComponent("ANR", std::move(component));
}

}  // namespace testgateway
