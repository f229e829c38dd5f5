/*
 * Animates a view's change of content by playing between two pictures of it, one taken before the
 * change and one after. The calls go in order: beginWithView takes the first picture, the setters
 * choose type and properties, the caller changes the view, and commitWithDuration takes the second
 * picture and starts the run. The pictures move on a temporary layer above the view's own content,
 * and the end of the carrying animation removes that layer. One shared transition exists at a
 * time, and a run number keeps a late stop from an earlier run from ending the present one.
 */
#include "src/shell/userviews/transitions/F2ViewTransition.h"

#include <cmath>

#include "platform/ui/AnimationGroup.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"

using platform::ui::AnimationGroup;
using platform::ui::BasicAnimation;
using platform::ui::FillMode;
using platform::ui::Layer;
using platform::ui::Point;
using platform::ui::Transform3D;

namespace {

// Null while no transition is under way; beginWithView fills it and finish empties it.
std::shared_ptr<F2ViewTransition>& transitionCurrent() {
    static std::shared_ptr<F2ViewTransition> current;
    return current;
}

constexpr double kHalfPi = 1.5707964;

double transitionRadians(double degrees) { return degrees * M_PI / 180.0; }

// The layer operations: the new step acts first, then what was there.
Transform3D transitionRotate(const Transform3D& t, double angle, double x, double y, double z) {
    return Transform3D::rotation(angle, x, y, z).concat(t);
}

Transform3D transitionTranslate(const Transform3D& t, double x, double y, double z) {
    return Transform3D::translation(x, y, z).concat(t);
}

// Not being removed on completion lets the fill mode hold the end value. The begin time counts on
// the clock of whatever the animation is added to: its group's, or the layer's.
std::shared_ptr<BasicAnimation> transitionAnimation(const std::string& keyPath, platform::ui::AnimationValue from,
                                                    platform::ui::AnimationValue to, double begin, double duration,
                                                    FillMode fill) {
    auto animation = BasicAnimation::create(keyPath);
    animation->setFromValue(std::move(from));
    animation->setToValue(std::move(to));
    animation->setBeginTime(begin);
    animation->setDuration(duration);
    animation->setFillMode(fill);
    animation->setRemovedOnCompletion(false);
    return animation;
}

// A black layer over a picture: its opacity darkens or lightens it.
std::shared_ptr<Layer> transitionShade(const std::shared_ptr<Layer>& picture, double opacity) {
    // A missing picture gives no shade, and transitionFadeShade accepts that, so callers need no
    // check. As a sublayer the shade turns and moves with its picture.
    if (!picture) return nullptr;
    auto shade = Layer::create();
    shade->setFrame(picture->bounds());
    shade->setBackgroundColor(platform::ui::Color::black());
    shade->setOpacity(opacity);
    picture->addSublayer(shade);
    return shade;
}

void transitionFadeShade(const std::shared_ptr<Layer>& shade, double from, double to, double begin, double duration) {
    if (!shade) return;
    auto fade = transitionAnimation("opacity", from, to, begin, duration, FillMode::Both);
    fade->setTimingFunction(platform::ui::TimingFunction::easeIn());
    shade->addAnimation(fade, "opacity");
}

// Accepts only an array of exactly two numbers, so [10, 20] gives the point (10, 20); anything
// else counts as no point.
std::optional<Point> transitionPoint(const platform::Value& properties, const char* key) {
    const auto* value = properties.find(key);
    const auto* pair = value ? value->arrayPtr() : nullptr;
    if (!pair || pair->size() != 2 || !(*pair)[0].isNumber() || !(*pair)[1].isNumber()) return std::nullopt;
    return Point{(*pair)[0].doubleValue(), (*pair)[1].doubleValue()};
}

}  // namespace

// Tells the transition that one run's carrying animation stopped.
class F2ViewTransition::RunEnd : public platform::ui::AnimationDelegate {
public:
    // The weak pointer keeps the delegate from prolonging the transition's life, and the number
    // ties it to the run that made it.
    RunEnd(std::weak_ptr<F2ViewTransition> transition, unsigned run) : m_transition(std::move(transition)), m_run(run) {}
    void animationDidStop(platform::ui::Animation&, bool) override {
        if (auto transition = m_transition.lock()) transition->endRun(m_run);
    }

private:
    std::weak_ptr<F2ViewTransition> m_transition;
    unsigned m_run;
};

// --- The class-wide transition.

void F2ViewTransition::beginWithView(const std::shared_ptr<platform::ui::View>& view) {
    if (!view) return;
    auto& current = transitionCurrent();
    if (!current) current = std::make_shared<F2ViewTransition>();
    current->m_view = view;
    current->m_transitionType = 0;
    current->m_from = imageFromView(view);
}

