#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class Image;
}

// The coloured dot of a presence status (1 offline, 2 online, 3 away, 4 idle, 5 mobile; anything
// else gray), from the framework's bundle.
class F2UserPresenceImage {
public:
    F2UserPresenceImage() = delete;

    static std::string imageNameForPresenceStatus(int status);
    static std::shared_ptr<platform::ui::Image> imageForPresenceStatus(int status);
    // A highlighted row's dot, whatever the status.
    static std::shared_ptr<platform::ui::Image> highlightedImageForPresenceStatus(int status);
};
