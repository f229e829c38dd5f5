#pragma once

#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"

class F2CommandParseContext;
class F2FlightSearchQuery;
class F2Segue;

// The flight schedules "Duz", on the phone only; its setup registers the "DUZ" command. Main
// thread only.
class F2DuzApp : public F2App {
public:
    static constexpr const char* kClassName = "F2DuzApp";

    explicit F2DuzApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    static bool shouldRegister(F2UserContext& userContext);
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }
    std::string name() const override { return kF2AppNameDuz; }
    std::string userDescription() const override { return "Duz"; }
    std::shared_ptr<F2LaunchIconView> createLaunchIconView() override;
    std::shared_ptr<F2Segue> launchSegue() override;
    void setup() override;
};

// "DUZ" alone, or "DUZ" with an origin, a destination and an optional carrier: "DUZ FROM NEW YORK
// TO LONDON WITH ZA", "DUZ TO LONDON FROM PARIS", "DUZ LONDON FROM PARIS", "DUZ JFK LHR".
class F2DuzParser : public F2CommandParser {
public:
    static constexpr const char* kMnemonic = "DUZ";
    explicit F2DuzParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
    // The query of a command with places, or none (also for the bare "DUZ").
    static std::shared_ptr<F2FlightSearchQuery> parseQuery(const F2Command& command);

private:
    static std::shared_ptr<F2FlightSearchQuery> duzQuery(F2CommandParseContext& context);
    static std::shared_ptr<F2FlightSearchQuery> explicitFromToQuery(F2CommandParseContext& context);
    static std::shared_ptr<F2FlightSearchQuery> explicitToFromQuery(F2CommandParseContext& context);
    static std::shared_ptr<F2FlightSearchQuery> toExplicitFromQuery(F2CommandParseContext& context);
    static std::shared_ptr<F2FlightSearchQuery> fromExplicitToQuery(F2CommandParseContext& context);
    static std::shared_ptr<F2FlightSearchQuery> fromToQuery(F2CommandParseContext& context);
    static void withAirline(F2CommandParseContext& context, F2FlightSearchQuery& query);
};

class F2DuzSegue {
public:
    F2DuzSegue() = delete;
    // The search screen, pushed only when the app's stack was never set up.
    static std::shared_ptr<F2Segue> launch();
    // The search screen with the result list on top, both over the same query.
    static std::shared_ptr<F2Segue> launchWithQuery(std::shared_ptr<F2FlightSearchQuery> query);
};
