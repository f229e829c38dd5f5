#pragma once

#include <cstdint>
#include <memory>
#include <string>

class F2Segue;

// The prospect contact page: the web-app package "pros" at "index.html", linked from
// "PROS <letter> <prospect> <contact>", set or pushed as the detail of the People stack. Needs
// the People app as default app on the pad only.
class F2PeopleSegue {
public:
    static std::shared_ptr<F2Segue> segueForProsCommand(const std::string& letter, std::uint32_t prospectNum,
                                                        std::uint32_t contactNum);
};
