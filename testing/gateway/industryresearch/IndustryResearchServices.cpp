#include "testing/gateway/industryresearch/IndustryResearchServices.h"

#include <json/json.h>

#include <utility>

#include "testing/gateway/GatewayJson.h"

namespace testgateway {

namespace {

constexpr std::int32_t kIndustryResearchNotice = 158;

Reply industryResearchReply(const std::string& text, std::int32_t requestType = 151) {
    Reply reply;
    reply.payload.assign(text.begin(), text.end());
    reply.requestType = requestType;
    return reply;
}

Json::Value industryResearchJson(const char* text) {
    auto parsed = GatewayJson::parse(text);
    return parsed ? *parsed : Json::Value();
}

const char* const kIndustries = R"({"industryListResponse":{"industries":[
  {"name":"Autos","kqCode":"KQAUTO","regions":["GLOB","EU","NOAM"]},
  {"name":"Banks","kqCode":"KQBANK","regions":["GLOB","AP"]},
  {"name":"Chemicals","kqCode":"KQCHEM","regions":["EU","XX"]}]}})";

const char* const kHierarchy = R"({"dashboardHierarchyResponse":{"returnCode":0,
  "latestAnalysisSqrls":[{"sqrl":"QJ LATEST","title":"Latest Analysis","maxHeadlines":10,"type":"RES","displayType":"LIST"}],
  "sections":[
    {"title":"Industries","type":"INDUSTRY",
     "latestAnalysisSqrls":[{"sqrl":"QJ IND LATEST","title":"Industry Analysis","maxHeadlines":5,"type":"RES"}],
     "sectors":[
       {"name":"Consumer Discretionary",
        "industries":[{"name":"Autos","kqCode":"KQAUTO","regions":["GLOB","EU","NOAM"]},
                      {"name":"Retail","kqCode":"KQRETL","regions":["GLOB","NOAM"]}],
        "latestAnalysisSqrls":[{"sqrl":"QJ CONS","title":"Consumer","maxHeadlines":5}],
        "sectors":[{"name":"Leisure","industries":[{"name":"Hotels","kqCode":"KQHOTL","regions":["GLOB"]}],
                    "sectors":[{"name":"Cruise Lines","industries":[{"name":"Cruises","kqCode":"KQCRUI","regions":["NOAM"]}]}]}]},
       {"name":"Financials",
        "industries":[{"name":"Banks","kqCode":"KQBANK","regions":["GLOB","AP"]},
                      {"name":"","kqCode":"KQINSU","regions":["EU"]},
                      {"name":"Brokers","kqCode":"KQBROK","regions":[]}]},
       {"name":"Utilities","industries":[]}]},
    {"title":"","type":"THEME",
     "sectors":[{"name":"Energy Transition","industries":[{"name":"Chemicals","kqCode":"KQCHEM","regions":["EU"]}]}]}]}})";

const char* const kView = R"({"periodicity":[
  {"periodType":"A","title":"Annual","views":[
    {"id":"V1","title":"P1","viewType":"STD","maxPeriodCount":10,"periodCount":5,
     "growth":[{"id":"YOY","title":"Year on Year"},{"id":"ABS","title":"Absolute"}],"defaultCurrency":"USD","userCurrency":true},
    {"id":"V2","title":"P2","viewType":"STD","maxPeriodCount":10,"periodCount":5,
     "growth":[{"id":"YOY","title":"Year on Year"}],"defaultCurrency":"USD","userCurrency":true}]},
  {"periodType":"Q","title":"Quarterly","views":[
    {"id":"V3","title":"P1","viewType":"STD","maxPeriodCount":12,"periodCount":8,
     "growth":[{"id":"QOQ","title":"Quarter on Quarter"}],"defaultCurrency":"USD","userCurrency":true}]}]})";

const char* const kRealTimeView = R"({"periodicity":[
  {"periodType":"D","title":"Daily","views":[
    {"id":"RV1","title":"P1","viewType":"RV","maxPeriodCount":1,"periodCount":1,"growth":[],
     "defaultCurrency":"USD","userCurrency":false}]}]})";

