/*
 * Checks map geometry and the map view built on it: fitted regions, annotation views and their
 * reuse, selection with callouts, dragging, and the user's position. The fixture puts a 320 by 200
 * map in a window, centred on one known coordinate, with a Recorder as delegate. The Recorder
 * turns callbacks into lines of text, so a test can compare their order, and supplies its own pins
 * when customPins is set. Frames are read after the window has been laid out, and touches take
 * effect once the loop has been pumped. The location device is shared, so it is reset on both
 * sides of each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/location/LocationManager.h"
#include "platform/location/MapGeometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapView.h"
#include "platform/ui/ViewRenderer.h"
#include "testing/support/TestOutput.h"
#include "ScreenTestSupport.h"

namespace {

using namespace platform::ui;
using platform::location::Coordinate;
using platform::location::CoordinateRegion;
using platform::location::MapAnnotation;

// The fixture centres the map here, so this coordinate falls on the view's middle, (160, 100).
// Several expectations below rest on that.
constexpr Coordinate kTimesSquare{40.7580, -73.9855};

class Place : public MapAnnotation {
public:
    Place(std::string title, Coordinate at, std::string subtitle = {})
        : title_(std::move(title)), subtitle_(std::move(subtitle)), at_(at) {}
    Coordinate coordinate() const override { return at_; }
    std::optional<std::string> title() const override { return title_; }
    std::optional<std::string> subtitle() const override {
        // An empty text counts as no subtitle, so a Place built from a title and a coordinate
        // reports none. title() makes no such distinction and returns a value even when it is
        // empty.
        if (subtitle_.empty()) return std::nullopt;
        return subtitle_;
    }

private:
    std::string title_, subtitle_;
    Coordinate at_;
};

struct Recorder : MapViewDelegate {
    // Lines such as "select Beta", in the order the callbacks came. Most tests compare the whole
    // list, so an extra or missing callback fails as surely as a wrong order.
    std::vector<std::string> events;
    bool customPins = false;
    void mapViewRegionWillChange(MapView&, bool) override { events.push_back("will"); }
    void mapViewRegionDidChange(MapView&, bool) override { events.push_back("did"); }
    std::shared_ptr<AnnotationView> mapViewViewForAnnotation(MapView& map,
                                                             const std::shared_ptr<MapAnnotation>& annotation) override {
        // Returning null leaves the choice of view to the map. The user's own position must take
        // this way out even with customPins set, or it would be drawn as one more pin.
        if (!customPins || std::dynamic_pointer_cast<UserLocation>(annotation)) return nullptr;
        // A dequeued view served another annotation before, so it is handed the new one. With
        // nothing to reuse the result is null and a pin is made under the same identifier, "pin",
        // which is what lets it be found here after its removal.
        auto view = map.dequeueReusableAnnotationViewWithIdentifier("pin");
        if (view) {
            events.push_back("reused");
            view->setAnnotation(annotation);
        } else {
            view = PinAnnotationView::create(annotation, "pin");
        }
        // New and reused views both pass through here, so a reused one gets a fresh accessory
        // button as well.
        view->setCanShowCallout(true);
        view->setRightCalloutAccessoryView(Button::create(ButtonType::DetailDisclosure, {0, 0, 22, 22}));
        return view;
    }
    void mapViewDidAddAnnotationViews(MapView&, const std::vector<std::shared_ptr<AnnotationView>>& views) override {
        // One line stands for a whole batch: two annotations added together give "added 2", not
        // two lines.
        events.push_back("added " + std::to_string(views.size()));
    }
    void mapViewDidSelectAnnotationView(MapView&, AnnotationView& view) override {
        events.push_back("select " + view.annotation()->title().value_or(""));
    }
    void mapViewDidDeselectAnnotationView(MapView&, AnnotationView& view) override {
        events.push_back("deselect " + view.annotation()->title().value_or(""));
    }
    void mapViewCalloutAccessoryControlTapped(MapView&, AnnotationView& view, Control&) override {
        events.push_back("accessory " + view.annotation()->title().value_or(""));
    }
};

TEST(MapGeometryTest, DistancesAndRegionsAgreeAcrossLatitudes) {
    struct Case {
        Coordinate centre;
        double metres;
    };
    // The places cover the equator and both hemispheres, since a degree of longitude shrinks away
    // from the equator. The tolerance is one percent of the distance: 10 m for 1000 m, 500 m for
    // 50,000 m.
    const Case cases[] = {{{0, 0}, 1000}, {kTimesSquare, 8046.72}, {{51.5074, -0.1278}, 402.336}, {{-33.86, 151.21}, 50'000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.centre.latitude));
        const auto region = platform::location::regionMakeWithDistance(c.centre, c.metres, c.metres);
        // Half the span on either side of the centre gives the region's east and west edges, whose
        // distance must come back as the metres asked for.
        const auto east = platform::location::mapPointForCoordinate(
            {c.centre.latitude, c.centre.longitude + region.span.longitudeDelta / 2});
        const auto west = platform::location::mapPointForCoordinate(
            {c.centre.latitude, c.centre.longitude - region.span.longitudeDelta / 2});
        EXPECT_NEAR(platform::location::metersBetweenMapPoints(east, west), c.metres, c.metres * 0.01);
        const auto back = platform::location::coordinateForMapPoint(platform::location::mapPointForCoordinate(c.centre));
        // A billionth of a degree of latitude is about a tenth of a millimetre, so the round trip
        // is held to be nearly exact.
        EXPECT_NEAR(back.latitude, c.centre.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.centre.longitude, 1e-9);
    }
}

class MapViewTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        platform::location::LocationDevice::shared().resetForTesting();
        window = makeWindow();
        map = MapView::create({0, 0, 320, 200});
        map->setDelegate(recorder);
        window->addSubview(map);
        map->setRegion(map->regionThatFits(platform::location::regionMakeWithDistance(kTimesSquare, 2000, 2000)));
        // Setting the region can itself report changes to the delegate. Clearing afterwards keeps
        // those lines out of the lists the tests compare.
        recorder->events.clear();
        window->layoutIfNeeded();
    }
    void TearDown() override {
        // The map and the window are let go before the device is reset, so the fixture no longer
        // holds a map that could be using the device at that moment.
        map.reset();
        window.reset();
        platform::location::LocationDevice::shared().resetForTesting();
        ScreenTest::TearDown();
    }
    // A tap of one finger at a point of the map.
    void tapAt(Point p) {
        // The finger works in window coordinates, so the map point is converted first.
        // Constructing it puts the finger down, lift() ends the touch, and the pump lets queued
        // work run before the caller looks at the result.
        screen_test::Finger finger(window, map->convertPoint(p, window.get()));
        finger.lift();
        loop().pump();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<MapView> map;
    // Made with the fixture, so it exists when SetUp hands it to the map, and held here so that it
    // lasts for the whole test whatever kind of reference the map keeps.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(MapViewTest, FittedRegionHasTheViewsProportionsAndPointsMapBothWays) {
    const auto r = map->region();
    const auto north = platform::location::mapPointForCoordinate({r.center.latitude + r.span.latitudeDelta / 2, r.center.longitude});
    const auto south = platform::location::mapPointForCoordinate({r.center.latitude - r.span.latitudeDelta / 2, r.center.longitude});
    const auto east = platform::location::mapPointForCoordinate({r.center.latitude, r.center.longitude + r.span.longitudeDelta / 2});
    const auto west = platform::location::mapPointForCoordinate({r.center.latitude, r.center.longitude - r.span.longitudeDelta / 2});
    // The wider side keeps its 2 km; the other grows to the view's proportions.
    EXPECT_NEAR(platform::location::metersBetweenMapPoints(east, west), 2000 * 320.0 / 200, 20);
    EXPECT_NEAR(platform::location::metersBetweenMapPoints(north, south), 2000, 20);

    const auto middle = map->convertCoordinateToPoint(kTimesSquare, nullptr);
    EXPECT_NEAR(middle.x, 160, 0.5);
    EXPECT_NEAR(middle.y, 100, 0.5);
    // Two opposite corners and one uneven inner point are tried, so an error in offset or scale on
    // either axis would show.
    for (const Point p : {Point{0, 0}, Point{320, 200}, Point{17, 143}}) {
        const auto back = map->convertCoordinateToPoint(map->convertPointToCoordinate(p, nullptr), nullptr);
        EXPECT_NEAR(back.x, p.x, 1e-6);
        EXPECT_NEAR(back.y, p.y, 1e-6);
    }
}

TEST_F(MapViewTest, AnnotationsGetTheDelegatesViewsWhichAreReusedAfterRemoval) {
    recorder->customPins = true;
    auto a = std::make_shared<Place>("Alpha", kTimesSquare);
    auto b = std::make_shared<Place>("Beta", Coordinate{40.7590, -73.9800});
    map->addAnnotations({a, b, a});
    EXPECT_EQ(map->annotations().size(), 2u) << "one annotation is placed once";
    auto viewA = map->viewForAnnotation(a.get());
    ASSERT_TRUE(viewA);
    EXPECT_EQ(viewA->reuseIdentifier(), "pin");
    EXPECT_EQ(viewA->accessibilityLabel(), "Alpha");
    map->removeAnnotation(a);
    EXPECT_EQ(map->viewForAnnotation(a.get()), nullptr);
    auto c = std::make_shared<Place>("Gamma", Coordinate{40.7570, -73.9900});
    map->addAnnotation(c);
    EXPECT_EQ(map->viewForAnnotation(c.get()), viewA) << "the removed view serves the next annotation";
    EXPECT_EQ(viewA->annotation(), c);
    // The repeated annotation is not counted, hence "added 2", and the removal writes nothing.
    // "reused" stands before "added 1" because the delegate is asked for a view before it is told
    // that the view was added.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"added 2", "reused", "added 1"}));

    // Without a view of the delegate's the map draws its standard pin, tip on the place.
    recorder->customPins = false;
    auto d = std::make_shared<Place>("Delta", kTimesSquare);
    map->addAnnotation(d);
    window->layoutIfNeeded();
    // The place is the map's middle, so a pin whose tip marks it has the middle of its bottom edge
    // at (160, 100): midX is 160 and maxY is 100.
    const auto frame = map->viewForAnnotation(d.get())->frame();
    EXPECT_NEAR(frame.midX(), 160, 0.5);
    EXPECT_NEAR(frame.maxY(), 100, 0.5);
}

TEST_F(MapViewTest, TappingAPinSelectsItAndItsCalloutsAccessoryTellsTheDelegate) {
    recorder->customPins = true;
    auto a = std::make_shared<Place>("Alpha", kTimesSquare, "1 Main St");
    // At 10 m to a point, 0.0095 degrees further west is about 800 m and 0.003 degrees further
    // south about 330 m. Beta's place is therefore near (80, 133), well clear of Alpha at (160,
    // 100).
    auto b = std::make_shared<Place>("Beta", Coordinate{40.7550, -73.9950});
    map->addAnnotations({a, b});
    window->layoutIfNeeded();
    recorder->events.clear();

    tapAt(map->viewForAnnotation(b.get())->frame().center());
    window->layoutIfNeeded();
    ASSERT_EQ(map->selectedAnnotations(), (std::vector<std::shared_ptr<MapAnnotation>>{b}));
    ASSERT_TRUE(map->calloutView());

    // Selecting from code while Beta is selected moves the selection: the event list below shows
    // "deselect Beta" before "select Alpha".
    map->selectAnnotation(a, false);
    window->layoutIfNeeded();
    auto callout = map->calloutView();
    ASSERT_TRUE(callout);
    std::vector<std::string> texts;
    for (const auto& sub : callout->subviews()) {
        // The cast skips the accessory button and whatever else is no label. Direct subviews are
        // visited in their order, so the title must come before the subtitle.
        if (auto label = std::dynamic_pointer_cast<Label>(sub)) texts.push_back(label->text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "1 Main St"}));
    EXPECT_LT(callout->frame().maxY(), map->viewForAnnotation(a.get())->frame().y() + 1) << "the callout sits over its pin";

    const auto accessory = map->viewForAnnotation(a.get())->rightCalloutAccessoryView();
    // The button's centre is given in its own coordinates and has to be converted to the map's,
    // which tapAt expects. The tap must reach the delegate as "accessory Alpha" and not count as a
    // tap on empty map.
    tapAt(accessory->convertPoint(accessory->bounds().center(), map.get()));
    EXPECT_EQ(map->selectedAnnotations().size(), 1u) << "a tap in the callout keeps the selection";

    // Close to the bottom left corner, away from both pins and the callout, so it counts as a tap
    // on the bare map and clears the selection.
    tapAt({5, 190});
    EXPECT_TRUE(map->selectedAnnotations().empty());
    EXPECT_FALSE(map->calloutView());
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"select Beta", "deselect Beta", "select Alpha", "accessory Alpha",
                                                          "deselect Alpha"}));
    // Removing the selected annotation takes its selection with it.
    map->selectAnnotation(b, false);
    map->removeAnnotation(b);
    EXPECT_TRUE(map->selectedAnnotations().empty());
    EXPECT_FALSE(map->calloutView());
}

TEST_F(MapViewTest, DragMovesTheRegionWithTheFingerAndPinchScalesIt) {
    const auto before = map->region();
    // Taken before the finger goes down, since the same point of the view shows another place once
    // the region has moved.
    const auto underFinger = map->convertPointToCoordinate({100, 100}, nullptr);
    {
        screen_test::Finger finger(window, {100, 100});
        // Five moves of 20 points take the finger from x = 100 to 200. The clock is moved on
        // before each, so the touches carry different times.
        for (double x = 120; x <= 200; x += 20) {
            platform::Clock::advance(0.02);
            finger.moveTo({x, 100});
        }
        finger.lift();
    }
    loop().pump();
    const auto nowAt = map->convertCoordinateToPoint(underFinger, nullptr);
    EXPECT_NEAR(nowAt.x, 200, 1) << "the place under the finger follows it";
    EXPECT_NEAR(nowAt.y, 100, 1);
    // A drag may move the centre but must not zoom, so the span stays the same almost to the last
    // digit.
    EXPECT_NEAR(map->region().span.longitudeDelta, before.span.longitudeDelta, 1e-12);
    ASSERT_FALSE(recorder->events.empty());
    // The first and last lines alone are fixed, so the number of callbacks during the drag is left
    // open.
    EXPECT_EQ(recorder->events.front(), "will");
    EXPECT_EQ(recorder->events.back(), "did");
}

TEST_F(MapViewTest, TheUsersPositionComesFromTheDeviceWhileShown) {
    map->setShowsUserLocation(true);
    EXPECT_FALSE(map->isUserLocationKnown());
    platform::location::LocationDevice::shared().feedLocation({40.7585, -73.9850, 10, platform::Clock::now()});
    // The position reaches the map through the loop and not within feedLocation, so the test has
    // to run the loop until it is known.
    ASSERT_TRUE(loop().runUntil([&] { return map->isUserLocationKnown(); }, 5));
    const auto annotations = map->annotations();
    ASSERT_EQ(annotations.size(), 1u);
    // Once known, the user's position is an annotation like others and counts in annotations().
    EXPECT_EQ(annotations.front(), map->userLocation());
    EXPECT_EQ(map->viewForAnnotation(map->userLocation().get())->accessibilityLabel(), "Current Location");

    recorder->customPins = true;
    map->addAnnotations({std::make_shared<Place>("Alpha", kTimesSquare, "1 Main St"),
                         std::make_shared<Place>("Beta", Coordinate{40.7550, -73.9950})});
    map->selectAnnotation(map->annotations().back(), false);
    window->layoutIfNeeded();
    // The picture is written for people to look at. The test checks that rendering succeeds, not
    // what it shows.
    ASSERT_TRUE(ViewRenderer::renderToPng(*map, testing_support::testOutputFolder() / "map-view-pins-callout.png", 2));

    map->setShowsUserLocation(false);
    // userLocation() still answers after hiding, but the object has no view on the map any more.
    EXPECT_EQ(map->viewForAnnotation(map->userLocation().get()), nullptr);
    // Hiding must also stop the map's location updates; a manager left running would be counted
    // here.
    EXPECT_EQ(platform::location::LocationDevice::shared().updatingManagers(), 0u);
}

}  // namespace
