/*
 * Puts a current security in front of the store, with areaMutex_ held through each operation.
 * create() loads the newest stored security or records the default one, and later changes pass
 * through setCurrentSecurity, which updates memory first and the store second.
 */
#include "src/uihelpers/core/SecurityArea/SecurityArea.h"

#include "src/foundation/Utility/Security.h"
#include "src/uihelpers/core/SecurityArea/SecurityAreaDbImp.h"
#include "src/uihelpers/core/SecurityArea/SecurityiOSAppAdditions.h"

std::shared_ptr<SecurityArea> SecurityArea::getInstance() {
    static std::mutex instanceMutex;  // guards the first creation
    static std::shared_ptr<SecurityArea> instance;
    std::lock_guard lock(instanceMutex);
    if (!instance) instance = create(SecurityAreaDbImp::getInstance());
    return instance;
}

std::shared_ptr<SecurityArea> SecurityArea::create(std::shared_ptr<SecurityAreaDbImp> store) {
    auto area = std::make_shared<SecurityArea>(Passkey{}, std::move(store));
    std::lock_guard lock(area->areaMutex_);
    area->m_currentSecurity = area->store_->getMostRecentSecurity();
    // Locks areaMutex_ a second time on this thread, which works only because the mutex is
    // recursive.
    if (!area->m_currentSecurity) area->setCurrentSecurity(SecurityiOSAppAdditions::defaultSecurity());
    return area;
}

SecurityArea::SecurityArea(const Passkey&, std::shared_ptr<SecurityAreaDbImp> store) : store_(std::move(store)) {}

SecurityArea::~SecurityArea() = default;

void SecurityArea::setCurrentSecurity(const std::shared_ptr<Security>& security) {
    std::lock_guard lock(areaMutex_);
    // Compares pointers, not parse keys.
    if (security == m_currentSecurity) return;
    m_currentSecurity = security;
    // Null is accepted: it clears the current security and leaves the store as it is.
    if (security) store_->addNewSecurity(*security);
}

std::shared_ptr<Security> SecurityArea::currentSecurity() {
    std::lock_guard lock(areaMutex_);
    // Empty after clearRecentSecurities() or a null setCurrentSecurity(); each call then builds
    // another default object.
    if (m_currentSecurity) return m_currentSecurity;
    return SecurityiOSAppAdditions::defaultSecurity();
}

void SecurityArea::getRecentSecurities(SecurityAreaCallback& target) {
    std::lock_guard lock(areaMutex_);
    store_->getRecentSecurities(target);
}

void SecurityArea::clearRecentSecurities() {
    std::lock_guard lock(areaMutex_);
    store_->clearRecentSecurities();
    m_currentSecurity.reset();
}
