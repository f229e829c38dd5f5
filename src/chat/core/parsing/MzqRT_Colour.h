/*
 * Stores a colour as three 64-bit integers that convert to and from JSON. A persistent room embeds
 * one as its summary colour.
 */
#pragma once

#include <string>
#include <vector>

#include "src/foundation/WqsGen/Entity.h"

namespace MzqRT {

// A colour by its components.
class Colour : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;

    const long long& getR() const { return mR; }
    long long& getR() { return mR; }
    void setR(const long long& value) { mR = value; }
    const long long& getG() const { return mG; }
    long long& getG() { return mG; }
    void setG(const long long& value) { mG = value; }
    const long long& getB() const { return mB; }
    long long& getB() { return mB; }
    void setB(const long long& value) { mB = value; }

private:
    // All three start at 0, so a default-constructed colour already has defined values to write.
    long long mR = 0;
    long long mG = 0;
    long long mB = 0;
};

}  // namespace MzqRT
