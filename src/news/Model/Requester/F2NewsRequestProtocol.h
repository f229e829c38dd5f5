#pragma once

// A request of the news layer that its caller can call off: no later outcome reaches the caller.
class F2NewsRequestProtocol {
public:
    virtual ~F2NewsRequestProtocol() = default;
    virtual void cancel() = 0;
};
