#pragma once

#include <memory>

class TarvoTransportState;

// What a state event answers: a next state, or nothing (a null transition, or one without a next
// state, means "stay").
class TarvoTransportTransition {
public:
    static std::shared_ptr<TarvoTransportTransition> transitionToState(std::shared_ptr<TarvoTransportState> state) {
        auto transition = std::make_shared<TarvoTransportTransition>();
        transition->mNextState = std::move(state);
        return transition;
    }
    const std::shared_ptr<TarvoTransportState>& nextState() const { return mNextState; }
    void setNextState(std::shared_ptr<TarvoTransportState> state) { mNextState = std::move(state); }

private:
    std::shared_ptr<TarvoTransportState> mNextState;
};

using TarvoTransportTransitionPtr = std::shared_ptr<TarvoTransportTransition>;
