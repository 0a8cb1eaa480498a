/*
 * Fills ellipses and polygons on a canvas row by row. The two functions are independent and keep
 * no state between calls.
 */
#include "Shapes.h"

#include <algorithm>
#include <vector>

namespace demo {

void Ellipse(Canvas& c, int cx, int cy, int rx, int ry, uint8_t colour) {
    if (rx <= 0 || ry <= 0) return;
    // The test is multiplied out to stay in whole numbers: with radii 3 and 2, (2, 1) gives 25
    // against 36 and is painted, (3, 1) gives 45 and is not.
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (static_cast<long>(x) * x * ry * ry + static_cast<long>(y) * y * rx * rx <= static_cast<long>(rx) * rx * ry * ry)
                c.put(cx + x, cy + y, colour);
}

void Poly(Canvas& c, std::initializer_list<std::pair<int, int>> points, uint8_t colour) {
    const std::vector<std::pair<int, int>> p(points);
    if (p.size() < 3) return;
    int top = p[0].second, bottom = p[0].second;
    for (const auto& q : p) top = std::min(top, q.second), bottom = std::max(bottom, q.second);
    for (int y = top; y <= bottom; ++y) {
        // Where each edge crosses this row's centre line, left to right.
        const double row = y + 0.5;
        std::vector<double> crossings;
        for (size_t i = 0; i < p.size(); ++i) {
            const auto& a = p[i];
            const auto& b = p[(i + 1) % p.size()];
            // A row's centre never falls on a corner, so crossings come in pairs, and level edges,
            // which would divide by zero, drop out.
            if ((a.second <= row) != (b.second <= row))
                crossings.push_back(a.first + (row - a.second) * (b.first - a.first) / (b.second - a.second));
        }
        std::sort(crossings.begin(), crossings.end());
        // Crossings at 2 and 6 paint columns 2 to 5, leaving column 6 to a neighbouring shape.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int x = static_cast<int>(crossings[i] + 0.5); x < static_cast<int>(crossings[i + 1] + 0.5); ++x) c.put(x, y, colour);
        // A sliver thinner than a pixel still shows.
        if (crossings.size() >= 2 && static_cast<int>(crossings[0] + 0.5) >= static_cast<int>(crossings[1] + 0.5))
            c.put(static_cast<int>(crossings[0]), y, colour);
    }
}

}  // namespace demo
