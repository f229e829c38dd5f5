#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class F2FlightLeg;
class F2FlightLegExtra;

// A flight: its legs in travel order and, once the details are known, one extra entry per leg.
class F2Flight {
public:
    using Legs = std::vector<std::shared_ptr<F2FlightLeg>>;
    using Extras = std::vector<std::shared_ptr<F2FlightLegExtra>>;

    explicit F2Flight(Legs legs) : m_legs(std::move(legs)) {}
    // Throws std::invalid_argument when the counts differ.
    F2Flight(Legs legs, Extras extras);

    const Legs& legs() const { return m_legs; }
    const std::optional<Extras>& legsExtraInfo() const { return m_extras; }
    std::shared_ptr<F2FlightLeg> firstLeg() const { return m_legs.empty() ? nullptr : m_legs.front(); }
    std::shared_ptr<F2FlightLeg> lastLeg() const { return m_legs.empty() ? nullptr : m_legs.back(); }
    bool hasExtraInfo() const { return m_extras.has_value(); }

private:
    Legs m_legs;
    std::optional<Extras> m_extras;
};
