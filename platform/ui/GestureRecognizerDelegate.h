#pragma once

namespace platform::ui {

class GestureRecognizer;
class Touch;

// Optional say of a delegate over its recogniser; the defaults are the platform's answers.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    // Asked when the recogniser is about to leave Possible (Began or Recognized); no: it fails.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
        (void)recognizer;
        return true;
    }
    // Asked for each touch that begins on the recogniser's view; no: the recogniser never sees it.
    virtual bool shouldReceiveTouch(GestureRecognizer& recognizer, Touch& touch) {
        (void)recognizer;
        (void)touch;
        return true;
    }
    // Yes from either side lets both recognise at once on the same touches.
    virtual bool shouldRecognizeSimultaneously(GestureRecognizer& recognizer, GestureRecognizer& other) {
        (void)recognizer;
        (void)other;
        return false;
    }
    // Dynamic require-to-fail relations, asked of recognisers that share touches.
    virtual bool shouldRequireFailureOf(GestureRecognizer& recognizer, GestureRecognizer& other) {
        (void)recognizer;
        (void)other;
        return false;
    }
    virtual bool shouldBeRequiredToFailBy(GestureRecognizer& recognizer, GestureRecognizer& other) {
        (void)recognizer;
        (void)other;
        return false;
    }
};

}  // namespace platform::ui
