#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyRequest.h"

#include <json/value.h>

#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/API/F2QJJsonReads.h"
#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyQuery.h"
#include "src/industryresearch/Model/F2QJDashboardSection.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Model/F2QJSector.h"
#include "src/industryresearch/Model/F2QJSqrl.h"

namespace R = F2QJJsonReads;

std::shared_ptr<F2QJDashboardHierarchyRequest> F2QJDashboardHierarchyRequest::initWithQuery(std::shared_ptr<F2QJDashboardHierarchyQuery> query,
                                                         std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                         std::shared_ptr<Tarvo::Sender> sender) {
    return std::make_shared<F2QJDashboardHierarchyRequest>(std::move(query), std::move(delegate), std::move(sender));
}

std::shared_ptr<F2QJSqrl> F2QJDashboardHierarchyRequest::sqrlFromJson(const Json::Value& object) {
    auto sqrl = F2QJSqrl::initWithSqrl(R::text(object, "sqrl"), R::text(object, "title"));
    sqrl->setMaxHeadlines(R::integer(object, "maxHeadlines"));
    sqrl->setType(R::text(object, "type"));
    sqrl->setDisplayType(R::text(object, "displayType"));
    return sqrl;
}

std::shared_ptr<F2QJSector> F2QJDashboardHierarchyRequest::processSector(const Json::Value& object, int depth) {
    std::string name = R::text(object, "name");
    if (name.empty()) name = "Unknown";
    auto sector = F2QJSector::initWithSectorName(name);
    for (const Json::Value& entry : R::array(object, "industries")) {
        std::string industryName = R::text(entry, "name");
        if (industryName.empty()) industryName = "Unknown";
        auto industry = F2QJIndustry::initWithIndustryCode(R::text(entry, "kqCode"), industryName);
        const Json::Value& regions = R::array(entry, "regions");
        if (regions.empty())
            KXLOG_INFO(KXConsoleCategory::LOG, "QJ: Industry with no valid regions: %s - %s", name, industryName);
        for (const Json::Value& code : regions)
            if (code.isString()) industry->addRegion(F2QJRegion::initWithRegionString(code.asString()));
        if (industry->hasRegions()) sector->addIndustry(std::move(industry));
    }
    for (const Json::Value& entry : R::array(object, "latestAnalysisSqrls")) sector->addSqrl(sqrlFromJson(entry));
    const Json::Value& subSectors = R::array(object, "sectors");
    if (!subSectors.empty() && depth >= kMaxDepth) {
        KXLOG_WARN(KXConsoleCategory::QJ, "QJ: sectors nested deeper than %d levels dropped under %s", kMaxDepth, name);
        return sector;
    }
    for (const Json::Value& entry : subSectors) {
        auto sub = processSector(entry, depth + 1);
        if (!sub->industries().empty() || !sub->subSectors().empty()) sector->addSubSector(std::move(sub));
    }
    return sector;
}

void F2QJDashboardHierarchyRequest::responseData(const Json::Value& root, bool isOfflineData) {
    if (const auto error = responseErrorFromJson(root)) {
        failedWithError(*error);
        return;
    }
    const Json::Value& response = R::member(root, "dashboardHierarchyResponse");
    if (const std::int32_t code = R::integer(response, "returnCode"); code != 0) {
        failedWithError(errorWithMessage(code, "dashboardHierarchyResponse Error"));
        return;
    }
    F2QJDataServiceDelegate::List<F2QJSqrl> latest;
    for (const Json::Value& entry : R::array(response, "latestAnalysisSqrls")) latest.push_back(sqrlFromJson(entry));
    F2QJDataServiceDelegate::List<F2QJDashboardSection> sections;
    for (const Json::Value& object : R::array(response, "sections")) {
        auto section = F2QJDashboardSection::initWithName(R::text(object, "title"));
        section->setSectionType(R::text(object, "type"));
        for (const Json::Value& entry : R::array(object, "latestAnalysisSqrls")) section->addSqrl(sqrlFromJson(entry));
        for (const Json::Value& entry : R::array(object, "sectors")) section->addSector(processSector(entry));
        sections.push_back(std::move(section));
    }
    const auto query = this->query();
    call([sections, latest, query](F2QJDataServiceDelegate& delegate) {
        delegate.didGetDashboardHierarchy(sections, latest, query);
    });
    if (!isOfflineData) storeOfflineResponse(root);
}