void F2ViewTransition::setTransition(int type) {
    if (auto& current = transitionCurrent()) current->m_transitionType = type;
}

void F2ViewTransition::setTransitionProperties(const platform::Value& properties) {
    if (auto& current = transitionCurrent()) current->m_transitionProperties = properties;
}

// The local copy keeps the transition alive through the call even if the shared pointer is cleared
// meanwhile.
void F2ViewTransition::commitWithDuration(double duration) {
    const auto current = transitionCurrent();
    if (!current) return;
    current->m_to = imageFromView(current->m_view);
    current->animateWithDuration(duration);
}

std::shared_ptr<F2ViewTransition> F2ViewTransition::currentTransition() { return transitionCurrent(); }

std::shared_ptr<platform::ui::Image> F2ViewTransition::imageFromView(const std::shared_ptr<platform::ui::View>& view) {
    if (!view) return nullptr;
    // Pending layout is done first so that the picture shows the view's present state, which
    // matters for the second picture, taken right after a change.
    view->layoutIfNeeded();
    const auto bounds = view->bounds();
    auto context = platform::ui::GraphicsContext::createBitmap(view->frame().size, platform::ui::Screen::main().scale());
    // Moves the bounds' origin to the picture's corner; without it a view scrolled by 100 would be
    // drawn 100 points off.
    context->translate(-bounds.x(), -bounds.y());
    platform::ui::ViewRenderer::render(*view, *context);
    return context->makeImage();
}

F2ViewTransition::F2ViewTransition() = default;
F2ViewTransition::~F2ViewTransition() = default;

// No image, or one without a positive size, gives null, and the animations then go on without that
// picture.
std::shared_ptr<Layer> F2ViewTransition::layerWithImage(const std::shared_ptr<platform::ui::Image>& image) {
    if (!image) return nullptr;
    const auto size = image->size();
    if (!(size.width > 0) || !(size.height > 0)) return nullptr;
    auto layer = Layer::create();
    // Puts the pivot at the far corner (w, h), which the hinge transforms in rotateAnimation count
    // on; zoom and swap set it back to the centre.
    layer->setAnchorPoint({1, 1});
    layer->setFrame({0, 0, size.width, size.height});
    layer->setContents(image);
    return layer;
}

void F2ViewTransition::animateWithDuration(double duration) {
    if (!m_view) return;
    // Raised before anything else, so that the new delegate carries the new number and a stop
    // caused by removing the old layer no longer matches.
    ++m_run;
    switch (m_transitionType) {
        case 5:
        case 6: zoomAnimation(m_transitionType, duration); break;
        case 7:
        case 8: swapAnimation(m_transitionType, duration); break;
        case 2:
        case 3:
        case 4: rotateAnimation(m_transitionType, duration); break;
        // Type 0, type 1 and unknown types all play rotation 1.
        default: rotateAnimation(1, duration); break;
    }
}

// Drops the layer of an earlier run, then adds a black one over the view's content; the black
// shows wherever the pictures don't reach.
void F2ViewTransition::setUpTransitionLayer(bool perspective) {
    if (m_transitionLayer) m_transitionLayer->removeFromSuperlayer();
    m_transitionLayer = Layer::create();
    m_transitionLayer->setFrame(m_view->bounds());
    m_transitionLayer->setBackgroundColor(platform::ui::Color::black());
    m_transitionLayer->setAnchorPoint({0.5, 0.5});
    if (perspective) {
        Transform3D t;
        // Makes depth visible: without this term a turning picture would only look squeezed. As a
        // sublayer transform it acts on both pictures.
        t.m[2][3] = kPerspective;
        m_transitionLayer->setSublayerTransform(t);
    }
    m_view->layer()->addSublayer(m_transitionLayer);
}

