#pragma once

#include <memory>

namespace MSG {
class cContact;
}

// The order of a contact list: 0 when the first contact goes before the second, 1 when it goes
// after, 2 when both rank equal.
class F2ContactListComparator {
public:
    enum Answer { kBefore = 0, kAfter = 1, kEqual = 2 };
    virtual ~F2ContactListComparator() = default;
    virtual int compareContactOne(const std::shared_ptr<const MSG::cContact>& one,
                                  const std::shared_ptr<const MSG::cContact>& two) const = 0;
};
