#pragma once

#include <memory>

namespace Tarvo {
class Sender;
}
class F2QJBulkSuidBitQuery;
class F2QJChapterQuery;
class F2QJDashboardHierarchyQuery;
class F2QJDataServiceDelegate;
class F2QJGridQuery;
class F2QJIndustryListQuery;
class F2QJLayoutQuery;
class F2QJRequest;
class F2QJSuidMetaQuery;
class TarvoTransport;

// The industry-research service of one screen or model object: each operation starts one request
// for its query with the service's current delegate and returns it. The caller keeps the request
// for as long as it wants the answer. Used on the main thread.
class F2QJDataService {
public:
    using Request = std::shared_ptr<F2QJRequest>;

    static std::shared_ptr<F2QJDataService> initWithDelegate(std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                             std::shared_ptr<TarvoTransport> transport);
    // With a sender already made (every request of this service shares it).
    static std::shared_ptr<F2QJDataService> initWithSender(std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                           std::shared_ptr<Tarvo::Sender> sender);

    std::shared_ptr<F2QJDataServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2QJDataServiceDelegate> delegate) { delegate_ = std::move(delegate); }

    Request getIndustriesForQuery(std::shared_ptr<F2QJIndustryListQuery> query);
    Request getDashboardForQuery(std::shared_ptr<F2QJDashboardHierarchyQuery> query);
    Request getModulesForQuery(std::shared_ptr<F2QJLayoutQuery> query);
    Request getGridForQuery(std::shared_ptr<F2QJGridQuery> query);
    Request getChaptersForQuery(std::shared_ptr<F2QJChapterQuery> query);
    Request getSuidMetaDataForQuery(std::shared_ptr<F2QJSuidMetaQuery> query);
    Request getBulkSuidBitsForQuery(std::shared_ptr<F2QJBulkSuidBitQuery> query);

private:
    std::weak_ptr<F2QJDataServiceDelegate> delegate_;
    std::shared_ptr<Tarvo::Sender> sender_;
};
