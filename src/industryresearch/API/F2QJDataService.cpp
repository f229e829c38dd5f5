#include "src/industryresearch/API/F2QJDataService.h"

#include "src/datacore/TarvoSender/Sender.h"
#include "src/industryresearch/API/Requests/F2QJBulkSuidBitQuery.h"
#include "src/industryresearch/API/Requests/F2QJBulkSuidBitsRequest.h"
#include "src/industryresearch/API/Requests/F2QJChapterQuery.h"
#include "src/industryresearch/API/Requests/F2QJChapterRequest.h"
#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyQuery.h"
#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyRequest.h"
#include "src/industryresearch/API/Requests/F2QJGridQuery.h"
#include "src/industryresearch/API/Requests/F2QJGridRequest.h"
#include "src/industryresearch/API/Requests/F2QJIndustryListQuery.h"
#include "src/industryresearch/API/Requests/F2QJIndustryListRequest.h"
#include "src/industryresearch/API/Requests/F2QJLayoutQuery.h"
#include "src/industryresearch/API/Requests/F2QJLayoutRequest.h"
#include "src/industryresearch/API/Requests/F2QJSuidMetaQuery.h"
#include "src/industryresearch/API/Requests/F2QJSuidMetaRequest.h"

namespace {

template <typename RequestClass, typename QueryClass>
std::shared_ptr<F2QJRequest> started(std::shared_ptr<QueryClass> query, const std::weak_ptr<F2QJDataServiceDelegate>& delegate,
                                     const std::shared_ptr<Tarvo::Sender>& sender) {
    std::shared_ptr<F2QJRequest> request = RequestClass::initWithQuery(std::move(query), delegate, sender);
    request->start();
    return request;
}

}  // namespace

std::shared_ptr<F2QJDataService> F2QJDataService::initWithDelegate(std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                                   std::shared_ptr<TarvoTransport> transport) {
    return initWithSender(std::move(delegate), Tarvo::Sender::create(std::move(transport)));
}

std::shared_ptr<F2QJDataService> F2QJDataService::initWithSender(std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                                 std::shared_ptr<Tarvo::Sender> sender) {
    auto service = std::make_shared<F2QJDataService>();
    service->delegate_ = std::move(delegate);
    service->sender_ = std::move(sender);
    return service;
}

F2QJDataService::Request F2QJDataService::getIndustriesForQuery(std::shared_ptr<F2QJIndustryListQuery> query) {
    return started<F2QJIndustryListRequest>(std::move(query), delegate_, sender_);
}
F2QJDataService::Request F2QJDataService::getDashboardForQuery(std::shared_ptr<F2QJDashboardHierarchyQuery> query) {
    return started<F2QJDashboardHierarchyRequest>(std::move(query), delegate_, sender_);
}
F2QJDataService::Request F2QJDataService::getModulesForQuery(std::shared_ptr<F2QJLayoutQuery> query) {
    return started<F2QJLayoutRequest>(std::move(query), delegate_, sender_);
}
F2QJDataService::Request F2QJDataService::getGridForQuery(std::shared_ptr<F2QJGridQuery> query) {
    return started<F2QJGridRequest>(std::move(query), delegate_, sender_);
}
F2QJDataService::Request F2QJDataService::getChaptersForQuery(std::shared_ptr<F2QJChapterQuery> query) {
    return started<F2QJChapterRequest>(std::move(query), delegate_, sender_);
}
F2QJDataService::Request F2QJDataService::getSuidMetaDataForQuery(std::shared_ptr<F2QJSuidMetaQuery> query) {
    return started<F2QJSuidMetaRequest>(std::move(query), delegate_, sender_);
}
F2QJDataService::Request F2QJDataService::getBulkSuidBitsForQuery(std::shared_ptr<F2QJBulkSuidBitQuery> query) {
    return started<F2QJBulkSuidBitsRequest>(std::move(query), delegate_, sender_);
}
