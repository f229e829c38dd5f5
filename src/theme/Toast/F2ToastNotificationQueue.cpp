/*
 * Holds waiting toasts and hands them to the presenter one at a time. Enqueueing, setting a
 * presenter and the presenter's removal callback all lead to presentNextToastIfValid, which takes
 * a toast out of the line only once the presenter has accepted it.
 */
#include "src/theme/Toast/F2ToastNotificationQueue.h"

#include <algorithm>

#include "platform/foundation/ThreadChecker.h"
#include "src/theme/Toast/F2ToastPresenterProtocol.h"

std::shared_ptr<F2ToastNotificationQueue> F2ToastNotificationQueue::create() {
    return std::make_shared<F2ToastNotificationQueue>();
}

F2ToastNotificationQueue::~F2ToastNotificationQueue() = default;

bool F2ToastNotificationQueue::enqueue(const std::shared_ptr<F2ToastNotification>& toast) {
    platform::assertMainThread("F2ToastNotificationQueue::enqueue");
    if (!toast) return false;
    // A second presentation of a toast would take its delegate over from the first.
    if (std::find(m_notificationQueue.begin(), m_notificationQueue.end(), toast) != m_notificationQueue.end())
        return false;
    // F2ToastPresentation::create sets the delegate, so a toast that has one already belongs to a
    // presentation.
    if (toast->delegate() || (m_toastPresenter && m_toastPresenter->isPresentingToast(*toast))) return false;
    // Compared as signed numbers, so a negative limit is not turned into a huge one. With a limit
    // of 10 and ten waiting, the eleventh toast takes the other branch.
    if (static_cast<int64_t>(m_notificationQueue.size()) < m_notificationLimit) {
        m_notificationQueue.push_back(toast);
        presentNextToastIfValid();
    } else {
        if (!m_notificationQueue.empty()) m_notificationQueue.pop_front();
        m_notificationQueue.push_back(toast);
    }
    return true;
}

void F2ToastNotificationQueue::presentNextToastIfValid() {
    if (m_notificationQueue.empty() || !m_toastPresenter) return;
    // Local copies keep the toast and the presenter alive if the call changes the queue or
    // replaces the presenter.
    auto next = m_notificationQueue.front();
    auto presenter = m_toastPresenter;
    if (presenter->presentToast(next)) {
        // Searched for again because the head may have changed during the call; a refused toast
        // stays in line.
        auto it = std::find(m_notificationQueue.begin(), m_notificationQueue.end(), next);
        if (it != m_notificationQueue.end()) m_notificationQueue.erase(it);
    }
}

std::shared_ptr<F2ToastNotification> F2ToastNotificationQueue::dequeue() {
    if (m_notificationQueue.empty()) return nullptr;
    auto first = m_notificationQueue.front();
    m_notificationQueue.pop_front();
    return first;
}

void F2ToastNotificationQueue::pop() {
    if (!m_notificationQueue.empty()) m_notificationQueue.pop_front();
}

std::shared_ptr<F2ToastNotification> F2ToastNotificationQueue::head() const {
    return m_notificationQueue.empty() ? nullptr : m_notificationQueue.front();
}

void F2ToastNotificationQueue::setToastPresenter(std::shared_ptr<F2ToastPresenterProtocol> presenter) {
    if (presenter == m_toastPresenter) return;
    // The old presenter must stop reporting here before the new one takes over.
    if (m_toastPresenter) m_toastPresenter->setDelegate({});
    m_toastPresenter = std::move(presenter);
    // A weak link, since the queue already owns the presenter. It works only if a shared pointer
    // owns the queue, as create ensures.
    if (m_toastPresenter) m_toastPresenter->setDelegate(weak_from_this());
    presentNextToastIfValid();
}

void F2ToastNotificationQueue::dismissAllOfToastNotificationClass(const F2ToastNotificationClass& toastClass) {
    // The line is filtered first, so a removal reported by the presenter cannot bring up a waiting
    // toast of the same class.
    m_notificationQueue.remove_if([&](const auto& toast) { return !toastClass || toastClass(*toast); });
    if (m_toastPresenter) m_toastPresenter->dismissAllOfToastNotificationClass(toastClass);
}

void F2ToastNotificationQueue::toastPresenterDidRemoveToast(F2ToastPresenterProtocol&,
                                                            const std::shared_ptr<F2ToastPresentation>&) {
    presentNextToastIfValid();
}
