#pragma once

// The empty marker every interface of the interface manager derives from (virtually, so that one
// provider may offer several interfaces). Each interface names itself with
//     static constexpr const char* kInterfaceName = "<its class name>";
class F2Interface {
public:
    virtual ~F2Interface() = default;
};