const char* const kGridRows = R"({"rows":[
  {"cells":[{"text":"Company","properties":[{"key":"type","valueText":"heading"}]},
            {"text":"Price","properties":[{"key":"type","valueText":"heading"}]},
            {"text":"Change","properties":[{"key":"type","valueText":"heading"}]},
            {"text":"P/E","properties":[{"key":"type","valueText":"heading"}]}]},
  {"cells":[{"text":"ABC Motors","properties":[{"key":"type","valueText":"security"}]},
            {"text":"41.20","number":41.2},
            {"text":"+1.5%","number":1.5,"properties":[{"key":"type","valueText":"chg_up"}]},
            {"text":"12.1","number":12.1,"properties":[{"key":"type","valueText":"summary_val"}]}]},
  {"cells":[{"text":"XYZ Auto","properties":[{"key":"type","valueText":"security"},{"key":"indent","valueNumber":1}]},
            {"text":"18.05","number":18.05},
            {"text":"-0.7%","number":-0.7,"properties":[{"key":"type","valueText":"chg_down"}]},
            {"text":"9.8","number":9.8}]},
  {"cells":[{"text":"Median","properties":[{"key":"type","valueText":"summary"}]},
            {"text":"29.63","number":29.63,"properties":[{"key":"type","valueText":"summary_val"}]},
            {"text":"+0.4%","number":0.4,"properties":[{"key":"type","valueText":"chg_up"}]},
            {"text":"10.9","number":10.9,"properties":[{"key":"type","valueText":"other"}]}]}]})";

const char* const kBits = R"([
  {"suid":"QJAUTO0001","pic":3101,"picLink":"QJ AUTOG RTN","dataFunc":"GRID",
   "links":[{"title":"Returns","link":"QJ AUTOG RTN"},{"title":"Valuation","link":"QJ AUTO EU VAL |V1|A5|P1|USD|X1|"}]},
  {"suid":"QJAUTO0002","pic":0,"links":[]}])";

// The chapter of the news corpus's industry-research story: three exhibits with pictures, the last
// of which the image service cannot find.
const char* const kCopperBits = R"([
  {"suid":"NEWSDEMO0104","pic":3301,"picLink":"QJ AUTOG RTN","dataFunc":"GRID","links":[]},
  {"suid":"QJMETL0002","pic":3302,"picLink":"QJ AUTOG RTN","links":[]},
  {"suid":"QJMETL0003","pic":3303,"links":[]}])";

