#pragma once

// Hears when the user's directory privileges change (the people feature tells, on the main thread).
class F2PeoplePrivilegeObserver {
public:
    virtual ~F2PeoplePrivilegeObserver() = default;
    virtual void fonPrivilegeChangedTo(bool /*privileged*/) {}
    virtual void prosPrivilegeChangedTo(bool /*privileged*/) {}
    virtual void ringFwdPrivilegeChangedTo(bool /*privileged*/) {}
    virtual void ringCallPrivilegeChangedTo(bool /*privileged*/) {}
};
