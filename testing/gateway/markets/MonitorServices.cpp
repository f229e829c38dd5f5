/*
 * Answers JSON monitor requests with demo grids whose numbers come from a deterministic walk.
 * install() registers the demo components and then the gateway handler; a request body goes to
 * answer(), which records it, applies the delay and script set for its kind, and builds the reply
 * from the component it names. The component's grid function turns a step count into rows, so
 * repeated requests show moving values. Delayed replies pass through sendLater() to a worker
 * thread, which the destructor stops. monitorMutex_ guards components, scripts and step counts,
 * delayMutex_ the waiting replies.
 */
#include "testing/gateway/markets/MonitorServices.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "testing/gateway/GatewayJson.h"

namespace testgateway {

namespace {

// An empty text and a number of 0 are left out rather than written, so prop("minimum", "", 0)
// would yield a property with its key alone.
Json::Value prop(const std::string& key, const std::string& text = {}, double number = 0) {
    Json::Value p(Json::objectValue);
    p["y"] = key;
    if (!text.empty()) p["t"] = text;
    if (number != 0) p["n"] = number;
    return p;
}

// Unlike in prop(), a number of 0 is kept here and a missing one is written as null, so "n" is
// present in each cell. Properties are added when props is a non-empty array; the default null
// adds nothing.
Json::Value cell(const std::string& text, std::optional<double> number = std::nullopt, Json::Value props = Json::Value()) {
    Json::Value c(Json::objectValue);
    c["t"] = text;
    c["n"] = number ? Json::Value(*number) : Json::Value(Json::nullValue);
    if (props.isArray() && !props.empty()) c["p"]["i"] = props;
    return c;
}

// With sign set, zero and positive values get a plus: 1.5 with two decimals gives "+1.50" and 0
// gives "+0.00".
std::string formatted(double value, int decimals, bool sign = false) {
    char text[64];
    std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, value);
    return text;
}

// A deterministic step of the walk: whether row r moves at step s, and by how much (−1..1).
double walkDelta(std::size_t row, int step) {
    // Row and step are mixed in unsigned arithmetic that wraps at 32 bits. No state is kept, so
    // the same row and step give the same delta on each call.
    std::uint32_t h = static_cast<std::uint32_t>(row * 2654435761u) ^ static_cast<std::uint32_t>(step * 40503u + 977u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The lowest bit decides whether the row moves, the bits from 8 up decide how far. A remainder
    // of 1500 becomes (1500 - 1000) / 1000 = 0.5; 0 and 2000 give the ends -1 and 1.
    if ((h & 1u) == 0) return 0;
    return (static_cast<double>((h >> 8) % 2001u) - 1000.0) / 1000.0;
}

double walked(double base, std::size_t row, int step, double scale) {
    double value = base;
    // The walk is summed again from step 1, so a step can be computed without having kept the ones
    // before it, at a cost that grows with step. Step 0 gives the base itself.
    for (int s = 1; s <= step; ++s) value += walkDelta(row, s) * scale;
    return value;
}

Json::Value gridLink(const std::string& component, const std::string& layout, const std::string& grid) {
    Json::Value p(Json::objectValue);
    p["y"] = "grid_link";
    // The three entries carry no keys, so component, layout and grid are told apart by position
    // and must stay in this order.
    for (const std::string& part : {component, layout, grid}) {
        Json::Value entry(Json::objectValue);
        entry["t"] = part;
        p["a"].append(entry);
    }
    return p;
}

// The value may be bare or an array, of which the first element counts; booleans come back as "1"
// or "0". An entry with the right id but neither a string nor a boolean is passed over. The
// fallback is returned when no entry serves, as with null options.
std::string optionText(const Json::Value& options, const std::string& id, const std::string& key, const std::string& fallback) {
    for (const Json::Value& option : options) {
        if (option["optionId"].asString() != id) continue;
        const Json::Value& v = option["value"][key];
        const Json::Value& first = v.isArray() ? v[0] : v;
        if (first.isString()) return first.asString();
        if (first.isBool()) return first.asBool() ? "1" : "0";
    }
    return fallback;
}

// The path tells what kind of row this is: [-1] is a plain row, another single element a group's
// heading. firstProps end up on the name cell, for example a grid link.
struct Row {
    std::string label;
    Json::Value path;
    double base = 0;
    Json::Value firstProps = Json::Value(Json::arrayValue);
};

Json::Value path(std::initializer_list<int> elements) {
    Json::Value p(Json::arrayValue);
    for (int e : elements) p.append(e);
    return p;
}

// A header section of title spans and a data section of the columns, with the widest-cell hints
// worked out by text length (a hint, as a server gives it).
Json::Value viewData(const std::vector<std::pair<std::string, int>>& titles, const std::vector<std::pair<std::string, std::string>>& columns,
                     const std::vector<Json::Value>& rows, bool hints) {
    Json::Value header(Json::objectValue);
    Json::Value headerRow(Json::objectValue);
    for (const auto& [title, span] : titles) {
        Json::Value column(Json::objectValue);
        column["type"] = "TITLE";
        column["span"] = span;
        header["columns"].append(column);
        headerRow["cells"].append(cell(title));
    }
    header["rows"].append(headerRow);
    // The column names: a header section of one title per data column.
    Json::Value names(Json::objectValue);
    Json::Value nameRow(Json::objectValue);
    for (const auto& [name, type] : columns) {
        (void)type;
        Json::Value column(Json::objectValue);
        column["type"] = "TITLE";
        names["columns"].append(column);
        nameRow["cells"].append(cell(name));
    }
    names["rows"].append(nameRow);

    Json::Value data(Json::objectValue);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        Json::Value column(Json::objectValue);
        column["type"] = columns[c].second;
        if (hints) {
            std::size_t widest = 0, longest = 0;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                // Length is counted in bytes, and the strict comparison below keeps the first of
                // equally long rows: lengths of 3, 7 and 7 give widestCell 1. Without rows it is
                // 0.
                const std::size_t length = rows[r]["cells"][static_cast<int>(c)]["t"].asString().size();
                if (length > longest) longest = length, widest = r;
            }
            column["widestCell"] = static_cast<Json::UInt64>(widest);
        }
        data["columns"].append(column);
    }
    // Set before the loop so that a grid without rows still has an empty array here.
    data["rows"] = Json::Value(Json::arrayValue);
    for (const Json::Value& row : rows) data["rows"].append(row);
    Json::Value out(Json::objectValue);
    out["sections"].append(header);
    out["sections"].append(names);
    out["sections"].append(data);
    return out;
}

