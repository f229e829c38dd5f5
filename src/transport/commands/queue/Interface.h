#pragma once

// The common base of the abstract interfaces of the chat side (commands, listeners, callbacks),
// instantiated on the interface itself. It adds nothing but a virtual destructor, so an object
// is always destroyed through its interface correctly.
template <typename T>
class Interface {
public:
    virtual ~Interface() = default;

protected:
    Interface() = default;
    Interface(const Interface&) = default;
    Interface& operator=(const Interface&) = default;
};
