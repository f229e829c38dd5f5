#pragma once

#include <memory>

class IZQNotifier;

// Holds the chat notifier for the user context between the chat's wiring and its tear-down.
class F2UserContextZQStuff {
public:
    static std::shared_ptr<F2UserContextZQStuff> create() { return std::make_shared<F2UserContextZQStuff>(); }

    std::shared_ptr<IZQNotifier> zqNotifier() const { return m_zqNotifier; }
    void setZqNotifier(std::shared_ptr<IZQNotifier> notifier) { m_zqNotifier = std::move(notifier); }
    void resetZQNotifier() { m_zqNotifier.reset(); }

private:
    std::shared_ptr<IZQNotifier> m_zqNotifier;
};