// Wraps a view in the envelope shared by the quote grids and WB. The subscription id is derived
// from the grid id, so it stays the same over repeated requests: WEI_AMER gives SUB-WEI_AMER.
Json::Value gridDetails(const std::string& gridId, Json::Value data) {
    Json::Value out(Json::objectValue);
    out["gridId"] = gridId;
    out["subscriptionID"] = "SUB-" + gridId;
    out["autoRefreshTime"] = 30;
    out["gridData"]["viewData"] = std::move(data);
    return out;
}

// A quote grid: name, last, change, percent change, with the period scaling the change and the
// movers mode keeping the five rows that moved most.
Json::Value quoteGrid(const std::string& gridId, const std::vector<Row>& rows, const Json::Value& options, int step, bool hints,
                      const std::string& lastTitle) {
    const std::string period = optionText(options, "period", "stringValue", "1D");
    const bool movers = optionText(options, "movers_mode", "boolValue", "0") == "1";
    // The period multiplies the change and leaves the last value alone. With base 5100 and last
    // 5110.20, 1D shows +10.20 and +0.20%, 1W +30.60 and +0.60%, 1M +81.60 and +1.60%. Another
    // period counts as 1 but still appears in the title.
    const double scale = period == "1M" ? 8 : (period == "1W" ? 3 : 1);
    std::vector<std::pair<double, Json::Value>> built;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        Json::Value out(Json::objectValue);
        out["path"] = row.path;
        if (row.path.size() == 1 && row.path[0].asInt() != -1) {  // a group's heading row
            out["cells"].append(cell(row.label, std::nullopt, row.firstProps));
            for (int c = 0; c < 3; ++c) out["cells"].append(cell(""));
            // In movers mode the key of 1e9 sorts a heading ahead of the demo's quotes, and the
            // heading takes one of the five places.
            built.emplace_back(1e9, out);
            continue;
        }
        // One step moves the value by at most 0.4% of the base, 20.4 points for 5100. The walk is
        // keyed by the row's place in the list, so inserting a row changes the walks of those
        // after it.
        const double last = walked(row.base, r, step, row.base * 0.004);
        const double change = (last - row.base) * scale;
        // A zero base cannot be divided by; its percent change is given as 0.
        const double percent = row.base == 0 ? 0 : change / row.base * 100;
        out["cells"].append(cell(row.label, std::nullopt, row.firstProps));
        out["cells"].append(cell(formatted(last, 2), last));
        out["cells"].append(cell(formatted(change, 2, true), change));
        out["cells"].append(cell(formatted(percent, 2, true) + "%", percent));
        // The key is the size of the change in points, not percent, so a fall of 3 ranks above a
        // rise of 2.
        built.emplace_back(std::fabs(change), out);
    }
    if (movers) {
        // Sorting comes after the values are worked out, so the walk still uses the original row
        // numbers. The stable sort keeps list order for equal changes, such as rows that have not
        // moved. Of the seven rows of WCDS_AMER_CORP five remain; a grid of five or fewer is just
        // reordered.
        std::stable_sort(built.begin(), built.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (built.size() > 5) built.resize(5);
    }
    std::vector<Json::Value> out;
    for (auto& entry : built) out.push_back(std::move(entry.second));
    return gridDetails(gridId, viewData({{period + " " + lastTitle, 4}}, {{"Name", "HEADER"}, {"Last", "DEFAULT"}, {"Chg", "CHANGE"}, {"% Chg", "CHANGE"}}, out, hints));
}

// Path [-1] places each row outside a group, so quoteGrid() gives it values instead of treating it
// as a heading.
std::vector<Row> flatRows(const std::vector<std::pair<std::string, double>>& names) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < names.size(); ++i) rows.push_back(Row{names[i].first, path({-1}), names[i].second, Json::Value(Json::arrayValue)});
    return rows;
}

Json::Value gridNode(const std::string& id, const std::string& name) {
    Json::Value node(Json::objectValue);
    node["gridId"] = id;
    node["name"] = name;
    return node;
}

// With children given, the node gets a nested "layouts" list. The WCDS headings use this with an
// empty id, since they group layouts and have no details of their own.
Json::Value layoutNode(const std::string& id, const std::string& name, Json::Value children = Json::Value()) {
    Json::Value node(Json::objectValue);
    node["layoutId"] = id;
    node["name"] = name;
    node["description"] = name;
    if (children.isArray()) node["layouts"] = children;
    return node;
}

// The value goes into an array of one, whereas listItem() stores it bare; optionText() reads
// either form.
Json::Value option(const std::string& id, const std::string& key, Json::Value value) {
    Json::Value out(Json::objectValue);
    out["optionId"] = id;
    out["value"][key].append(value);
    return out;
}

