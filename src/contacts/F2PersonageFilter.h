#pragma once

namespace MSG {
class cPersonage;
}

// Which persons of mail a list keeps: 1 keep, 0 drop.
class F2PersonageFilter {
public:
    virtual ~F2PersonageFilter() = default;
    virtual int filter(const MSG::cPersonage& personage) const = 0;
};
