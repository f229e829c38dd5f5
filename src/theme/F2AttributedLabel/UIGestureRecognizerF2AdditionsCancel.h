#pragma once

namespace platform::ui {
class GestureRecognizer;
}

// Cancels the recogniser's gesture in progress (it is disabled and enabled again).
void F2GestureRecognizerCancel(platform::ui::GestureRecognizer& recognizer);
