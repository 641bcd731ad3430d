// Vector shapes for the drawings, as point-in-shape tests in pixel space, and
// their antialiased fill: each pixel takes the colour in proportion to how many
// of its 8 x 8 sample points fall inside the shape.
#pragma once

#include "image.h"

#include <functional>
#include <vector>

namespace skin {

using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Rgb(double x, double y)>;

struct Point {
    double x = 0;
    double y = 0;
};

Shape Box(double x0, double y0, double x1, double y1);
Shape RoundBox(double x0, double y0, double x1, double y1, double radius);
Shape Ellipse(double cx, double cy, double rx, double ry);
Shape Circle(double cx, double cy, double r);
Shape Ring(double cx, double cy, double r, double width);
// A stroke of the given width along a segment, with round ends.
Shape Capsule(Point a, Point b, double width);
// A ring sector of radius r (mid-stroke) from angle `from` clockwise to `to`,
// in degrees with 0 pointing right and 90 pointing down, cut square at its ends.
Shape Arc(double cx, double cy, double r, double width, double from, double to);
Shape Polygon(std::vector<Point> corners);
// A stroke of the given width along a path of points, round at its ends and joints.
Shape Stroke(std::vector<Point> path, double width);

Shape operator|(Shape a, Shape b);
Shape operator&(Shape a, Shape b);
Shape operator-(Shape a, Shape b);
Shape Moved(Shape s, double dx, double dy);
// The shape turned clockwise by the angle (degrees) about the point (cx, cy).
Shape Rotated(Shape s, double cx, double cy, double degrees);

// Paints the shape over the image with the given opacity.
void Fill(Image& image, const Shape& shape, Rgb colour, double opacity = 1.0);
void Fill(Image& image, const Shape& shape, const Paint& paint, double opacity = 1.0);
// Paints, without antialiasing, the pixels that the shape covers at least half of.
void FillSolid(Image& image, const Shape& shape, Rgb colour);

// A vertical gradient through the given stops (top to bottom between y0 and y1).
Paint VerticalGradient(double y0, double y1, Rgb top, Rgb bottom);

} // namespace skin
