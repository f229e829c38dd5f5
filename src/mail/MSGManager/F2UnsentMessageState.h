#pragma once

// The sending state of a draft or unsent message.
enum F2UnsentMessageState {
    F2UnsentMessageStateDraft = 0,
    F2UnsentMessageStateWaitingForUploads = 1,
    F2UnsentMessageStateFailed = 2,
    F2UnsentMessageStateSending = 4,
};
