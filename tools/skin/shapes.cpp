/*
 * Builds shapes as closures that answer whether a point lies inside, and paints them by sampling.
 * Each closure holds its numbers and inner shapes by value, so shapes can be combined, moved and
 * turned freely and outlive the arguments they were made from. The fills visit every pixel of the
 * image and ask the shape about a grid of points through Hits, so their cost grows with the image
 * and the nesting of the shape, not with its size.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skin {
namespace {

constexpr int kSamples = 8;

double Clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}

// How many of the pixel's sample points lie inside the shape.
int Hits(const Shape& shape, int px, int py) {
    int hits = 0;
    // Samples sit at the centres of the sub-cells, from 0.0625 to 0.9375 of a pixel. A box edge at
    // 0.3 takes in two of the eight columns, so 16 hits.
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
            hits += shape(px + (sx + 0.5) / kSamples, py + (sy + 0.5) / kSamples);
    return hits;
}

} // namespace

// Half-open, so two boxes that share an edge never both claim a point.
Shape Box(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape RoundBox(double x0, double y0, double x1, double y1, double radius) {
    return [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1)
            return false;
        // The nearest point of the box shrunk by the radius; only near a corner do both
        // differences count, which rounds it. std::clamp needs its bounds in order, so neither
        // side may be shorter than twice the radius.
        const double cx = std::clamp(x, x0 + radius, x1 - radius);
        const double cy = std::clamp(y, y0 + radius, y1 - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Shape Ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        const double u = (x - cx) / rx;
        const double v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    };
}

Shape Circle(double cx, double cy, double r) {
    return Ellipse(cx, cy, r, r);
}

Shape Ring(double cx, double cy, double r, double width) {
    return [=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return std::abs(d - r) <= width / 2;
    };
}

Shape Capsule(Point a, Point b, double width) {
    return [=](double x, double y) {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        // Clamping the projection to the segment gives the round ends. A segment of no length uses
        // t = 0 and becomes a dot, which Stroke relies on for a single point.
        const double t = len2 > 0 ? Clamp01(((x - a.x) * dx + (y - a.y) * dy) / len2) : 0;
        const double px = a.x + t * dx - x;
        const double py = a.y + t * dy - y;
        return px * px + py * py <= width * width / 4;
    };
}

Shape Arc(double cx, double cy, double r, double width, double from, double to) {
    // fmod keeps the sign, so 360 is added and the remainder taken again: 160 to 90 gives -70,
    // then 290. Equal angles give a span of 0, not a full circle.
    const double span = std::fmod(std::fmod(to - from, 360.0) + 360.0, 360.0);
    return [=](double x, double y) {
        if (std::abs(std::hypot(x - cx, y - cy) - r) > width / 2)
            return false;
        const double angle = std::atan2(y - cy, x - cx) * 180.0 / std::numbers::pi;
        // atan2 returns -180 to 180, so the angle is measured onwards from the start: -130 with a
        // start of 200 gives -330, then 30.
        const double along = std::fmod(std::fmod(angle - from, 360.0) + 360.0, 360.0);
        return along <= span;
    };
}

Shape Polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](double x, double y) {
        bool inside = false;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& p = corners[i];
            const Point& q = corners[j];
            // Even-odd rule: each edge crossed to the right of the point flips the answer. A level
            // edge fails the first test, so the division never meets a zero height.
            if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x)
                inside = !inside;
        }
        return inside;
    };
}

Shape Stroke(std::vector<Point> path, double width) {
    // The path must hold at least one point.
    double x0 = path.front().x, x1 = x0, y0 = path.front().y, y1 = y0;
    for (const Point& p : path) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const double margin = width / 2;
    std::vector<Shape> pieces;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        pieces.push_back(Capsule(path[i], path[i + 1], width));
    if (path.size() == 1)
        pieces.push_back(Capsule(path[0], path[0], width));
    return [=, pieces = std::move(pieces)](double x, double y) {
        // A cheap rejection before the pieces are tried; the margin of half the width leaves room
        // for the round ends.
        if (x < x0 - margin || x > x1 + margin || y < y0 - margin || y > y1 + margin)
            return false;
        for (const Shape& piece : pieces)
            if (piece(x, y))
                return true;
        return false;
    };
}

Shape operator|(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) || b(x, y); };
}

Shape operator&(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

Shape operator-(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

Shape Moved(Shape s, double dx, double dy) {
    // The sample is moved back instead of the shape forward: with dx = 3, a point at 12 asks the
    // shape about 9.
    return [s = std::move(s), dx, dy](double x, double y) { return s(x - dx, y - dy); };
}

Shape Rotated(Shape s, double cx, double cy, double degrees) {
    const double c = std::cos(degrees * std::numbers::pi / 180.0);
    const double n = std::sin(degrees * std::numbers::pi / 180.0);
    return [s = std::move(s), cx, cy, c, n](double x, double y) {
        const double dx = x - cx;
        const double dy = y - cy;
        // Turns the sample back by the angle. At 90 degrees about the origin, (0, 10) asks about
        // (10, 0), so what lay to the right now shows below.
        return s(cx + dx * c + dy * n, cy - dx * n + dy * c);
    };
}

void Fill(Image& image, const Shape& shape, Rgb colour, double opacity) {
    Fill(
        image, shape, [colour](double, double) { return colour; }, opacity);
}

void FillSolid(Image& image, const Shape& shape, Rgb colour) {
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px)
            if (2 * Hits(shape, px, py) >= kSamples * kSamples)
                image.set(px, py, colour);
}

void Fill(Image& image, const Shape& shape, const Paint& paint, double opacity) {
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            const int hits = Hits(shape, px, py);
            if (hits > 0) {
                // With 16 hits and opacity 0.6 the blend is 0.25 * 0.6 = 0.15. The paint is asked
                // once, at the pixel's centre, so only the outline is antialiased.
                const double coverage = static_cast<double>(hits) / (kSamples * kSamples);
                image.blend(px, py, paint(px + 0.5, py + 0.5), coverage * opacity);
            }
        }
    }
}

Paint VerticalGradient(double y0, double y1, Rgb top, Rgb bottom) {
    // The clamp holds the end colours beyond the stops; y0 and y1 must differ.
    return [=](double, double y) { return Mix(top, bottom, Clamp01((y - y0) / (y1 - y0))); };
}

} // namespace skin