Json::Value listItem(const std::string& id, const std::string& name, const std::string& key, Json::Value value, bool isDefault) {
    Json::Value item(Json::objectValue);
    item["itemId"] = id;
    item["name"] = name;
    item["value"][key] = value;
    item["selectable"] = true;
    item["default"] = isDefault;
    return item;
}

Json::Value optionDef(const std::string& id, const std::string& name, std::vector<Json::Value> items) {
    Json::Value def(Json::objectValue);
    def["optionId"] = id;
    def["name"] = name;
    def["description"] = name;
    def["editable"] = true;
    def["visible"] = true;
    // Minimum and maximum are both 1, so the list describes a choice of exactly one item.
    def["details"]["list"]["minSelection"] = 1;
    def["details"]["list"]["maxSelection"] = 1;
    for (auto& item : items) def["details"]["list"]["items"].append(item);
    return def;
}

// Grid order matters: the ids go into initialGridIds as given, and answer() fills in the data of
// the first. Options that are not an array become an empty list, so "options" is present either
// way.
Json::Value layoutDetails(const std::string& id, const std::vector<std::pair<std::string, std::string>>& grids, Json::Value options) {
    Json::Value out(Json::objectValue);
    out["layoutId"] = id;
    for (const auto& [gridId, name] : grids) {
        out["grids"].append(gridNode(gridId, name));
        out["initialGridIds"].append(gridId);
    }
    out["optionList"]["options"] = options.isArray() ? options : Json::Value(Json::arrayValue);
    return out;
}

// A component whose grids are quote grids over the rows named per grid.
MonitorServices::Component quoteComponent(const std::string& group, const std::string& id, const std::string& name,
                                          const std::string& longName, Json::Value layouts, std::map<std::string, Json::Value> details,
                                          std::map<std::string, std::vector<Row>> gridRows, bool hints, const std::string& lastTitle) {
    MonitorServices::Component component;
    component.group = group;
    component.entry["componentId"] = id;
    component.entry["name"] = name;
    component.entry["longName"] = longName;
    component.layouts = std::move(layouts);
    component.layoutDetails = std::move(details);
    // The function owns its rows, so it keeps working after installDemoComponents() has returned.
    // Null for an unknown grid is the signal that answer() turns into error 4 on a gridDetails
    // request. The security is not used by quote grids.
    component.grid = [gridRows = std::move(gridRows), hints, lastTitle](const std::string& gridId, const Json::Value& options, int step, const std::string&) {
        auto found = gridRows.find(gridId);
        if (found == gridRows.end()) return Json::Value(Json::nullValue);
        return quoteGrid(gridId, found->second, options, step, hints, lastTitle);
    };
    return component;
}

