#pragma once

#include <cstdint>
#include <memory>
#include <string>

class F2PeopleCoreDelegate;

// The people service's directory, photo-id and photo requests (the people feature implements it;
// made through the contacts hooks). A request equal to one in flight is dropped; answers reach
// the delegate on the main thread.
class F2PeopleCore {
public:
    virtual ~F2PeopleCore() = default;

    void setDelegate(std::weak_ptr<F2PeopleCoreDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2PeopleCoreDelegate> delegate() const { return delegate_.lock(); }

    virtual void requestPeopleFONDataForNameId(const std::string& nameId) = 0;
    virtual void requestPhotoIdForUuid(std::uint32_t uuid) = 0;
    virtual void requestImageForPhotoId(std::uint32_t photoId) = 0;

private:
    std::weak_ptr<F2PeopleCoreDelegate> delegate_;
};