Json::Value industryLayout(const std::string& industry) {
    Json::Value elements(Json::arrayValue);
    Json::Value overview = industryResearchJson(R"({"id":"OVW","title":"Overview","type":"MainPageType","layout":"FULL","tail":"OVW",
      "data":{"overview":{"title":"Overview","overviewSqrl":"QJ OVERVIEW",
        "sections":[{"chapter":{"id":"CH1","title":"Industry Primer"}},
                    {"sqrl":{"sqrl":"QJ OVW NEWS","title":"Top News","maxHeadlines":3}},
                    {"grid":{"title":"Valuation","viewColumnOverride":[{"title":"P/E","type":"NUM","value":"PE"},{"title":"EV"}]}}]}}})");
    overview["data"]["overview"]["sections"][2]["grid"]["view"] = industryResearchJson(kView);
    // The overview group lists rows too: the reader puts the group's own overview first (its data
    // copy), then the group's top news.
    Json::Value overviewGroup = overview;
    overviewGroup["elements"] = industryResearchJson(R"([{"id":"OVWNEWS","title":"Top News","type":"NEWSSEARCHBOX","layout":"LIST",
      "tail":"OVWNEWS","data":{"sqrl":{"sqrl":"QJ OVW NEWS","title":"Top News","maxHeadlines":20}}}])");
    elements.append(overviewGroup);

    Json::Value grids = industryResearchJson(R"({"id":"DATA","title":"Data","type":"GROUP","layout":"TABS","tail":"DATA","elements":[
      {"id":"RTN","title":"Returns","type":"GRID","layout":"GRID","tail":"RTN"},
      {"id":"LIVE","title":"Live Prices","type":"GRID","layout":"GRID","tail":"LIVE"}]})");
    grids["elements"][0]["data"]["view"] = industryResearchJson(kView);
    grids["elements"][1]["data"]["view"] = industryResearchJson(kRealTimeView);
    elements.append(grids);

    elements.append(industryResearchJson(R"({"id":"RSCH","title":"Research","type":"RESEARCH","layout":"LIST","tail":"RSCH",
      "data":{"sqrl":{"sqrl":"RSE ABC US Equity","title":"Broker Research","maxHeadlines":20,"type":"RES"}}})"));
    elements.append(industryResearchJson(R"({"id":"NEWS","title":"News","type":"NEWSSEARCHBOX","layout":"LIST","tail":"NEWS",
      "data":{"sqrl":{"sqrl":"NI AUTOS","title":"Industry News","maxHeadlines":500}}})"));
    elements.append(industryResearchJson(R"({"id":"RNEWS","title":"Research News","type":"NEWSSEARCHBOX","layout":"LIST","tail":"RNEWS",
      "data":{"sqrl":{"sqrl":"NI AUTOSRES","title":"Research Headlines","maxHeadlines":10,"type":"RES"}}})"));
    elements.append(industryResearchJson(R"({"id":"CHAP","title":"Chapters","type":"CHAPTERS","layout":"LIST","tail":"CHAP",
      "data":{"chapter":{"id":"CH1"}}})"));
    elements.append(industryResearchJson(R"({"id":"EVT","title":"Events","type":"EVTS","layout":"LIST","tail":"EVT"})"));
    // The module group list shows sub-elements as rows: one group holds a module of every kind the
    // module screen embeds (overview, chapters, news and research lists).
    Json::Value modules = industryResearchJson(R"({"id":"MODS","title":"Modules","type":"GROUP","layout":"LIST","tail":"MODS","elements":[
      {"id":"PRIMER","title":"Industry Primer","type":"RESEARCH","layout":"LIST","tail":"PRIMER","data":{"chapter":{"id":"CH1"}}},
      {"id":"INEWS","title":"Industry News","type":"NEWSSEARCHBOX","layout":"LIST","tail":"INEWS",
       "data":{"sqrl":{"sqrl":"NI AUTOS","title":"Industry News","maxHeadlines":20}}},
      {"id":"IRES","title":"Broker Research","type":"NEWSSEARCHBOX","layout":"LIST","tail":"IRES",
       "data":{"sqrl":{"sqrl":"RSE AUTOS","title":"Broker Research","maxHeadlines":20,"type":"RES"}}}]})");
    Json::Value summary = overview;
    summary["id"] = "SUMMARY";
    summary["tail"] = "SUMMARY";
    summary["title"] = "Industry Overview";
    modules["elements"].insert(0, summary);
    elements.append(modules);

    Json::Value out(Json::objectValue);
    out["layoutResponse"]["returnCode"] = 0;
    out["layoutResponse"]["elements"] = industry == "KQAUTO" ? elements : Json::Value(Json::arrayValue);
    return out;
}

Json::Value chapter(const std::string& id) {
    Json::Value value(Json::objectValue);
    value["id"] = id;
    value["title"] = id == "CH3" ? "Copper Outlook" : id == "CH2" ? "Outlook" : "Industry Primer";
    value["bits"] = industryResearchJson(id == "CH3" ? kCopperBits : kBits);
    return value;
}

// The chapter a story is an exhibit of; none for any other story.
std::optional<std::string> chapterOfStory(const std::string& suid) {
    for (const auto& [id, bits] : {std::pair{"CH1", kBits}, std::pair{"CH3", kCopperBits}})
        for (const Json::Value& bit : industryResearchJson(bits))
            if (bit["suid"].asString() == suid) return std::string(id);
    return std::nullopt;
}

}  // namespace

IndustryResearchServices::IndustryResearchServices(const Passkey&) {}

std::shared_ptr<IndustryResearchServices> IndustryResearchServices::install(TestGateway& gateway) {
    auto services = std::make_shared<IndustryResearchServices>(Passkey{});
    gateway.setServiceHandler(kApplicationId, services,
                              [](IndustryResearchServices& self, const GatewayFrame& request, const SessionInfo& session) {
                                  return self.answer(request.bodyText(), session.user);
                              });
    return services;
}

std::vector<std::string> IndustryResearchServices::requests() const {
    std::lock_guard lock(industryResearchMutex_);
    return requests_;
}

void IndustryResearchServices::clearRequests() {
    std::lock_guard lock(industryResearchMutex_);
    requests_.clear();
}

