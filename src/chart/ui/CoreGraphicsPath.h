#pragma once

#include <vector>

#include "src/chart/engine/Renderer.h"

namespace Kestrolan::Mobile::UI {

// The recorded points of a path and where its subpaths close. Points with a coordinate that is
// not finite are left out.
class CoreGraphicsPath : public Path {
public:
    CoreGraphicsPath(float x, float y);
    void LineTo(float x, float y) override;
    void Close() override;
    const std::vector<float>& Xs() const { return xs_; }
    const std::vector<float>& Ys() const { return ys_; }
    // Point counts at which a subpath was closed.
    const std::vector<std::size_t>& Closes() const { return closes_; }

private:
    std::vector<float> xs_;
    std::vector<float> ys_;
    std::vector<std::size_t> closes_;
};

}  // namespace Kestrolan::Mobile::UI
