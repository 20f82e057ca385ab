// Points and rectangles in widget coordinates.
#pragma once

// Plain value types for positions and areas in double precision. A rectangle contains its left and
// top edges but not its right and bottom ones, so rectangles that share an edge never both contain
// a point.
struct DtPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const DtPoint&, const DtPoint&) = default;
};

struct DtRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    bool Contains(DtPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    DtRect Offset(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const DtRect&, const DtRect&) = default;
};
