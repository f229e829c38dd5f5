#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "src/theme/Toast/F2ToastNotification.h"
#include "src/theme/Toast/F2ToastPresenterDelegate.h"

class F2ToastPresenterProtocol;

// The user's waiting line of toasts, oldest first, at most `notificationLimit` long (a newer
// toast pushes the oldest out unseen). The head is offered to the presenter after each enqueue
// below the limit, when a presenter is set and whenever the presenter removed a toast.
// Main thread only.
class F2ToastNotificationQueue : public F2ToastPresenterDelegate,
                                 public std::enable_shared_from_this<F2ToastNotificationQueue> {
public:
    static std::shared_ptr<F2ToastNotificationQueue> create();
    ~F2ToastNotificationQueue() override;

    // False for none, and for a toast already waiting or on screen: one toast, one presentation.
    bool enqueue(const std::shared_ptr<F2ToastNotification>& toast);
    void presentNextToastIfValid();
    std::shared_ptr<F2ToastNotification> dequeue();
    void pop();
    std::shared_ptr<F2ToastNotification> head() const;
    std::size_t count() const { return m_notificationQueue.size(); }

    void setToastPresenter(std::shared_ptr<F2ToastPresenterProtocol> presenter);
    const std::shared_ptr<F2ToastPresenterProtocol>& toastPresenter() const { return m_toastPresenter; }
    int32_t notificationLimit() const { return m_notificationLimit; }
    void setNotificationLimit(int32_t limit) { m_notificationLimit = limit; }
    void dismissAllOfToastNotificationClass(const F2ToastNotificationClass& toastClass);

    void toastPresenterDidRemoveToast(F2ToastPresenterProtocol& presenter,
                                      const std::shared_ptr<F2ToastPresentation>& presentation) override;

private:
    std::list<std::shared_ptr<F2ToastNotification>> m_notificationQueue;
    int32_t m_notificationLimit = 10;
    std::shared_ptr<F2ToastPresenterProtocol> m_toastPresenter;
};
