#pragma once

#include <memory>

class F2PeopleDataServiceDelegate;
class F2PeopleKxdpQuery;
class F2PeopleSearchQuery;

// The profile directory of the people feature (made through the contacts hooks): searches by
// name in pages of 10 and fetches one person's profile.
class F2PeopleDataService {
public:
    static constexpr int kPageSize = 10;
    virtual ~F2PeopleDataService() = default;

    void setDelegate(std::weak_ptr<F2PeopleDataServiceDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2PeopleDataServiceDelegate> delegate() const { return delegate_.lock(); }

    virtual void findPeopleForQuery(const F2PeopleSearchQuery& query, int offset) = 0;
    virtual void getKxdpDataForQuery(const F2PeopleKxdpQuery& query) = 0;

private:
    std::weak_ptr<F2PeopleDataServiceDelegate> delegate_;
};
