#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace platform::ui {
class Image;
}
class F2PeopleCoreDelegate;
class F2PeopleCoreService;
class F2DataRequester;

// The phone directory's facade: FON records by FON id or user id, photo ids and photos, over the
// FON service on application id 321. Each facade owns one service with its own requester, so a
// request equal to one this facade has in flight is dropped (the answer on its way serves it),
// while another facade's goes out. A kept reply is delivered first, then the live one (or "did
// not get"). Answers reach the delegate on the main thread, in the order the service gave them.
class F2PeopleCore : public std::enable_shared_from_this<F2PeopleCore> {
public:
    static constexpr std::int32_t kAppId = 321;
    // Turns photo bytes into an image (null when they are none); installed by the screens'
    // library, which knows images. Main thread.
    using ImageDecoder = std::function<std::shared_ptr<platform::ui::Image>(const platform::Data& bytes)>;
    static void setImageDecoder(ImageDecoder decoder);

    // Over `requester` (the user's people cache, key-value context 7); `deviceId` goes into the
    // requests' device information.
    static std::shared_ptr<F2PeopleCore> create(std::shared_ptr<F2DataRequester> requester, std::string deviceId);
    virtual ~F2PeopleCore();

    void setDelegate(std::weak_ptr<F2PeopleCoreDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2PeopleCoreDelegate> delegate() const { return delegate_.lock(); }

    // A FON id is sent only as a whole number in 1 ... 2^31 - 1; any other text is answered
    // with "did not get" at once.
    virtual void requestPeopleFONDataForNameId(const std::string& nameId);
    virtual void requestPeopleFONDataForUuid(std::uint32_t uuid);
    virtual void requestPhotoIdForUuid(std::uint32_t uuid);
    virtual void requestImageForPhotoId(std::uint32_t photoId);

protected:
    // For stand-ins in tests: no service; the request functions do nothing.
    F2PeopleCore();

private:
    friend class F2PeopleCoreFacadeSink;
    std::weak_ptr<F2PeopleCoreDelegate> delegate_;
    std::shared_ptr<F2PeopleCoreService> service_;
    std::shared_ptr<class F2PeopleCoreFacadeSink> sink_;
};
