#include "src/startup/RunLevel/F2RunLevelBase.h"

#include "src/startup/RunLevel/F2RunLevelManager.h"

F2RunLevelBase::~F2RunLevelBase() = default;

void F2RunLevelBase::enterFromPoppedLevel(const std::shared_ptr<F2RunLevelBase>& popped,
                                          const std::shared_ptr<F2RunLevelBase>& target) {
    (void)target;
    enterFromPoppedLevel(popped);
}

void F2RunLevelBase::enterFromPoppedLevel(const std::shared_ptr<F2RunLevelBase>& popped) {
    (void)popped;
    enterFromPop();
}

bool F2RunLevelBase::isStopping() const {
    const auto m = manager();
    return m && m->isStopping();
}

void F2RunLevelBase::pushLevel(const std::shared_ptr<F2RunLevelBase>& level) {
    if (auto m = manager()) m->pushLevelFrom(std::static_pointer_cast<F2RunLevelBase>(shared_from_this()), level);
}

void F2RunLevelBase::popSelf() {
    auto self = std::static_pointer_cast<F2RunLevelBase>(shared_from_this());
    if (auto m = manager()) m->popLevel(self);
    manager_.reset();
}

void F2RunLevelBase::popToSelfCompletion(std::function<void()> completion) {
    auto self = std::static_pointer_cast<F2RunLevelBase>(shared_from_this());
    if (auto m = manager()) m->popToLevel(self, std::move(completion));
}
