#pragma once

#include <memory>

namespace MSG {
class cContact;
struct cPersonage;
}  // namespace MSG

// What a master list offers the card it opened: the card highlights its person there.
class F2ContactSelectionTarget {
public:
    virtual ~F2ContactSelectionTarget() = default;
    virtual void setSelectedContact(const std::shared_ptr<const MSG::cContact>& /*contact*/) {}
    virtual void setSelectedPersonage(const MSG::cPersonage& /*personage*/) {}
    virtual void setSelectedPersonageAndSegment(const MSG::cPersonage& /*personage*/, int /*segment*/) {}
};
