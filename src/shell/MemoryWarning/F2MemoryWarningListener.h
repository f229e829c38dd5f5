#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

namespace platform::ui {
class Window;
}
namespace platform {
class Timer;
}

// A developer aid: while one exists, every low-memory warning flashes a red band over the status
// bar; on request it raises a warning itself at a fixed interval. Main thread only.
class F2MemoryWarningListener : public std::enable_shared_from_this<F2MemoryWarningListener> {
public:
    static constexpr double kFadeDuration = 0.3;
    static constexpr double kBandAlpha = 0.5;

    static std::shared_ptr<F2MemoryWarningListener> createAndStartListening();
    F2MemoryWarningListener();
    ~F2MemoryWarningListener();

    // Starts (or re-times) the generated warnings: the pending one is replaced.
    void spawningWarningsWithInterval(double interval);
    // Posts one warning now and schedules the next after the interval.
    void spawnMemoryWarning();
    void applicationDidReceiveMemoryWarning(const platform::Notification& notification);

    double spawnInterval() const { return m_spawnInterval; }
    // Bands on screen now (fading in or out).
    std::size_t bandsShown() const;

private:
    void startListening();
    void fadeWindowOn(const std::shared_ptr<platform::ui::Window>& window);
    static void fadeWindowOff(const std::weak_ptr<F2MemoryWarningListener>& weakSelf,
                              const std::shared_ptr<platform::ui::Window>& window);

    double m_spawnInterval = 0;
    platform::ObserverToken m_observer;
    std::shared_ptr<platform::Timer> m_spawnTimer;
    std::vector<std::shared_ptr<platform::ui::Window>> m_bands;
};
