#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform {
class Timer;
}

class KXAConnectionWarningDelegate {
public:
    virtual ~KXAConnectionWarningDelegate() = default;
    // The user does not want the warning again.
    virtual void connectionWarningIgnore() = 0;
    // The warning asks to be faded out over that many seconds.
    virtual void connectionWarningClose(double fadeSeconds) = 0;
};

// The "SLOW CONNECTION" bubble over the session, pointing at the bar's corner, with a "Do Not Show
// Again" box. It draws itself; after 6 s it asks its delegate to close it. Main thread.
class KXAConnectionWarning : public platform::ui::View {
public:
    static constexpr double kCloseAfter = 6.0;
    static std::shared_ptr<KXAConnectionWarning> create(const platform::ui::Rect& frame);
    explicit KXAConnectionWarning(const platform::ui::Rect& frame);
    ~KXAConnectionWarning() override;

    void setDelegate(std::weak_ptr<KXAConnectionWarningDelegate> delegate) { m_delegate = std::move(delegate); }
    void resetTimer();
    void close();
    // A tap at a point of the view: inside the box it is the "Do Not Show Again" choice.
    void tapAt(platform::ui::Point point);
    static platform::ui::Rect checkboxRect() { return {90, 100, 22, 22}; }

    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    void schedule();

    std::weak_ptr<KXAConnectionWarningDelegate> m_delegate;
    platform::ui::Color m_mainColor{0.663, 0.012, 0.161, 0.8};
    platform::ui::Color m_mainBorderColor{0.663, 0.012, 0.161, 1.0};
    std::shared_ptr<platform::Timer> m_closeTimer;
};
