/*
 * Keeps one process-wide record of composed messages and a can-send flag, both behind a mutex.
 * Each composer checks the flag, adds its recipients and body to the record, and reports the
 * outcome to its delegate through finish().
 */
#include "platform/ui/MessageComposeViewController.h"

namespace platform::ui {

namespace {

struct TextDevice {
    std::mutex mutex;  // guards the fields below
    bool canSend = true;
    std::vector<MessageComposeViewController::Composed> sent;
};

TextDevice& device() {
    static TextDevice d;
    return d;
}

}  // namespace

std::shared_ptr<MessageComposeViewController> MessageComposeViewController::create() {
    return std::make_shared<MessageComposeViewController>();
}

bool MessageComposeViewController::canSendText() {
    std::lock_guard lock(device().mutex);
    return device().canSend;
}

void MessageComposeViewController::setCanSendText(bool canSend) {
    std::lock_guard lock(device().mutex);
    device().canSend = canSend;
}

std::vector<MessageComposeViewController::Composed> MessageComposeViewController::sentMessages() {
    std::lock_guard lock(device().mutex);
    return device().sent;
}

void MessageComposeViewController::clearSentMessages() {
    std::lock_guard lock(device().mutex);
    device().sent.clear();
}

// canSendText() takes the mutex itself, so it has to be called before the lock below.
void MessageComposeViewController::send() {
    if (!canSendText() || recipients_.empty()) {
        finish(MessageComposeResult::Failed);
        return;
    }
    {
        // The lock ends with this block: a delegate that calls sentMessages() from its callback
        // would otherwise block on the same mutex.
        std::lock_guard lock(device().mutex);
        device().sent.push_back(Composed{recipients_, body_});
    }
    finish(MessageComposeResult::Sent);
}

void MessageComposeViewController::cancel() { finish(MessageComposeResult::Cancelled); }

// Only reports; a delegate that has gone is skipped.
void MessageComposeViewController::finish(MessageComposeResult result) {
    if (const auto delegate = delegate_.lock()) delegate->messageComposeViewControllerDidFinish(*this, result);
}

}  // namespace platform::ui
