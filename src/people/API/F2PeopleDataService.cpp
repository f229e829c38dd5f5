#include "src/people/API/F2PeopleDataService.h"

#include "src/people/API/F2PeopleKxdpRequest.h"
#include "src/people/API/F2PeopleSearchRequest.h"

std::shared_ptr<F2PeopleDataService> F2PeopleDataService::create(const std::weak_ptr<F2PeopleDataServiceDelegate>& delegate,
                                                                 std::shared_ptr<Tarvo::Sender> sender, std::string deviceId) {
    std::shared_ptr<F2PeopleDataService> service(new F2PeopleDataService(std::move(sender), std::move(deviceId)));
    service->setDelegate(delegate);
    return service;
}

void F2PeopleDataService::findPeopleForQuery(const F2PeopleSearchQuery& query, int offset) {
    F2PeopleSearchRequest::initWithQuery(query, offset, delegate_.lock(), sender_, deviceId_)->start();
}

void F2PeopleDataService::getKxdpDataForQuery(const F2PeopleKxdpQuery& query) {
    F2PeopleKxdpRequest::initWithQuery(query, delegate_.lock(), sender_, deviceId_)->start();
}