// Type 5 grows the new picture from 5% to full size over the old one; type 6 shrinks the old one
// to 5% and uncovers the new. A picture 320 wide is 16 wide at its smallest.
void F2ViewTransition::zoomAnimation(int type, double duration) {
    setUpTransitionLayer(false);
    const auto from = layerWithImage(m_from);
    const auto to = layerWithImage(m_to);
    for (const auto& picture : {from, to}) {
        if (!picture) continue;
        picture->setAnchorPoint({0.5, 0.5});
        // Changing the anchor shifts a layer, so the frame is set again afterwards.
        picture->setFrame(m_transitionLayer->bounds());
    }
    const Transform3D small = Transform3D::scale(0.05, 0.05, 1);
    const bool in = type == 5;
    std::vector<std::shared_ptr<platform::ui::Animation>> members{
        transitionAnimation("transform", in ? small : Transform3D{}, in ? Transform3D{} : small, 0, duration,
                            FillMode::Removed)};
    const auto fromPoint = transitionPoint(m_transitionProperties, kFromPointKey);
    const auto toPoint = transitionPoint(m_transitionProperties, kToPointKey);
    // Movement needs both points; with one missing or malformed the picture scales in place.
    if (fromPoint && toPoint)
        members.push_back(transitionAnimation("position", *fromPoint, *toPoint, 0, duration, FillMode::Removed));
    auto group = AnimationGroup::create(std::move(members));
    group->setDelegate(runEnd());
    group->setDuration(duration);
    // The members don't fill, so the group holds the last state until finish removes the layer;
    // otherwise the picture would jump back for a moment.
    group->setFillMode(FillMode::Both);
    group->setRemovedOnCompletion(false);

    const auto& below = in ? from : to;
    const auto& above = in ? to : from;
    if (below) m_transitionLayer->addSublayer(below);
    if (above) m_transitionLayer->addSublayer(above);
    // Without the moving picture the group still runs, on the transition layer, so that the
    // transition ends.
    (above ? above : m_transitionLayer)->addAnimation(group, kAnimationKey);
}

// Turns the pictures like two neighbouring sides of a box. The old one lies flat, the new one
// stands at a right angle on one of its edges, and the whole layer turns a quarter until the new
// one is flat.
void F2ViewTransition::rotateAnimation(int type, double duration) {
    setUpTransitionLayer(true);
    const double w = m_view->bounds().width();
    const double h = m_view->bounds().height();
    const auto from = layerWithImage(m_from);
    const auto to = layerWithImage(m_to);
    const auto fromShade = transitionShade(from, 0);
    const auto toShade = transitionShade(to, 1);

    Transform3D toTransform;
    std::vector<std::pair<const char*, double>> turn;
    switch (type) {
        case 2:
            toTransform = transitionTranslate(transitionRotate({}, kHalfPi, 0, 1, 0), w, 0, 0);
            turn = {{"sublayerTransform.translation.x", -w / 2},
                    {"sublayerTransform.rotation.y", -kHalfPi},
                    {"sublayerTransform.translation.z", -w / 2}};
            break;
        case 3:
            toTransform = transitionRotate(transitionTranslate({}, 0, -h, 0), kHalfPi, 1, 0, 0);
            turn = {{"sublayerTransform.translation.y", h / 2},
                    {"sublayerTransform.rotation.x", -kHalfPi},
                    {"sublayerTransform.translation.z", -h / 2}};
            break;
        case 4:
            toTransform = transitionTranslate(transitionRotate({}, -kHalfPi, 1, 0, 0), 0, h, 0);
            turn = {{"sublayerTransform.translation.y", -h / 2},
                    {"sublayerTransform.rotation.x", kHalfPi},
                    {"sublayerTransform.translation.z", -h / 2}};
            break;
        default:
            // Of two combined steps the outer one acts first: here the picture turns about its
            // right edge, then moves left by w, so it hinges on the old picture's left edge.
            toTransform = transitionRotate(transitionTranslate({}, -w, 0, 0), -kHalfPi, 0, 1, 0);
            // Turning about the centre leaves the new picture w/2 too far left and w/2 too near;
            // the shifts make up for that. For w = 320 they are 160 and -160, and the picture ends
            // exactly over the view.
            turn = {{"sublayerTransform.translation.x", w / 2},
                    {"sublayerTransform.rotation.y", kHalfPi},
                    {"sublayerTransform.translation.z", -w / 2}};
            break;
    }
    if (from) {
        from->setTransform({});
        m_transitionLayer->addSublayer(from);
    }
    if (to) {
        to->setTransform(toTransform);
        m_transitionLayer->addSublayer(to);
    }

    std::vector<std::shared_ptr<platform::ui::Animation>> members;
    // No start value is given, so each step runs from the layer's present value.
    for (const auto& [keyPath, value] : turn) {
        auto step = BasicAnimation::create(keyPath);
        step->setToValue(value);
        step->setDuration(duration);
        step->setFillMode(FillMode::Both);
        step->setRemovedOnCompletion(false);
        members.push_back(step);
    }
    auto group = AnimationGroup::create(std::move(members));
    group->setDelegate(runEnd());
    group->setDuration(duration);
    group->setFillMode(FillMode::Both);
    group->setRemovedOnCompletion(false);
    m_transitionLayer->addAnimation(group, kAnimationKey);

    // The old side darkens while the new one lightens, over the same time as the turn.
    transitionFadeShade(fromShade, 0, 1, 0, duration);
    transitionFadeShade(toShade, 1, 0, 0, duration);
}

