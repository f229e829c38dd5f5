#pragma once

#include <memory>

class IZQFactory;
class IZQNotifier;

// Holds the chat core of the user (the chat's composition root, made once per user when the chat
// is set up) and its notifier, between the chat's wiring and its tear-down.
class F2UserContextZQStuff {
public:
    static std::shared_ptr<F2UserContextZQStuff> create() { return std::make_shared<F2UserContextZQStuff>(); }

    std::shared_ptr<IZQNotifier> zqNotifier() const { return m_zqNotifier; }
    void setZqNotifier(std::shared_ptr<IZQNotifier> notifier) { m_zqNotifier = std::move(notifier); }
    void resetZQNotifier() { m_zqNotifier.reset(); }

    std::shared_ptr<IZQFactory> zqFactory() const { return m_zqFactory; }
    void setZqFactory(std::shared_ptr<IZQFactory> factory) { m_zqFactory = std::move(factory); }

private:
    std::shared_ptr<IZQNotifier> m_zqNotifier;
    std::shared_ptr<IZQFactory> m_zqFactory;
};
