#pragma once
// Lines, curves and closed shapes in logical coordinates. Closed shapes are filled with the
// selected brush in the polygon fill mode and outlined with the selected pen, both through the
// binary raster operation (SetROP2). The platform's pixel rules: a filled rectangle, ellipse or
// polygon covers the pixels whose centres are inside it, so a rectangle excludes its right and
// bottom edges; its outline runs along the pixels just inside those edges. A line covers the
// pixels it passes through from its start up to, not including, its end. Inside a path
// bracket (Path.h) the calls record their figures instead of drawing.
//
// Arcs, chords and pies follow the ellipse in the rectangle from the radial through the start
// point to the radial through the end point, counterclockwise as seen on the device unless
// SetArcDirection says otherwise; equal radials make a whole ellipse.

#include "Platform/Gdi/GdiTypes.h"

namespace Platform {

BOOL MoveToEx(HDC DC, Integer X, Integer Y, TPoint* Previous);
BOOL GetCurrentPositionEx(HDC DC, TPoint& Point);
// From the current position to (X, Y), which becomes the current position.
BOOL LineTo(HDC DC, Integer X, Integer Y);
// Polyline neither uses nor moves the current position; PolylineTo starts there and ends at the
// last point.
BOOL Polyline(HDC DC, const TPoint* Points, int Count);
BOOL PolylineTo(HDC DC, const TPoint* Points, int Count);
BOOL PolyPolyline(HDC DC, const TPoint* Points, const DWORD* Counts, DWORD Polylines);
// Closed automatically; PolyPolygon fills all its polygons as one area.
BOOL Polygon(HDC DC, const TPoint* Points, int Count);
BOOL PolyPolygon(HDC DC, const TPoint* Points, const int* Counts, int Polygons);
BOOL Rectangle(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
// Corners rounded by an ellipse Width x Height.
BOOL RoundRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom, Integer Width,
               Integer Height);
BOOL Ellipse(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
BOOL Arc(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom, Integer XStart,
         Integer YStart, Integer XEnd, Integer YEnd);
// Arc with a line from the current position to its start; the current position moves to its end.
BOOL ArcTo(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom, Integer XStart,
           Integer YStart, Integer XEnd, Integer YEnd);
// The arc closed by its chord, filled.
BOOL Chord(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom, Integer XStart,
           Integer YStart, Integer XEnd, Integer YEnd);
// The arc closed through the centre, filled.
BOOL Pie(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom, Integer XStart,
         Integer YStart, Integer XEnd, Integer YEnd);
// Cubic Bézier curves: a start point, then three points (two controls and an end) a curve;
// PolyBezierTo starts at the current position and moves it to the last point.
BOOL PolyBezier(HDC DC, const TPoint* Points, DWORD Count);
BOOL PolyBezierTo(HDC DC, const TPoint* Points, DWORD Count);
// A line from the current position to the start of an arc of the circle around (X, Y), Start
// degrees from the x axis, Sweep degrees on (counterclockwise when positive).
BOOL AngleArc(HDC DC, Integer X, Integer Y, DWORD Radius, float StartAngle, float SweepAngle);
// The region's rectangles (logical coordinates) filled with Brush in the raster operation.
BOOL FillRgn(HDC DC, HRGN Region, HBRUSH Brush);
// The region's border, Width logical units wide at its left and right edges and Height at its
// top and bottom, filled with Brush.
BOOL FrameRgn(HDC DC, HRGN Region, HBRUSH Brush, Integer Width, Integer Height);
// The region's pixels inverted.
BOOL InvertRgn(HDC DC, HRGN Region);

// One pixel; returns the colour set, CLR_INVALID outside the clip or on failure.
COLORREF SetPixel(HDC DC, Integer X, Integer Y, COLORREF Color);

// Drawing modes. Each returns the previous value, 0 on failure.
int SetROP2(HDC DC, int Mode);
int GetROP2(HDC DC);
int SetPolyFillMode(HDC DC, int Mode);
int GetPolyFillMode(HDC DC);
int SetArcDirection(HDC DC, int Direction);
int GetArcDirection(HDC DC);
// The brush origin, in device pixels.
BOOL SetBrushOrgEx(HDC DC, Integer X, Integer Y, TPoint* Previous);
BOOL SetMiterLimit(HDC DC, float Limit, float* Previous);

} // namespace Platform