void IndustryResearchServices::setFault(const std::string& fault) {
    std::lock_guard lock(industryResearchMutex_);
    fault_ = fault;
}

std::optional<Reply> IndustryResearchServices::answer(const std::string& body, const std::string& user) {
    std::string fault;
    {
        std::lock_guard lock(industryResearchMutex_);
        requests_.push_back(body);
        fault = fault_;
    }
    if (fault == "silent") return std::nullopt;
    if (fault == "notjson") return industryResearchReply("<html>busy</html>");
    if (fault == "refuse") return industryResearchReply("Request refused", kIndustryResearchNotice);
    if (fault == "error") return industryResearchReply(R"({"error":"Service unavailable","errorResponse":{"errorCode":9}})");
    if (fault == "errorResponse")
        return industryResearchReply(R"({"errorResponse":{"errorCode":42,"displayableErrorMessage":"Industry not entitled"}})");

    const auto parsed = GatewayJson::parse(body);
    if (!parsed || !parsed->isObject() || parsed->size() != 1)
        return industryResearchReply(R"({"error":"Bad request"})");
    const std::string name = parsed->getMemberNames().front();
    const Json::Value& request = (*parsed)[name];
    const std::string replyName = name.substr(0, name.size() - std::string("Request").size()) + "Response";
    if (fault == "returnCode") {
        Json::Value out(Json::objectValue);
        out[replyName]["returnCode"] = 7;
        return industryResearchReply(GatewayJson::write(out));
    }

    Json::Value out(Json::objectValue);
    if (name == "industryListRequest") {
        out = industryResearchJson(kIndustries);
    } else if (name == "dashboardHierarchyRequest") {
        out = industryResearchJson(kHierarchy);
    } else if (name == "layoutRequest") {
        out = industryLayout(request["industry"].isString() ? request["industry"].asString() : std::string());
    } else if (name == "viewDataRequest") {
        const Json::Value& parameters = request["viewParameters"];
        if (user == kLockedUser || fault == "locked") {
            out["viewDataResponse"]["returnCode"] = -5;
        } else {
            out["viewDataResponse"]["returnCode"] = 0;
            out["viewDataResponse"]["viewData"] = industryResearchJson(kGridRows);
            out["viewDataResponse"]["viewData"]["id"] = parameters["id"];
        }
    } else if (name == "chaptersRequest") {
        out["chaptersResponse"]["returnCode"] = 0;
        Json::Value chapters(Json::arrayValue);
        if (request["id"].isString()) {
            chapters.append(chapter(request["id"].asString()));
        } else {
            chapters.append(chapter("CH1"));
            chapters.append(chapter("CH2"));
        }
        out["chaptersResponse"]["chapters"] = chapters;
    } else if (name == "suidMetaRequest") {
        out["suidMetaResponse"]["returnCode"] = 0;
        const auto id = request["suid"].isString() ? chapterOfStory(request["suid"].asString()) : std::nullopt;
        if (id && request["getChapter"].isBool() && request["getChapter"].asBool()) out["suidMetaResponse"]["chapter"] = chapter(*id);
    } else if (name == "bulkSuidBitRequest") {
        Json::Value bits(Json::arrayValue);
        Json::Value all = industryResearchJson(kBits);
        for (const Json::Value& bit : industryResearchJson(kCopperBits)) all.append(bit);
        for (const Json::Value& suid : request["suid"]) {
            bool found = false;
            for (const Json::Value& bit : all) {
                if (bit["suid"] == suid) bits.append(bit), found = true;
            }
            // The news corpus's first headlines are exhibits too, so the overview's own query shows pictures.
            if (!found && suid.isString() && suid.asString().rfind("NEWSDEMO000", 0) == 0 && suid.asString().size() == 12 &&
                suid.asString().back() >= '1' && suid.asString().back() <= '3') {
                Json::Value bit = industryResearchJson(R"({"pic":3302,"picLink":"QJ AUTOE RTN","links":[]})");
                bit["suid"] = suid;
                bits.append(bit);
            }
        }
        out["bulkSuidBitResponse"]["bits"] = bits;
    } else {
        return industryResearchReply(R"({"errorResponse":{"errorCode":404,"displayableErrorMessage":"Unknown request"}})");
    }
    return industryResearchReply(GatewayJson::write(out));
}

}  // namespace testgateway
