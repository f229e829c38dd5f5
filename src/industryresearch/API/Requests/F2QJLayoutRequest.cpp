#include "src/industryresearch/API/Requests/F2QJLayoutRequest.h"

#include <json/value.h>

#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/API/F2QJJsonReads.h"
#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyRequest.h"
#include "src/industryresearch/API/Requests/F2QJLayoutQuery.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/Model/F2QJGrowth.h"
#include "src/industryresearch/Model/F2QJLayoutElement.h"
#include "src/industryresearch/Model/F2QJOverview.h"
#include "src/industryresearch/Model/F2QJPeriod.h"
#include "src/industryresearch/Model/F2QJSqrl.h"
#include "src/industryresearch/Model/F2QJView.h"

namespace R = F2QJJsonReads;

std::shared_ptr<F2QJLayoutRequest> F2QJLayoutRequest::initWithQuery(std::shared_ptr<F2QJLayoutQuery> query,
                                                         std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                         std::shared_ptr<Tarvo::Sender> sender) {
    return std::make_shared<F2QJLayoutRequest>(std::move(query), std::move(delegate), std::move(sender));
}

std::shared_ptr<F2QJView> F2QJLayoutRequest::processView(const Json::Value& object) {
    if (!object.isObject()) return nullptr;
    auto view = F2QJView::create();
    for (const Json::Value& period : R::array(object, "periodicity")) {
        for (const Json::Value& entry : R::array(period, "views")) {
            auto choice = F2QJPeriod::initWithPeriodType(R::text(period, "periodType"), R::text(period, "title"));
            choice->setMaxPeriodCount(R::integer(entry, "maxPeriodCount"));
            choice->setPeriodCount(R::integer(entry, "periodCount"));
            auto growth = F2QJGrowth::create();
            for (const Json::Value& value : R::array(entry, "growth"))
                growth->addPossibleValue(R::text(value, "id"), R::text(value, "title"));
            view->addViewId(R::text(entry, "id"), std::move(growth), std::move(choice), R::text(entry, "title"),
                            R::text(entry, "viewType"), R::text(entry, "defaultCurrency"),
                            R::boolean(entry, "userCurrency"));
        }
    }
    return view;
}

std::shared_ptr<F2QJSqrl> F2QJLayoutRequest::processSqrl(const Json::Value& object) {
    if (!object.isObject()) return nullptr;
    return F2QJDashboardHierarchyRequest::sqrlFromJson(object);
}

std::vector<std::map<std::string, std::string>> F2QJLayoutRequest::processColumnOverrides(const Json::Value& array) {
    std::vector<std::map<std::string, std::string>> overrides;
    if (!array.isArray()) return overrides;
    for (const Json::Value& entry : array) {
        if (!R::has(entry, "title") || !R::has(entry, "type") || !R::has(entry, "value")) continue;
        overrides.push_back({{"title", R::text(entry, "title")}, {"type", R::text(entry, "type")}, {"value", R::text(entry, "value")}});
    }
    return overrides;
}

std::shared_ptr<F2QJLayoutElement> F2QJLayoutRequest::processElement(const Json::Value& object, int depth) {
    if (!object.isObject()) return nullptr;
    auto element = F2QJLayoutElement::initWithElementId(R::text(object, "id"));
    element->setTitle(R::text(object, "title"));
    element->setElementType(R::text(object, "type"));
    element->setElementLayout(R::text(object, "layout"));
    element->setTail(R::text(object, "tail"));

    const Json::Value& data = R::member(object, "data");
    if (auto view = processView(R::member(data, "view")); view && view->hasViews()) element->setView(std::move(view));
    if (R::has(data, "chapter")) element->setChapterId(R::text(R::member(data, "chapter"), "id"));
    if (auto sqrl = processSqrl(R::member(data, "sqrl"))) element->setSqrl(std::move(sqrl));
    if (const Json::Value& o = R::member(data, "overview"); !o.isNull()) {
        auto overview = F2QJOverview::initWithTitle(R::text(o, "title"));
        if (const auto text = R::optionalText(o, "overviewSqrl"); text && !text->empty()) {
            auto sqrl = F2QJSqrl::initWithSqrl(*text, "Overview");
            sqrl->setMaxHeadlines(1);
            sqrl->setDisplayType("TOGGLER");
            overview->setOverviewSqrl(std::move(sqrl));
        }
        for (const Json::Value& section : R::array(o, "sections")) {
            const Json::Value& chapter = R::member(section, "chapter");
            if (R::has(chapter, "id") && R::has(chapter, "title"))
                overview->addChapter(F2QJChapter::initWithChapterId(R::text(chapter, "id"), R::text(chapter, "title")));
            if (auto sqrl = processSqrl(R::member(section, "sqrl"))) overview->addSqrl(std::move(sqrl));
            if (const Json::Value& grid = R::member(section, "grid"); !grid.isNull()) {
                auto view = processView(R::member(grid, "view"));
                if (view) {
                    view->setColumnOverrides(processColumnOverrides(R::member(grid, "viewColumnOverride")));
                    if (view->hasViews()) overview->setView(std::move(view), R::text(grid, "title"));
                }
            }
        }
        element->setOverview(std::move(overview));
    }

    const Json::Value& children = R::array(object, "elements");
    if (!children.empty() && depth >= kMaxDepth) {
        KXLOG_WARN(KXConsoleCategory::QJ, "QJ: layout elements nested deeper than %d levels dropped under %s", kMaxDepth,
                   element->elementId().value_or(""));
    } else {
        if (element->hasOwnData() && !children.empty()) {
            auto copy = F2QJLayoutElement::initWithElementId(element->elementId());
            copy->setTitle(element->title());
            copy->setElementType(element->elementType());
            copy->setElementLayout(element->elementLayout());
            copy->copyDataRefsFrom(*element);
            element->addSubElement(std::move(copy));
        }
        for (const Json::Value& child : children)
            if (auto sub = processElement(child, depth + 1)) element->addSubElement(std::move(sub));
    }
    return element->isSupported() ? element : nullptr;
}

void F2QJLayoutRequest::responseData(const Json::Value& root, bool isOfflineData) {
    if (const auto error = responseErrorFromJson(root)) {
        failedWithError(*error);
        return;
    }
    const Json::Value& response = R::member(root, "layoutResponse");
    if (const std::int32_t code = R::integer(response, "returnCode"); code != 0) {
        failedWithError(errorWithMessage(code, "layoutResponse Error"));
        return;
    }
    F2QJDataServiceDelegate::List<F2QJLayoutElement> elements;
    for (const Json::Value& object : R::array(response, "elements"))
        if (auto element = processElement(object)) elements.push_back(std::move(element));
    const auto query = this->query();
    call([elements, query](F2QJDataServiceDelegate& delegate) { delegate.didGetLayout(elements, query); });
    if (!isOfflineData) storeOfflineResponse(root);
}
