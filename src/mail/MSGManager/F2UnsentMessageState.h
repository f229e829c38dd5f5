#pragma once

// The sending state of a draft or unsent message.
enum F2UnsentMessageState {
    F2UnsentMessageStateDraft = 0,
    F2UnsentMessageStateWaitingForUploads = 1,
    F2UnsentMessageStateFailed = 2,
    F2UnsentMessageStateSending = 4,
};

// Whether a stored number names a state (anything else reads as no state at all).
inline bool isF2UnsentMessageState(long long number) {
    return number == F2UnsentMessageStateDraft || number == F2UnsentMessageStateWaitingForUploads ||
           number == F2UnsentMessageStateFailed || number == F2UnsentMessageStateSending;
}
