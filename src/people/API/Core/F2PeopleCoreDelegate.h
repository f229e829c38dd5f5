/*
 * Defines the callbacks for directory answers, with empty bodies so that a receiver overrides just
 * the ones it needs.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"

namespace platform::ui {
class Image;
}
// Forward declarations suffice since the callbacks take these types by reference; an override that
// reads the record has to include its header.
class F2PeopleCore;
struct F2FonInfo;

// Answers of the people core, all optional, on the main thread.
class F2PeopleCoreDelegate {
public:
    virtual ~F2PeopleCoreDelegate() = default;

    virtual void didGetDataModelForNameId(F2PeopleCore&, const F2FonInfo&, const std::string& /*nameId*/,
                                          platform::Date /*requestDate*/) {}
    virtual void didGetDataModelForUuid(F2PeopleCore&, const F2FonInfo&, std::uint32_t /*uuid*/,
                                        platform::Date /*requestDate*/) {}
    // Carries no id, so a receiver with several requests under way cannot tell from this call
    // which one failed.
    virtual void peopleCoreDidNotGetDataModel(F2PeopleCore&) {}
    // The image may be null even though the request succeeded, when the bytes were empty or could
    // not be decoded.
    virtual void didGetImage(F2PeopleCore&, const std::shared_ptr<platform::ui::Image>&, std::uint32_t /*photoId*/,
                             platform::Date /*requestDate*/) {}
    virtual void peopleCoreDidNotGetImage(F2PeopleCore&) {}
    virtual void didGetPhotoId(F2PeopleCore&, std::uint32_t /*photoId*/, std::uint32_t /*uuid*/,
                               platform::Date /*requestDate*/) {}
    virtual void peopleCoreDidNotGetPhotoId(F2PeopleCore&) {}
};
