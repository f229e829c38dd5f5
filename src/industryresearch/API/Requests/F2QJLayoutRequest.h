#pragma once

#include <memory>

#include "src/industryresearch/API/F2QJRequest.h"

class F2QJLayoutQuery;
class F2QJLayoutElement;
class F2QJSqrl;
class F2QJView;
#include <map>
#include <string>
#include <vector>
// Reads "layoutResponse"."elements" into the layout tree: unsupported elements are left out, and
// an element with its own content and children gets a copy carrying that content as its first
// child. Elements nest at most kMaxDepth levels; deeper ones are dropped (and logged).
class F2QJLayoutRequest : public F2QJRequest {
public:
    static std::shared_ptr<F2QJLayoutRequest> initWithQuery(std::shared_ptr<F2QJLayoutQuery> query,
                                                 std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                 std::shared_ptr<Tarvo::Sender> sender);
    F2QJLayoutRequest(std::shared_ptr<F2QJQuery> query, std::weak_ptr<F2QJDataServiceDelegate> delegate,
                 std::shared_ptr<Tarvo::Sender> sender)
        : F2QJRequest(std::move(query), std::move(delegate), std::move(sender)) {}
    static constexpr int kMaxDepth = 32;

    // `depth` is 1 for a top-level element.
    static std::shared_ptr<F2QJLayoutElement> processElement(const Json::Value& object, int depth = 1);
    static std::shared_ptr<F2QJView> processView(const Json::Value& object);
    static std::shared_ptr<F2QJSqrl> processSqrl(const Json::Value& object);
    static std::vector<std::map<std::string, std::string>> processColumnOverrides(const Json::Value& array);

protected:
    void responseData(const Json::Value& root, bool isOfflineData) override;
};
