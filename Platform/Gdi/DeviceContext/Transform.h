#pragma once
// Coordinate spaces of a device context. A logical point goes through the world transform
// (GM_ADVANCED only), then the page mapping (window origin and extent onto viewport origin and
// extent, as the mapping mode sets them), then the placement of a picture being played, to
// device coordinates. Every drawing call here takes logical coordinates; the older calls
// (FillRect, TextOut, the blits, DrawText) use the window origin alone, which is the whole
// mapping in the default state (MM_TEXT, no world transform, no viewport origin).

#include "Platform/Gdi/GdiTypes.h"
#include "Platform/Gdi/Vector/Affine.h"
#include "Platform/Gdi/Vector/VectorTypes.h"

namespace Platform {

class TDeviceContext;
struct TDCState;

// MM_TEXT: one unit a pixel; MM_LOMETRIC .. MM_TWIPS: fixed units (0.1 mm, 0.01 mm, 0.01 in,
// 0.001 in, 1/1440 in) at the device's resolution (SetMetricResolution) with y growing upwards;
// MM_ISOTROPIC and MM_ANISOTROPIC: the extents say (isotropic keeps one scale on both axes, the
// smaller). Returns the previous mode, 0 on failure.
int SetMapMode(HDC DC, int Mode);
int GetMapMode(HDC DC);
// Logical units an inch of MM_LOMETRIC .. MM_TWIPS (254, 2540, 100, 1000, 1440); 0 for the
// other modes.
double MetricUnitsPerInch(int Mode);
// The pixels an inch the fixed modes scale by: the screen's 96 unless a picture being played
// says its records were made for another device (the state keeps it until it is restored).
BOOL SetMetricResolution(HDC DC, double XPixelsPerInch, double YPixelsPerInch);
// Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC (elsewhere the call is ignored and
// succeeds, as on the platform); a zero extent is refused.
BOOL SetWindowExtEx(HDC DC, Integer X, Integer Y, TPoint* Previous);
BOOL GetWindowExtEx(HDC DC, TPoint& Extent);
BOOL SetViewportExtEx(HDC DC, Integer X, Integer Y, TPoint* Previous);
BOOL GetViewportExtEx(HDC DC, TPoint& Extent);
BOOL SetViewportOrgEx(HDC DC, Integer X, Integer Y, TPoint* Previous);
BOOL GetViewportOrgEx(HDC DC, TPoint& Origin);
BOOL OffsetWindowOrgEx(HDC DC, Integer DX, Integer DY, TPoint* Previous);
BOOL OffsetViewportOrgEx(HDC DC, Integer DX, Integer DY, TPoint* Previous);
// Extent := Extent * Num / Denom on each axis; a zero denominator is refused.
BOOL ScaleWindowExtEx(HDC DC, Integer XNum, Integer XDenom, Integer YNum, Integer YDenom,
                      TPoint* Previous);
BOOL ScaleViewportExtEx(HDC DC, Integer XNum, Integer XDenom, Integer YNum, Integer YDenom,
                        TPoint* Previous);

// GM_COMPATIBLE or GM_ADVANCED; leaving GM_ADVANCED resets the world transform. Returns the
// previous mode, 0 on failure.
int SetGraphicsMode(HDC DC, int Mode);
int GetGraphicsMode(HDC DC);
// Only in GM_ADVANCED, and only for an invertible transform.
BOOL SetWorldTransform(HDC DC, const XFORM& Transform);
BOOL GetWorldTransform(HDC DC, XFORM& Transform);
// MWT_IDENTITY, MWT_LEFTMULTIPLY (Transform before the current one), MWT_RIGHTMULTIPLY (after).
BOOL ModifyWorldTransform(HDC DC, const XFORM* Transform, DWORD Mode);

// Logical to device and back, in place.
BOOL LPtoDP(HDC DC, TPoint* Points, int Count);
BOOL DPtoLP(HDC DC, TPoint* Points, int Count);

// Starts playing a picture into the DC: from now on the picture's device space (what its
// records call device coordinates) maps through PictureToLogical into the DC's present logical
// space, drawing is limited to the present clip and to LogicalBounds, and the mapping, clip
// and path start afresh. The caller saves the DC state first and restores it afterwards.
BOOL BeginPicturePlacement(HDC DC, const TAffine& PictureToLogical, const TRect& LogicalBounds);
// The picture's device space to the DC's device space (identity outside a picture).
BOOL GetPicturePlacement(HDC DC, TAffine& PictureToDevice);

// The whole logical-to-device map of a state, and the page mapping alone.
TAffine LogicalToDevice(const TDCState& State);
TAffine PageTransform(const TDCState& State);
// The device point nearest to a logical one (rounded, clamped to the 32-bit range).
TPoint DevicePoint(const TDCState& State, double X, double Y);

} // namespace Platform
