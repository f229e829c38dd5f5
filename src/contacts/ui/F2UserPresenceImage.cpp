/*
 * Maps a presence status number to an icon name and loads that icon from the theme bundle.
 */
#include "src/contacts/ui/F2UserPresenceImage.h"

#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

std::string F2UserPresenceImage::imageNameForPresenceStatus(int status) {
    switch (status) {
    case 1: return "presence_dot_red.png";
    case 2: return "presence_dot_green.png";
    case 3: return "presence_dot_amber.png";
    case 4: return "presence_dot_yellow.png";
    case 5: return "presence_mobile.png";
    // Status 0, which contact cells use when there is no presence record, lands here along with
    // unknown numbers.
    default: return "presence_dot_gray.png";
    }
}

std::shared_ptr<platform::ui::Image> F2UserPresenceImage::imageForPresenceStatus(int status) {
    return R2Ezo::bundle()->imageNamed(imageNameForPresenceStatus(status));
}

// The status is ignored, so even status 5 highlights as a dot.
std::shared_ptr<platform::ui::Image> F2UserPresenceImage::highlightedImageForPresenceStatus(int) {
    return R2Ezo::bundle()->imageNamed("presence_dot_black.png");
}