// Registration order becomes the order of the component list, with groups placed where they are
// first met: World Indices, Credit, Bonds, Empty Group. A listed component is registered under the
// same text as the componentId in its entry, because answer() looks the requested id up by that
// key.
void installDemoComponents(MonitorServices& services) {
    // World Indices.
    {
        Json::Value layouts(Json::objectValue);
        layouts["initialLayoutId"] = "WEI_MAIN";
        layouts["layouts"].append(layoutNode("WEI_MAIN", "World Equity Indices"));
        services.registerComponent("*LEGACY*WEI", quoteComponent("World Indices", "*LEGACY*WEI", "WEI", "World Equity Indices", layouts,
            {{"WEI_MAIN", layoutDetails("WEI_MAIN", {{"WEI_AMER", "Americas"}, {"WEI_EMEA", "EMEA"}}, Json::Value())}},
            {{"WEI_AMER", flatRows({{"DOW JONES", 38500}, {"S&P 500", 5100}, {"NASDAQ", 16000}, {"S&P/TSX", 21900}})},
             {"WEI_EMEA", flatRows({{"FTSE 100", 7900}, {"DAX", 18000}, {"CAC 40", 8100}})}}, true, "Value"));
    }
    {
        Json::Value layouts(Json::objectValue);
        layouts["initialLayoutId"] = "WCR_MAIN";
        layouts["layouts"].append(layoutNode("WCR_MAIN", "World Currency Rates"));
        services.registerComponent("*legacy*FXGN", quoteComponent("World Indices", "*legacy*FXGN", "WCR", "World Currency Rates", layouts,
            {{"WCR_MAIN", layoutDetails("WCR_MAIN", {{"WCR_MAJOR", "Majors"}}, Json::Value())}},
            {{"WCR_MAJOR", flatRows({{"EUR-USD", 1.08}, {"USD-JPY", 151.2}, {"GBP-USD", 1.26}, {"USD-CHF", 0.90}})}}, true, "Rate"));
    }
    // Credit: WCDS with views in two groups, movers and period options.
    {
        Json::Value layouts(Json::objectValue);
        layouts["initialLayoutId"] = "WCDS_AMER";
        Json::Value regions(Json::arrayValue), sectors(Json::arrayValue);
        regions.append(layoutNode("WCDS_AMER", "Americas"));
        regions.append(layoutNode("WCDS_EMEA", "EMEA"));
        regions.append(layoutNode("WCDS_APAC", "Asia Pacific"));
        sectors.append(layoutNode("WCDS_FIN", "Financials"));
        // WCDS_AMER stands under both headings with the same id, so either place leads to the same
        // details.
        sectors.append(layoutNode("WCDS_AMER", "Americas"));
        layouts["layouts"].append(layoutNode("", "Regions", regions));
        layouts["layouts"].append(layoutNode("", "Sectors", sectors));
        layouts["optionDefList"]["optionDefs"].append(optionDef("movers_mode", "Movers",
            {listItem("0", "Off", "boolValue", false, true), listItem("1", "On", "boolValue", true, false)}));
        layouts["optionDefList"]["optionDefs"].append(optionDef("period", "Period",
            {listItem("1D", "1 Day", "stringValue", "1D", true), listItem("1W", "1 Week", "stringValue", "1W", false),
             listItem("1M", "1 Month", "stringValue", "1M", false)}));
        Json::Value options(Json::arrayValue);
        // These repeat the items marked default above, movers off and 1D. The first grid sent
        // along with a layout is built from them, so it agrees with what the option list shows as
        // chosen.
        options.append(option("movers_mode", "boolValue", false));
        options.append(option("period", "stringValue", "1D"));
        auto cds = [](std::vector<std::pair<std::string, double>> names) { return flatRows(std::move(names)); };
        // NORDBANK 5Y is row 0 with base 77.7 in both WCDS_EMEA_CORP and WCDS_FIN_BANKS. As the
        // walk depends on row and step, the two show the same last value when both grids have been
        // built equally often.
        services.registerComponent("WCDS", quoteComponent("Credit", "WCDS", "WCDS", "World CDS", layouts,
            {{"WCDS_AMER", layoutDetails("WCDS_AMER", {{"WCDS_AMER_CORP", "Corporates"}, {"WCDS_AMER_SOV", "Sovereigns"}, {"WCDS_AMER_IDX", "Indices"}}, options)},
             {"WCDS_EMEA", layoutDetails("WCDS_EMEA", {{"WCDS_EMEA_CORP", "Corporates"}, {"WCDS_EMEA_SOV", "Sovereigns"}}, options)},
             {"WCDS_APAC", layoutDetails("WCDS_APAC", {{"WCDS_APAC_CORP", "Corporates"}, {"WCDS_APAC_SOV", "Sovereigns"}}, options)},
             {"WCDS_FIN", layoutDetails("WCDS_FIN", {{"WCDS_FIN_BANKS", "Banks"}, {"WCDS_FIN_INS", "Insurers"}}, options)}},
            {{"WCDS_AMER_CORP", cds({{"ACME CORP 5Y", 64.2}, {"GLOBEX 5Y", 88.1}, {"INITECH 5Y", 120.4}, {"UMBRELLA 5Y", 45.9}, {"HOOLI 5Y", 71.3}, {"VANDELAY 5Y", 210.7}, {"STARK IND 5Y", 39.0}})},
             {"WCDS_AMER_SOV", cds({{"UNITED STATES 5Y", 38.5}, {"CANADA 5Y", 30.2}, {"BRAZIL 5Y", 140.8}, {"MEXICO 5Y", 101.5}})},
             {"WCDS_AMER_IDX", cds({{"CDX IG 5Y", 52.3}, {"CDX HY 5Y", 335.6}})},
             {"WCDS_EMEA_CORP", cds({{"NORDBANK 5Y", 77.7}, {"RHEIN AG 5Y", 66.1}, {"TAMESIS PLC 5Y", 93.4}})},
             {"WCDS_EMEA_SOV", cds({{"GERMANY 5Y", 12.9}, {"FRANCE 5Y", 33.1}, {"ITALY 5Y", 95.0}})},
             {"WCDS_APAC_CORP", cds({{"SAKURA KK 5Y", 48.2}, {"HARBOUR LTD 5Y", 81.9}})},
             {"WCDS_APAC_SOV", cds({{"JAPAN 5Y", 21.4}, {"AUSTRALIA 5Y", 16.8}, {"CHINA 5Y", 62.3}})},
             {"WCDS_FIN_BANKS", cds({{"NORDBANK 5Y", 77.7}, {"FIRST UNION 5Y", 58.6}, {"CITYBANK 5Y", 61.0}})},
             {"WCDS_FIN_INS", cds({{"ASSURANT 5Y", 44.4}, {"MUTUAL RE 5Y", 52.5}})}}, true, "Spread"));
    }
    // CDX: credit curves whose rows link to CDX, WCDS and SOVR; no width hints. Two layouts, so
    // that the component has views to choose from (a link within it must still show none).
    {
        MonitorServices::Component cdx;
        cdx.group = "Credit";
        cdx.entry["componentId"] = "CDX";
        cdx.entry["name"] = "CDX";
        cdx.entry["longName"] = "Credit Curves";
        cdx.layouts["initialLayoutId"] = "CDX_MAIN";
        cdx.layouts["layouts"].append(layoutNode("CDX_MAIN", "Credit Curves"));
        cdx.layouts["layouts"].append(layoutNode("CDX_TRANCHES", "Tranches"));
        // One layout option, so that a CDX link has options to carry along.
        Json::Value cdxOptions(Json::arrayValue);
        cdxOptions.append(option("period", "stringValue", "1D"));
        cdx.layoutDetails["CDX_MAIN"] = layoutDetails("CDX_MAIN", {{"CDX_CURVES", "Curves"}, {"CDX_HY", "High Yield"}}, cdxOptions);
        cdx.grid = [](const std::string& gridId, const Json::Value& options, int step, const std::string&) {
            if (gridId != "CDX_CURVES" && gridId != "CDX_HY") return Json::Value(Json::nullValue);
            // The rows are built anew on each call, so the links appended below do not pile up.
            // Both grids use the same four rows and differ through their own step counts; the last
            // row gets no link.
            std::vector<Row> rows = flatRows({{"CDX HY CURVE", 335.6}, {"WORLD CDS AMERICAS", 52.3}, {"SOVEREIGN RISK", 40.1}, {"CDX IG CURVE", 52.3}});
            Json::Value link(Json::arrayValue);
            // This link stays inside the component, while the next two lead to WCDS and SOVR. The
            // ids are plain text here, so renaming a layout or grid there means changing it here
            // too.
            rows[0].firstProps.append(gridLink("CDX", "CDX_MAIN", "CDX_HY"));
            rows[1].firstProps.append(gridLink("WCDS", "WCDS_AMER", "WCDS_AMER_IDX"));
            rows[2].firstProps.append(gridLink("SOVR", "SOVR_MAIN", "SOVR_EUROPE"));
            return quoteGrid(gridId, rows, options, step, false, "Spread");
        };
        services.registerComponent("CDX", std::move(cdx));
    }
    // SOVR: a history option of dated items.
    {
        Json::Value layouts(Json::objectValue);
        layouts["initialLayoutId"] = "SOVR_MAIN";
        layouts["layouts"].append(layoutNode("SOVR_MAIN", "Sovereign Risk"));
        layouts["layouts"].append(layoutNode("SOVR_SUB", "Sub-Sovereign Risk"));  // a second view to choose
        // The chosen item does not alter the numbers: quoteGrid() reads the period and movers_mode
        // options and no others. The option set for SOVR_MAIN below repeats the value of H0, the
        // default.
        layouts["optionDefList"]["optionDefs"].append(optionDef("history", "History",
            {listItem("H0", "5 Mar 2014 14:30", "dateValue", "2014-03-05+14:30", true),
             listItem("H1", "4 Mar 2014 02:30", "dateValue", "2014-03-04+02:30", false),
             listItem("H2", "3 Mar 2014 00:30", "dateValue", "2014-03-03+00:30", false)}));
        Json::Value options(Json::arrayValue);
        options.append(option("history", "dateValue", "2014-03-05+14:30"));
        services.registerComponent("SOVR", quoteComponent("Credit", "SOVR", "SOVR", "Sovereign Risk", layouts,
            {{"SOVR_MAIN", layoutDetails("SOVR_MAIN", {{"SOVR_EUROPE", "Europe"}, {"SOVR_EM", "Emerging"}}, options)}},
            {{"SOVR_EUROPE", flatRows({{"GERMANY", 12.9}, {"FRANCE", 33.1}, {"ITALY", 95.0}, {"SPAIN", 61.2}})},
             {"SOVR_EM", flatRows({{"BRAZIL", 140.8}, {"TURKEY", 280.4}, {"SOUTH AFRICA", 190.2}})}}, true, "Risk"));
    }
    // Bonds: WB with groups, a fixed average row, bars, news heat, post texts and links; SOVM.
    {
        MonitorServices::Component wb;
        wb.group = "Bonds";
        wb.entry["componentId"] = "WB";
        wb.entry["name"] = "WB";
        wb.entry["longName"] = "World Bonds";
        wb.layouts["initialLayoutId"] = "WB_MAIN";
        wb.layouts["layouts"].append(layoutNode("WB_MAIN", "World Bonds"));
        wb.layoutDetails["WB_MAIN"] = layoutDetails("WB_MAIN", {{"WB_10Y", "10 Year"}, {"WB_2Y", "2 Year"}}, Json::Value());
        wb.grid = [](const std::string& gridId, const Json::Value&, int step, const std::string&) {
            // Both grids share the bond table below and differ in title and step count. The
            // options are ignored, so a period or movers choice has no effect here.
            if (gridId != "WB_10Y" && gridId != "WB_2Y") return Json::Value(Json::nullValue);
            struct Bond { const char* name; int group; double yield; };
            // A group of -1 marks a heading and -2 the average row. Other numbers are the position
            // of the bond's heading, 0 for Americas and 1 for Europe, and have to be changed along
            // with the headings' order.
            const std::vector<Bond> bonds{{"Americas", -1, 0}, {"US 10Y", 0, 4.21}, {"CANADA 10Y", 0, 3.55}, {"BRAZIL 10Y", 0, 10.9},
                                          {"Europe", -1, 0}, {"GERMANY 10Y", 1, 2.41}, {"FRANCE 10Y", 1, 2.95}, {"ITALY 10Y", 1, 3.88},
                                          {"Average", -2, 0}};
            std::vector<Json::Value> rows;
            int group = -1;
            double sum = 0;
            int count = 0;
            for (std::size_t r = 0; r < bonds.size(); ++r) {
                const Bond& bond = bonds[r];
                Json::Value row(Json::objectValue);
                if (bond.group == -1) {
                    ++group;
                    // A heading has a path of one element, [0] or [1]. Its members add their own
                    // index in the table: US 10Y is [0, 1] and GERMANY 10Y is [1, 5].
                    row["path"] = path({group});
                    row["cells"].append(cell(bond.name));
                    for (int c = 0; c < 5; ++c) row["cells"].append(cell(""));
                    rows.push_back(row);
                    continue;
                }
                double yield = bond.yield;
                Json::Value first(Json::arrayValue);
                if (bond.group == -2) {
                    // The average covers the yields summed so far, so its row has to come after
                    // the bonds. At base values it is 27.90 / 6 = 4.65; with no bonds before it,
                    // it is 0.
                    yield = count ? sum / count : 0;
                    row["path"] = path({-1});
                    first.append(prop("fixed", "", 1));
                } else {
                    // One step moves a yield by at most 0.02, a fixed size and not a share of the
                    // base as in quoteGrid(). The walked yield is what gets summed, so the average
                    // moves with the rows.
                    yield = walked(bond.yield, r, step, 0.02);
                    sum += yield;
                    ++count;
                    row["path"] = path({bond.group, static_cast<int>(r)});
                    if (std::string(bond.name) == "US 10Y") first.append(gridLink("SOVM", "SOVM_MAIN", "SOVM_G7"));
                    if (std::string(bond.name) == "GERMANY 10Y") first.append(gridLink("WB", "WB_MAIN", "WB_2Y"));
                }
                // The average has no base to compare with and is measured against itself, so its
                // change is 0, shown as "+0.0" in green.
                const double change = yield - (bond.group == -2 ? yield : bond.yield);
                row["cells"].append(cell(bond.name, std::nullopt, first));
                Json::Value post(Json::arrayValue);
                // The attached text is the yield plus 0.01, so 4.21 comes with "4.22".
                post.append(prop("post_text", formatted(yield + 0.01, 2)));
                post.append(prop("post_fg_color", "cyan"));
                row["cells"].append(cell(formatted(yield, 2), yield, post));
                Json::Value color(Json::arrayValue);
                color.append(prop("fg_color", change >= 0 ? "green" : "red"));
                // Scaled by 100 to basis points: a yield up from 4.21 to 4.23 shows "+2.0".
                row["cells"].append(cell(formatted(change * 100, 1, true), change * 100, color));
                Json::Value hilo(Json::arrayValue);
                // The range cell has an empty text and carries its content in properties: the
                // bounds 0.5 and 12, and two points 0.2 either side of the yield, 4.01 and 4.41
                // for 4.21.
                hilo.append(prop("minimum", "", 0.5));
                hilo.append(prop("maximum", "", 12));
                Json::Value points = prop("points");
                Json::Value p1(Json::objectValue), p2(Json::objectValue);
                p1["n"] = yield - 0.2;
                p2["n"] = yield + 0.2;
                points["a"].append(p1);
                points["a"].append(p2);
                hilo.append(points);
                row["cells"].append(cell("", std::nullopt, hilo));
                Json::Value bar(Json::arrayValue);
                // The lower bound is just above 0, as prop() would leave a plain 0 out.
                bar.append(prop("min", "", 0.001));
                bar.append(prop("max", "", 12));
                bar.append(prop("value", "", yield));
                bar.append(prop("color", "amber"));
                row["cells"].append(cell(formatted(yield, 1), yield, bar));
                // The number runs through 0 to 5 by table index: FRANCE 10Y at index 6 gets 0, the
                // average at index 8 gets 2.
                row["cells"].append(cell("NEWS_HEAT_" + std::to_string(static_cast<int>(r % 6))));
                rows.push_back(row);
            }
            // The six columns must match the six cells appended to each row above, headings
            // included, as viewData() pairs them by position.
            return gridDetails(gridId, viewData({{gridId == "WB_10Y" ? "10 Year Yields" : "2 Year Yields", 6}},
                                                {{"Bond", "HEADER"}, {"Yield", "DEFAULT"}, {"Chg bp", "CHANGE"}, {"Range", "HILO_LINE"},
                                                 {"Level", "TEXT_BAR"}, {"News", "IMAGE"}},
                                                rows, true));
        };
        services.registerComponent("WB", std::move(wb));

        Json::Value layouts(Json::objectValue);
        layouts["initialLayoutId"] = "SOVM_MAIN";
        layouts["layouts"].append(layoutNode("SOVM_MAIN", "Sovereign Monitor"));
        services.registerComponent("SOVM", quoteComponent("Bonds", "SOVM", "SOVM", "Sovereign Monitor", layouts,
            {{"SOVM_MAIN", layoutDetails("SOVM_MAIN", {{"SOVM_G7", "G7"}}, Json::Value())}},
            {{"SOVM_G7", flatRows({{"US", 4.21}, {"JAPAN", 0.74}, {"GERMANY", 2.41}, {"UK", 4.12}, {"FRANCE", 2.95}, {"ITALY", 3.88}, {"CANADA", 3.55}})}}, true, "Yield"));
    }
    // A group without components, and a top-level component without a group (skipped by readers).
    {
        // The empty id makes registerComponent() derive a key from the group name, so the group
        // enters the order without a component to request.
        MonitorServices::Component empty;
        empty.group = "Empty Group";
        services.registerComponent("", std::move(empty));
        MonitorServices::Component orphan;
        orphan.entry["componentId"] = "ORPHAN";
        orphan.entry["name"] = "ORPHAN";
        orphan.entry["longName"] = "Orphan";
        services.registerComponent("ORPHAN", std::move(orphan));
    }
}

