#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Error.h"

class F2QJBit;
class F2QJChapter;
class F2QJDashboardSection;
class F2QJIndustry;
class F2QJLayoutElement;
class F2QJQuery;
class F2QJSqrl;
class F2QJViewData;

namespace platform {
class Value;
}

// What an industry-research request tells its screen, always on the main thread. Every callback
// is optional: a delegate hears only those it overrides.
class F2QJDataServiceDelegate {
public:
    using Query = std::shared_ptr<F2QJQuery>;
    template <typename T>
    using List = std::vector<std::shared_ptr<T>>;

    virtual ~F2QJDataServiceDelegate() = default;

    virtual void didGetIndustryList(const List<F2QJIndustry>&, const Query&) {}
    virtual void didGetDashboardHierarchy(const List<F2QJDashboardSection>&, const List<F2QJSqrl>&, const Query&) {}
    virtual void didGetLayout(const List<F2QJLayoutElement>&, const Query&) {}
    // Grid templates and grid pages of an earlier form of the service: kept for delegates written
    // against it, though no request of this client sends them.
    virtual void didGetGridTemplate(const platform::Value& gridTemplate, const platform::Value& header, const platform::Value& footer,
                                    const Query&) {
        (void)gridTemplate, (void)header, (void)footer;
    }
    virtual void didGetGridHtml(const platform::Value& html, const platform::Value& templateId, const Query&) { (void)html, (void)templateId; }
    virtual void didGetGridData(const std::shared_ptr<F2QJViewData>&, const Query&, bool isOfflineData) {
        (void)isOfflineData;
    }
    virtual void didGetChapters(const List<F2QJChapter>&, const Query&) {}
    virtual void didGetChapter(const std::shared_ptr<F2QJChapter>&, const Query&) {}
    virtual void didGetBulkSuidBits(const List<F2QJBit>&, const Query&) {}
    // Domain "F2 QJ Error"; the user information is empty or maps that domain text to a message.
    virtual void qjQueryFailed(const Query&, const platform::Error&) {}
    virtual void didGetGridResponseMarketDataLockRequiredForQuery(const Query&) {}
};
