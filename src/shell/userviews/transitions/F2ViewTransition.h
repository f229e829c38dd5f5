#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/AnimationDelegate.h"

namespace platform::ui {
class Image;
class Layer;
class View;
}  // namespace platform::ui

// A whole-view transition between a picture of a view taken before it changes and one taken
// after, played in a layer laid over the view: a quarter turn of a cube (types 1 to 4; 0 and any
// type above 8 turn as 1), a zoom in (5) or out (6), a two-card swap (7, 8). One at a time: a
// class-wide current transition is made by `beginWithView`, started by `commitWithDuration` and
// ends, removing its layer, when its animation stops. A transition committed again while it
// plays drops the layer of the earlier run at once, and only the latest run's end ends it.
// Main thread only.
class F2ViewTransition : public platform::ui::AnimationDelegate, public std::enable_shared_from_this<F2ViewTransition> {
public:
    static constexpr const char* kAnimationKey = "F2ViewTransition";
    static constexpr const char* kFromPointKey = "fromPoint";
    static constexpr const char* kToPointKey = "toPoint";
    // The swap runs this much longer than asked.
    static constexpr double kSwapExtraDuration = 0.2;
    static constexpr double kPerspective = -0.001;

    // --- The class-wide transition.
    // Nothing without a view.
    static void beginWithView(const std::shared_ptr<platform::ui::View>& view);
    static void setTransition(int type);
    // Zoom only: "fromPoint" and "toPoint", arrays of two numbers (x, y).
    static void setTransitionProperties(const platform::Value& properties);
    static void commitWithDuration(double duration);
    static std::shared_ptr<F2ViewTransition> currentTransition();
    // A picture of the view's frame size at the screen's scale (empty for an empty view).
    static std::shared_ptr<platform::ui::Image> imageFromView(const std::shared_ptr<platform::ui::View>& view);

    F2ViewTransition();
    ~F2ViewTransition() override;

    const std::shared_ptr<platform::ui::View>& view() const { return m_view; }
    const std::shared_ptr<platform::ui::Layer>& transitionLayer() const { return m_transitionLayer; }
    const platform::Value& transitionProperties() const { return m_transitionProperties; }
    int transitionType() const { return m_transitionType; }
    const std::shared_ptr<platform::ui::Image>& from() const { return m_from; }
    const std::shared_ptr<platform::ui::Image>& to() const { return m_to; }

    void animateWithDuration(double duration);
    // Null for a missing or empty image; else a layer of the image's size anchored at (1, 1).
    static std::shared_ptr<platform::ui::Layer> layerWithImage(const std::shared_ptr<platform::ui::Image>& image);

    void animationDidStop(platform::ui::Animation& animation, bool finished) override;

private:
    class RunEnd;
    // The delegate of the animation that carries this run.
    std::shared_ptr<platform::ui::AnimationDelegate> runEnd();
    void endRun(unsigned run);
    // Removes the transition layer and ends the class-wide transition.
    void finish();

    void setUpTransitionLayer(bool perspective);
    void rotateAnimation(int type, double duration);
    void zoomAnimation(int type, double duration);
    void swapAnimation(int type, double duration);

    std::shared_ptr<platform::ui::View> m_view;
    std::shared_ptr<platform::ui::Layer> m_transitionLayer;
    platform::Value m_transitionProperties;
    int m_transitionType = 0;
    std::shared_ptr<platform::ui::Image> m_from;
    std::shared_ptr<platform::ui::Image> m_to;
    unsigned m_run = 0;
};
