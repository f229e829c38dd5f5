/*
 * Picks a fixed message from the error's code and, for code 0, from the number in the reply;
 * whatever is not recognised ends at the general text.
 */
#include "src/news/Utils/F2NewsServiceError.h"

#include "platform/foundation/Error.h"

std::string F2NewsServiceError::errorMessage(const platform::Error& error) {
    if (error.code == 1) return "The headlines could not be downloaded due to network connectivity problems";
    if (error.code == 0) {
        const platform::Value& code = error.userInfo["ErrorResponse"]["code"];
        // A value that is not a number skips the switch and gets the general message.
        if (code.isNumber()) {
            switch (code.intValue()) {
                case 19:
                case 20: return "Security Not Supported";
                case 17: return "Invalid search term";
                case 12: return "Invalid operation for multiple ticker lists.";
                default: break;
            }
        }
    }
    return "Headlines unavailable";
}