// A failure travels as an ordinary text reply with an "error" object in place of the response key.
Reply errorReply(int code, const std::string& message) {
    Json::Value out(Json::objectValue);
    out["error"]["code"] = code;
    out["error"]["message"] = message;
    return Reply::ofText(GatewayJson::write(out));
}

}  // namespace

std::shared_ptr<MonitorServices> MonitorServices::install(TestGateway& gateway) {
    auto services = std::make_shared<MonitorServices>(Passkey());
    // Components and gateway pointer are set before the handler, so the first request finds both.
    // The pointer is not owned: the gateway has to stay alive for as long as delayed replies may
    // be sent.
    installDemoComponents(*services);
    services->gateway_ = &gateway;
    // Answers waiting for their time are work under way, as the gateway's own delayed replies are.
    gateway.addWorkInFlight(services, [weak = std::weak_ptr<MonitorServices>(services)]() -> std::size_t {
        // The weak pointer keeps this callback from holding the service alive; once the service is
        // gone nothing is counted.
        const auto self = weak.lock();
        if (!self) return 0;
        std::lock_guard guard(self->delayMutex_);
        return self->delayed_.size() + self->sending_;
    });
    gateway.setServiceHandler(kApplicationId, services,
                              [](MonitorServices& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
                                  double delay = 0;
                                  auto reply = self.answer(request.bodyText(), delay);
                                  // Without a delay the reply goes back at once. Otherwise it is
                                  // queued and nothing is returned now. A silent script yields no
                                  // reply, so nothing is queued for it even when a delay is set.
                                  if (!reply || delay <= 0) return reply;
                                  self.sendLater(request, session.index, std::move(*reply), delay);
                                  return std::nullopt;
                              });
    return services;
}

