#pragma once

#include <memory>

namespace MSG {
class cContact;
}

// Which contacts a list keeps: 1 keep, 0 drop.
class F2ContactListFilter {
public:
    virtual ~F2ContactListFilter() = default;
    virtual int filter(const std::shared_ptr<const MSG::cContact>& contact) const = 0;
};
