/*
 * Runs the strict form of the shared address check and drops the error position.
 */
#include "src/uihelpers/core/Utility/NSStringF2EmailValidation.h"

#include "src/uihelpers/core/mgpcmn/Util.h"

bool NSStringF2EmailValidation::isValidEmailAddress(std::string_view text) {
    int errorPosition = 0;
    return KestrolanLP::mgpcmn::V3::Util::isValidEmail(text, errorPosition, false);
}