MonitorServices::MonitorServices(const Passkey&) {}

MonitorServices::~MonitorServices() {
    {
        // The flag is set under the lock so that the worker cannot read it as false and then miss
        // the wake-up before it starts waiting. Replies still waiting are dropped; a batch already
        // being sent is finished before join() returns.
        std::lock_guard guard(delayMutex_);
        stopping_ = true;
    }
    delayWake_.notify_all();
    // The worker exists once a delayed reply has been queued, so there may be nothing to join.
    if (delayThread_.joinable()) delayThread_.join();
}

// The kind is the request name without its "Request" ending, such as "gridDetails". The delay
// holds for later requests of that kind until set again; 0 or less means an immediate reply.
void MonitorServices::setDelay(const std::string& kind, double seconds) {
    std::lock_guard guard(monitorMutex_);
    delays_[kind] = seconds;
}

void MonitorServices::sendLater(const GatewayFrame& request, int session, Reply reply, double delay) {
    GatewayFrame frame;
    frame.type = reply.type;
    frame.requestType = reply.requestType;
    // Message id and application are copied from the request so that the late answer can be
    // matched to it. The argument is the reply's own if it has one, else the request's.
    frame.messageId = request.messageId;
    frame.applicationId = request.applicationId;
    frame.applicationVersion = request.applicationVersion;
    frame.applicationArgument = reply.applicationArgument.value_or(request.applicationArgument);
    frame.payload = std::move(reply.payload);
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
    {
        std::lock_guard guard(delayMutex_);
        delayed_.push_back({due, std::move(frame), session});
        // The thread starts with the first delayed reply, when the queue already has its entry. It
        // then blocks on delayMutex_ until this scope ends.
        if (!delayThread_.joinable()) delayThread_ = std::thread([this] { runDelayed(); });
    }
    // The worker may be waiting for a later time: with one reply due in 5 seconds, a new one due
    // in 1 second has to shorten the wait.
    delayWake_.notify_all();
}

