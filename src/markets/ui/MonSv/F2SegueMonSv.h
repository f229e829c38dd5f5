#pragma once

#include <memory>
#include <string>

class F2Segue;
class F2UserContext;
class F2MonSvGridViewController;
struct F2MonSvControlsConfig;

// The monitor-service segues: a component opens on its own screen in the Markets app.
namespace F2SegueMonSv {

// The controls a component's screen offers: "SOVR" no toggle; every other component all three.
// The configurations are made once and shared.
std::shared_ptr<const F2MonSvControlsConfig> controlConfigForComponent(const std::string& componentID);

// The screen of a component: "WCDS", "CDX", "SOVR", "WB" and "SOVM" have their own, any other the
// plain grid with all three controls.
std::shared_ptr<F2MonSvGridViewController> screenForComponent(const std::shared_ptr<F2UserContext>& userContext,
                                                              const std::string& title, const std::string& componentID);

// Opens the component in the Markets app. Pad: with `refreshMarketList` the markets list marks the
// component; phone: a Markets stack set up before is popped to its root first.
std::shared_ptr<F2Segue> monSvSegueWithTitle(const std::string& title, const std::string& componentID, bool refreshMarketList);

}  // namespace F2SegueMonSv
