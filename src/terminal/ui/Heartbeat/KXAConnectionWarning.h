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

    const std::weak_ptr<KXAConnectionWarningDelegate>& delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<KXAConnectionWarningDelegate> delegate) { m_delegate = std::move(delegate); }
    const platform::ui::Color& mainColor() const { return m_mainColor; }
    void setMainColor(const platform::ui::Color& color);
    const platform::ui::Color& mainBorderColor() const { return m_mainBorderColor; }
    void setMainBorderColor(const platform::ui::Color& color);
    void resetTimer();
    void close();
    // A touch that began in the box and is still down inside it.
    bool checkboxPressed() const { return m_checkboxPressed; }
    static platform::ui::Rect checkboxRect() { return {90, 100, 22, 22}; }

    // The box is ticked by a touch that begins and ends inside it, without leaving it between.
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    void draw(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) override;
    bool drawsContent() const override { return true; }

private:
    void schedule();
    bool inCheckbox(const platform::ui::TouchSet& touches) const;
    void drawBackground(const platform::ui::Rect& rect, platform::ui::GraphicsContext& context, double radius, double lineWidth) const;
    void drawTitle(const platform::ui::Rect& rect, platform::ui::GraphicsContext& context, double radius, double lineWidth) const;
    void drawCheckbox(const platform::ui::Rect& box, platform::ui::GraphicsContext& context) const;
    void drawLabels(const platform::ui::Rect& rect, platform::ui::GraphicsContext& context) const;
    void drawIndicator(const platform::ui::Rect& square, platform::ui::GraphicsContext& context, int barCount) const;

    std::weak_ptr<KXAConnectionWarningDelegate> m_delegate;
    platform::ui::Color m_mainBorderColor{0.663, 0.012, 0.161, 1.0};
    platform::ui::Color m_mainColor{0.663, 0.012, 0.161, 0.8};
    bool m_checkboxPressed = false;
    std::shared_ptr<platform::Timer> m_closeTimer;
};
