/*
 * Builds a flight with details: extras belong to legs by index, so unequal counts throw before any
 * extra is stored.
 */
#include "src/flights/Model/F2Flight.h"

#include <string>

F2Flight::F2Flight(Legs legs, Extras extras) : m_legs(std::move(legs)) {
    if (extras.size() != m_legs.size()) {
        throw std::invalid_argument("A flight must have the same number of legs as extra info. Expected " + std::to_string(m_legs.size()) +
                                    " info but got " + std::to_string(extras.size()));
    }
    m_extras = std::move(extras);
}