// The lock is held except while waiting and while sending. After each wait the loop goes back to
// the top and looks at stopping_ and the queue afresh, which also covers spurious wake-ups and
// newly queued replies.
void MonitorServices::runDelayed() {
    std::unique_lock lock(delayMutex_);
    while (!stopping_) {
        if (delayed_.empty()) {
            delayWake_.wait(lock);
            continue;
        }
        // The queue is in arrival order, and delays differ by kind, so a later arrival can be due
        // first and the earliest has to be searched for.
        const auto earliest = std::min_element(delayed_.begin(), delayed_.end(),
                                               [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
        if (Clock::now() < earliest->due) {
            delayWake_.wait_until(lock, earliest->due);
            continue;
        }
        std::vector<Delayed> due;
        // One reading of the clock decides the whole pass; a reply falling due during it is left
        // for the next round.
        const auto now = Clock::now();
        for (auto it = delayed_.begin(); it != delayed_.end();) {
            if (it->due <= now) {
                due.push_back(std::move(*it));
                it = delayed_.erase(it);
            } else {
                ++it;
            }
        }
        // Erasing kept the arrival order, and the stable sort preserves it for equal due times.
        std::stable_sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
        // The batch has left delayed_, so it is counted here before the lock is released. With
        // three waiting and two due, the work in flight stays 1 + 2 = 3; without this the gateway
        // could see less work than is still to be sent.
        sending_ = due.size();
        // Sending happens without the lock, so sendLater() and the count of work in flight are not
        // held up by it.
        lock.unlock();
        for (const Delayed& answer : due) gateway_->sendFrame(answer.frame, true, 0, answer.session);
        lock.lock();
        sending_ = 0;  // the gateway has them
    }
}

void MonitorServices::registerComponent(const std::string& componentId, Component component) {
    std::lock_guard guard(monitorMutex_);
    // Groups are ordered by first use. An empty group name is recorded as well and skipped in
    // componentsList().
    if (std::find(groupOrder_.begin(), groupOrder_.end(), component.group) == groupOrder_.end()) groupOrder_.push_back(component.group);
    // A group without components is kept under a key of its own.
    const std::string key = componentId.empty() ? "\x01group:" + component.group : componentId;
    // Registering an id again replaces the component but keeps its place in the list. Its former
    // group stays listed, even if nothing is left in it.
    if (!components_.count(key)) componentOrder_.push_back(key);
    components_[key] = std::move(component);
}

// A script is not used up by a request: it applies to the kind until another is set, and Normal
// ends it.
void MonitorServices::setScript(const std::string& kind, Script script) {
    std::lock_guard guard(monitorMutex_);
    scripts_[kind] = script;
}

std::vector<std::string> MonitorServices::requests() const {
    std::lock_guard guard(monitorMutex_);
    return requests_;
}

std::vector<std::string> MonitorServices::requestsOfKind(const std::string& kind) const {
    std::vector<std::string> out;
    // requests() takes monitorMutex_ itself and returns a copy, so the search runs without the
    // lock. It looks for the quoted name in the raw text, so malformed bodies that contain it are
    // returned too.
    for (const std::string& body : requests()) {
        if (body.find("\"" + kind + "Request\"") != std::string::npos) out.push_back(body);
    }
    return out;
}

// Takes no lock, as answer() calls it with monitorMutex_ held. Groups come first, each with its
// members in registration order, and components without a group follow at the top level.
Json::Value MonitorServices::componentsList() const {
    Json::Value list(Json::arrayValue);
    for (const std::string& group : groupOrder_) {
        if (group.empty()) continue;
        Json::Value entry(Json::objectValue);
        entry["componentId"] = "";
        entry["name"] = group;
        entry["components"] = Json::Value(Json::arrayValue);
        for (const std::string& key : componentOrder_) {
            const Component& component = components_.at(key);
            if (component.group == group && component.entry.isObject()) entry["components"].append(component.entry);
        }
        // Added even when no component matched, which is how a group without components shows up
        // with an empty array.
        list.append(entry);
    }
    for (const std::string& key : componentOrder_) {
        const Component& component = components_.at(key);
        if (component.group.empty() && component.entry.isObject()) list.append(component.entry);
    }
    return list;
}

Json::Value MonitorServices::gridDetailsFor(const Component& component, const std::string& gridId, const Json::Value& options,
                                            const std::string& security) {
    // The caller holds monitorMutex_, which also guards the step counts. A component without a
    // grid function gives null, the same answer as for an unknown grid, and counts no step.
    if (!component.grid) return Json::Value(Json::nullValue);
    // The first answer is one step into the walk already, so changes show from the start.
    const int step = ++steps_[gridId];
    return component.grid(gridId, options, step, security);
}

std::optional<Reply> MonitorServices::answer(const std::string& body, double& delay) {
    // Held to the end, as the helpers called below rely on it; grid functions therefore must not
    // call back into methods that take it. The body is recorded before parsing, so malformed
    // requests show in requests() too.
    std::lock_guard guard(monitorMutex_);
    requests_.push_back(body);
    const auto parsed = GatewayJson::parse(body);
    if (!parsed || !parsed->isObject() || parsed->size() != 1) return errorReply(1, "Malformed request");
    const std::string name = parsed->getMemberNames().front();
    const Json::Value& request = (*parsed)[name];
    static constexpr const char* kSuffix = "Request";
    // The length test comes first so that size() - 7 cannot wrap around, and it also refuses a
    // bare "Request". "gridDetailsRequest" gives the kind "gridDetails" and the reply key
    // "gridDetailsResponse".
    if (!request.isObject() || name.size() <= 7 || name.compare(name.size() - 7, 7, kSuffix) != 0) return errorReply(1, "Malformed request");
    const std::string kind = name.substr(0, name.size() - 7);
    const std::string replyKey = kind + "Response";
    // Set before the script is looked at, so scripted errors and the error replies further down
    // are delayed as well. Without an entry the caller's value is left as it was.
    if (auto it = delays_.find(kind); it != delays_.end()) delay = it->second;
    // The count is checked first because indexing alone would add an entry for an unscripted kind.
    switch (scripts_.count(kind) ? scripts_[kind] : Script::Normal) {
        case Script::Silent: return std::nullopt;
        case Script::Error: return errorReply(5, "Monitor service unavailable");
        case Script::NoReplyKey: return Reply::ofText(R"({"unexpected":{}})");
        case Script::Normal: break;
    }

    Json::Value out(Json::objectValue);
    // The list names no component, so it is answered before the lookup below.
    if (kind == "components") {
        out[replyKey]["components"] = componentsList();
        return Reply::ofText(GatewayJson::write(out));
    }
    const std::string componentId = request["componentId"].asString();
    auto found = components_.find(componentId);
    // An empty id is refused outright. Components without a layouts object get the same error,
    // since the requests below have nothing to work from.
    if (componentId.empty() || found == components_.end() || !found->second.layouts.isObject()) {
        return errorReply(2, "Unknown component " + componentId);
    }
    const Component& component = found->second;
    const std::string security = request["security"].isString() ? request["security"].asString() : std::string();
    auto detailsWithGrids = [&](const std::string& layoutId) -> std::optional<Json::Value> {
        auto layout = component.layoutDetails.find(layoutId);
        if (layout == component.layoutDetails.end()) return std::nullopt;
        // A copy, so that the grid added below goes into this reply and does not collect in the
        // stored component.
        Json::Value details = layout->second;
        const Json::Value& ids = details["initialGridIds"];
        if (ids.isArray() && !ids.empty()) {
            // Just the first grid is filled in, with the layout's own options: WB_MAIN names two
            // grids and comes with the data of WB_10Y, leaving WB_2Y to a gridDetails request.
            Json::Value grid = gridDetailsFor(component, ids[0].asString(), details["optionList"]["options"], security);
            if (!grid.isNull()) details["initialGrids"].append(grid);
        }
        return details;
    };
    if (kind == "layouts") {
        Json::Value reply = component.layouts;
        auto initial = detailsWithGrids(reply["initialLayoutId"].asString());
        // An initial layout without details is left out and the list of layouts is still sent,
        // whereas a layoutDetails request for it ends in error 3.
        if (initial) reply["initialLayout"] = *initial;
        out[replyKey] = reply;
    } else if (kind == "layoutDetails") {
        auto details = detailsWithGrids(request["layoutId"].asString());
        if (!details) return errorReply(3, "Unknown layout " + request["layoutId"].asString());
        out[replyKey]["layoutDetails"] = *details;
    } else if (kind == "gridDetails") {
        // The first entry of gridInfo is the one answered; a missing array gives an empty id and
        // so error 4 from the demo grids.
        const std::string gridId = request["gridInfo"][0]["gridId"].asString();
        // The options come from the request here, not from the layout, so a chosen period or
        // movers mode takes effect.
        Json::Value grid = gridDetailsFor(component, gridId, request["optionList"]["options"], security);
        if (grid.isNull()) return errorReply(4, "Unknown grid " + gridId);
        out[replyKey]["gridDetails"].append(grid);
    } else {
        // Reached after the component has been found, so an unknown kind naming an unknown
        // component gets error 2 instead.
        return errorReply(1, "Unknown request " + name);
    }
    return Reply::ofText(GatewayJson::write(out));
}

}  // namespace testgateway
