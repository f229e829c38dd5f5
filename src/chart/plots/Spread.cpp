/*
 * Fills the band between two series, coloured by which one is higher. Render walks the visible
 * positions along the first series and, at a crossing or at the end, returns along the second to
 * complete the outline. FillSegment then paints that piece and a new path starts at the crossing.
 */
#include "src/chart/plots/Spread.h"

#include <cmath>
#include <limits>

#include "src/chart/engine/Numbers.h"

#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::UI {

namespace {
// The loops are bounded by the first series, so a shorter second one answers NaN past its end.
double SpreadAt(const std::shared_ptr<Util::Timeseries>& s, int i) {
    if (!s || i < 0 || i >= s->GetLength()) return kNaN;
    return s->GetValue(i);
}
}  // namespace

Spread::Spread(int above, int below, std::shared_ptr<Util::Timeseries> first, std::shared_ptr<Util::Timeseries> second,
               double minimum, double maximum)
    : Plot(first, minimum, maximum), above_(above), below_(below), first_(std::move(first)), second_(std::move(second)) {}

// One pair of values decides the colour, because a piece ends where the order of the two series
// flips.
void Spread::FillSegment(Renderer& renderer, const std::shared_ptr<Path>& path, double a, double b) {
    int colour = 0;
    bool set = false;
    if (a > b) {
        colour = above_;
        set = true;
    } else if (a < b) {
        colour = below_;
        set = true;
    }
    // A transparent side is set and filled as well: a later segment whose values are equal takes the
    // current colour, which must then be that clear one, not an earlier visible one.
    if (set) renderer.SetFillColour(colour);
    renderer.FillPath(path);
}

void Spread::Render(Renderer& renderer) {
    if (!IsVisible() || !first_ || !second_) return;
    const int length = first_->GetLength();
    if (length < 2) return;
    const float step = GetStep();
    const float left = area_.left;
    int first = FindFirstVisiblePointForArea(area_);
    if (first > 0) --first;
    int last = FindLastVisiblePointForArea(area_);
    if (last < length - 1) ++last;
    double a = SpreadAt(first_, first), b = SpreadAt(second_, first);
    float x = left + step * static_cast<float>(first) + step * 0.5f + 0.5f;
    // Leading positions lacking either value are skipped, with x kept in step with the index.
    while ((std::isnan(a) || std::isnan(b)) && first < length - 1) {
        ++first;
        a = SpreadAt(first_, first);
        b = SpreadAt(second_, first);
        x += step;
    }
    // A band needs at least two positions.
    if (first >= length - 1 || first + 1 > last) return;
    float yA = GetY(a), yB = GetY(b);
    auto path = renderer.BeginPath(x, yA);
    int s = first;
    auto walkBack = [&](int from, int to) {
        for (int j = from; j >= to; --j)
            path->LineTo(left + step * static_cast<float>(j) + step * 0.5f, GetY(SpreadAt(second_, j)));
    };
    for (int i = first; i + 1 <= last; ++i) {
        const double na = SpreadAt(first_, i + 1), nb = SpreadAt(second_, i + 1);
        const float yNa = GetY(na), yNb = GetY(nb);
        const float nx = x + step;
        // Strict on both sides: values that merely become equal do not end the piece.
        if ((a < b && na > nb) || (a > b && na < nb)) {
            const float slopeA = (yNa - yA) / step, slopeB = (yNb - yB) / step;
            // Solves yA + slopeA * dx = yB + slopeB * dx. With step 10, yA going from 40 to 20 and
            // yB staying at 30, the slopes are -2 and 0, so dx is 5 and the lines meet at y 30.
            const float dx = (yB - yA) / (slopeA - slopeB);
            const float cx = x + dx, cy = yA + slopeA * dx;
            path->LineTo(x, yA);
            path->LineTo(cx, cy);
            path->LineTo(cx, cy);
            if (i >= s) walkBack(i, s);
            // a and b still hold the values before the crossing, which give this piece its side.
            FillSegment(renderer, path, a, b);
            path = renderer.BeginPath(cx, cy);
            // The next walk back must stop at the first position after the crossing. x and yA move
            // to the crossing itself, while nx was computed beforehand and stays on the grid.
            s = i + 1;
            x = cx;
            yA = cy;
        }
        path->LineTo(x, yA);
        path->LineTo(nx, yNa);
        a = na;
        b = nb;
        yA = yNa;
        yB = yNb;
        x = nx;
    }
    path->LineTo(x, yB);
    // If the last interval held a crossing, s equals last and the walk adds nothing, leaving a
    // triangle.
    walkBack(last - 1, s);
    FillSegment(renderer, path, a, b);
}

}  // namespace Kestrolan::Mobile::UI