// The pictures swing apart to opposite sides and change places in depth; s mirrors the movement
// for the other type. A run lasts longer than the given duration by kSwapExtraDuration.
void F2ViewTransition::swapAnimation(int type, double duration) {
    setUpTransitionLayer(true);
    const double s = type == 7 ? 1 : -1;
    const double total = duration + kSwapExtraDuration;
    const double w = m_view->bounds().width();
    const auto from = layerWithImage(m_from);
    const auto to = layerWithImage(m_to);
    for (const auto& picture : {to, from}) {
        if (!picture) continue;
        picture->setAnchorPoint({0.5, 0.5});
        picture->setFrame(picture->bounds());
        m_transitionLayer->addSublayer(picture);
    }
    const auto toShade = transitionShade(to, 1);
    const auto fromShade = transitionShade(from, 0);
    const auto& clockLayer = from ? from : m_transitionLayer;
    // The present time on the layer's own clock plus 10 ms. Both groups and both shades share it,
    // so they stay in step.
    const double start = clockLayer->convertTime(platform::ui::Animation::currentMediaTime(), nullptr) + 0.01;

    const Transform3D p1 = transitionTranslate(transitionRotate({}, transitionRadians(-30 * s), 0, 1, 0), s * w / 1.25, 0,
                                               -w / 2);
    // Built on p1, so the turns add up: -30 and then 10 degrees leave the old picture turned by
    // 20, farther back.
    const Transform3D p2 =
        transitionTranslate(transitionRotate(p1, transitionRadians(10 * s), 0, 1, 0), -s * w / 1.25, 0, -w / 2);
    const Transform3D q0 = Transform3D::translation(0, 0, -w);
    const Transform3D q1 =
        transitionRotate(transitionTranslate(q0, -s * w / 1.25, 0, w / 2), transitionRadians(30 * s), 0, 1, 0);
    // The turns of 30 and -30 cancel and so do the shifts. For w = 320 and s = 1 the new picture
    // goes from depth -320 through x = -256, depth -160, to its natural place.
    const Transform3D q2 =
        transitionTranslate(transitionRotate(q1, transitionRadians(-30 * s), 0, 1, 0), s * w / 1.25, 0, w / 2);

    // Each half takes total / 2 and they meet at b, so nothing jumps. The second half doesn't fill
    // backwards, or it would show b during the first.
    auto twoStep = [&](const Transform3D& a, const Transform3D& b, const Transform3D& c) {
        auto group = AnimationGroup::create({transitionAnimation("transform", a, b, 0, total / 2, FillMode::Backwards),
                                             transitionAnimation("transform", b, c, total / 2, total / 2,
                                                                 FillMode::Forwards)});
        group->setBeginTime(start);
        group->setDuration(total);
        group->setFillMode(FillMode::Both);
        group->setRemovedOnCompletion(false);
        return group;
    };
    if (from) from->addAnimation(twoStep(Transform3D{}, p1, p2), "transform");
    transitionFadeShade(fromShade, 0, 1, start, total);
    auto toGroup = twoStep(q0, q1, q2);
    // Only this group reports the end; the old picture's group has the same start and length, so
    // one report is enough.
    toGroup->setDelegate(runEnd());
    // Without the new picture the group still runs, on the transition layer, so that the
    // transition ends.
    (to ? to : m_transitionLayer)->addAnimation(toGroup, "transform");
    transitionFadeShade(toShade, 1, 0, start, total);
}

// Call it after m_run has been raised, as it stores the number of the moment. The transition has
// to be owned by a shared pointer, or the weak one is empty and the end is never reported.
std::shared_ptr<platform::ui::AnimationDelegate> F2ViewTransition::runEnd() {
    return std::make_shared<RunEnd>(weak_from_this(), m_run);
}

void F2ViewTransition::endRun(unsigned run) {
    // An earlier run's animation stopping says nothing about the one playing now.
    if (run != m_run) return;
    finish();
}

// Ends the transition whichever run the animation belonged to, unlike endRun, which compares
// numbers.
void F2ViewTransition::animationDidStop(platform::ui::Animation&, bool) { finish(); }

void F2ViewTransition::finish() {
    // Clearing the shared pointer below may drop the last owner, so this one keeps the object
    // alive until the method returns.
    const auto keep = shared_from_this();
    if (m_transitionLayer) m_transitionLayer->removeFromSuperlayer();
    m_transitionLayer.reset();
    // Cleared only if it still points here, so that a transition which isn't the shared one leaves
    // that in place.
    if (transitionCurrent().get() == this) transitionCurrent().reset();
}
