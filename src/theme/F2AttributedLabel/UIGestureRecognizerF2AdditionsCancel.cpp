/*
 * Ends a gesture in progress by switching its recogniser off and on.
 */
#include "src/theme/F2AttributedLabel/UIGestureRecognizerF2AdditionsCancel.h"

#include "platform/ui/GestureRecognizer.h"

void F2GestureRecognizerCancel(platform::ui::GestureRecognizer& recognizer) {
    recognizer.setEnabled(false);
    // The recogniser ends up enabled even if it was disabled before the call.
    recognizer.setEnabled(true);
}
