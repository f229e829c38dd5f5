#pragma once
// A planted clash: a global Request here and in mail.
class Request {
public:
    virtual ~Request() = default;
    virtual int kind() const { return 1; }
};

namespace news {
class Story {};  // the same name as mail's, but in its own namespace: no clash
}
