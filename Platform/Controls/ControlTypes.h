/*
 * Defines the vocabulary that controls, events and form descriptions have in common. TSmallSet
 * packs enumerators into one Cardinal, and the style, state and shift sets are instances of it, so
 * the order of their enumerators fixes the bit values. Cursors and close actions are plain integer
 * constants instead. Handlers are std::function types, and those that take a reference let the
 * handler answer the caller, for example by changing Key, Action or CanClose.
 */
#pragma once
// The small types the controls share: alignment, the control style and state sets with the
// platform's bit values, mouse buttons and shift states, cursors, and the event types.

#include "Platform/Core/Persistent.h"
#include "Platform/Core/SysTypes.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace Platform {

// A set of enumerators of E: bit i stands for the enumerator of ordinal i, so Bits() is the
// value the platform stores for the set.
template <typename E> class TSmallSet {
public:
  constexpr TSmallSet() = default;
  // Listing an item twice is harmless, since its bit is simply set again.
  constexpr TSmallSet(std::initializer_list<E> Items) {
    for (E Item : Items)
      FBits |= Bit(Item);
  }
  // Takes the bits as they are, with no check that each one belongs to an enumerator of E.
  static constexpr TSmallSet FromBits(Cardinal Bits) {
    TSmallSet S;
    S.FBits = Bits;
    return S;
  }
  constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
  // Changes the set in place and returns it, so calls can be chained; the operators below build a
  // new set instead.
  constexpr TSmallSet& Include(E Item) {
    FBits |= Bit(Item);
    return *this;
  }
  constexpr TSmallSet& Exclude(E Item) {
    FBits &= ~Bit(Item);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr Cardinal Bits() const { return FBits; }
  // Union, difference and intersection, in that order. With {ssShift, ssCtrl} (5) and {ssCtrl} (4)
  // they give 5, 1 and 4.
  constexpr TSmallSet operator+(TSmallSet Other) const { return FromBits(FBits | Other.FBits); }
  constexpr TSmallSet operator-(TSmallSet Other) const { return FromBits(FBits & ~Other.FBits); }
  constexpr TSmallSet operator*(TSmallSet Other) const { return FromBits(FBits & Other.FBits); }
  friend constexpr bool operator==(TSmallSet, TSmallSet) = default;

private:
  // The ordinal must be smaller than the number of bits in Cardinal, as a larger shift is
  // undefined. For csOpaque, ordinal 6, the result is 64.
  static constexpr Cardinal Bit(E Item) { return Cardinal(1) << static_cast<unsigned>(Item); }
  Cardinal FBits = 0;
};

enum TAlign : Byte { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// Insert nothing in the middle: each later item would move to another bit. The style
// {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks} is 1 + 2 + 8 +
// 32 + 128 = 171.
enum TControlStyleItem : Byte {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
};
using TControlStyle = TSmallSet<TControlStyleItem>;

// These items share the cs prefix with the styles but number their bits from 0 again, so
// csLButtonDown and csAcceptsControls are both bit 0 of different sets. The template argument
// keeps the two from being mixed.
enum TControlStateItem : Byte {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking,
};
using TControlState = TSmallSet<TControlStateItem>;

enum TMouseButton : Byte { mbLeft, mbRight, mbMiddle };

// Keys and mouse buttons share one set, so a handler can test both with Contains; ssDouble is bit
// 6, value 64.
enum TShiftStateItem : Byte { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSmallSet<TShiftStateItem>;

using TCaption = std::string;

// Cursor indices of Screen.Cursors.
using TCursor = SmallInt;
// The standard cursors are zero or negative, and -5 is not used here.
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       Integer X, Integer Y)>;
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TCloseAction = Byte;
// TCloseAction is a plain Byte, so the compiler does not stop a handler from storing a value
// outside these four.
constexpr TCloseAction caNone = 0;
constexpr TCloseAction caHide = 1;
constexpr TCloseAction caFree = 2;
constexpr TCloseAction caMinimize = 3;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

} // namespace Platform
