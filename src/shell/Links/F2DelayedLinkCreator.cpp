#include "src/shell/Links/F2DelayedLinkCreator.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/foundation/Timer.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Links/F2CommandLink.h"

namespace {

std::string removingAll(std::string s, std::string_view what) {
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(what, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        pos = hit + what.size();
    }
    out.append(s, pos, std::string::npos);
    return out;
}

}  // namespace

std::shared_ptr<F2DelayedLinkCreator> F2DelayedLinkCreator::create(const std::shared_ptr<F2CommandManager>& commandSystem,
                                                                   std::string linkId,
                                                                   std::vector<std::shared_ptr<F2CommandLink>> links) {
    return std::make_shared<F2DelayedLinkCreator>(commandSystem, std::move(linkId), std::move(links));
}

F2DelayedLinkCreator::F2DelayedLinkCreator(const std::shared_ptr<F2CommandManager>& commandSystem, std::string linkId,
                                           std::vector<std::shared_ptr<F2CommandLink>> links)
    : commandSystem_(commandSystem), links_(std::move(links)), linkId_(std::move(linkId)) {}

F2DelayedLinkCreator::~F2DelayedLinkCreator() {
    if (timer_) timer_->invalidate();
}

void F2DelayedLinkCreator::performAfterDelay(double seconds) {
    platform::assertMainThread("F2DelayedLinkCreator::performAfterDelay");
    if (performed_) return;
    cancelPerform();
    auto self = shared_from_this();
    timer_ = platform::RunLoop::current().scheduleTimer(seconds, false, [self](platform::Timer&) {
        self->timer_.reset();
        self->perform();
    });
}

void F2DelayedLinkCreator::cancelPerform() {
    if (!timer_) return;
    // Invalidating drops the callback and with it the timer's hold on this creator.
    auto timer = std::move(timer_);
    timer->invalidate();
}

void F2DelayedLinkCreator::perform() {
    platform::assertMainThread("F2DelayedLinkCreator::perform");
    if (performed_) return;
    std::map<std::string, std::string> valid;
    for (const auto& link : links_) {
        if (parasableCommnadFromString(link->linkText())) valid[link->linkIndexString()] = link->linkURLString();
    }
    if (auto delegate = delegate_.lock()) delegate->setValidLinks(valid, linkId_);
    performed_ = true;
}

std::optional<std::string> F2DelayedLinkCreator::parasableCommnadFromString(const std::string& text) const {
    const std::string command = removingAll(removingAll(removingAll(text, "}"), "{"), "<GO>");
    const auto commandSystem = commandSystem_.lock();
    if (commandSystem && commandSystem->canParseCommandString(command)) return command;
    return std::nullopt;
}
