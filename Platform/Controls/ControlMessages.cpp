// TControl: the message switch and the handlers of a control without a window.

#include "Platform/Controls/Control.h"
#include "Platform/Controls/WinControl.h"

namespace Platform {

// Runs the message at once, without a queue, and through WindowProc, so a replacement sees it too.
// The result is 0 unless something on the way sets it.
LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  TMessage Message{Msg, WParam, LParam, 0};
  WindowProc(Message);
  return Message.Result;
}

void TControl::WndProc(TMessage& Message) {
  if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
    if (!FControlStyle.Contains(csDoubleClicks)) {
      switch (Message.Msg) {
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK:
        // The press and double-click numbers of each button are the same distance apart, so one
        // subtraction serves all three: 0x0203 becomes 0x0201 for the left button. It comes before
        // the second switch and Dispatch, which then see an ordinary press.
        Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        break;
      }
    }
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      FControlState.Include(csLButtonDown);
      break;
    case WM_LBUTTONUP:
      FControlState.Exclude(csLButtonDown);
      break;
    }
  }
  Dispatch(Message);
}

// Wraps the message in the typed view its handler expects. The views are named locals because the
// handlers take them by non-const reference, which a temporary cannot bind to. A message with a
// new handler needs a case here; without one, as with WM_SETTEXT, it goes straight to
// DefaultHandler.
void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_PAINT: {
    TWMPaint View(Message);
    return WMPaint(View);
  }
  case WM_ERASEBKGND: {
    TWMEraseBkgnd View(Message);
    return WMEraseBkgnd(View);
  }
  case WM_NCHITTEST: {
    TWMNCHitTest View(Message);
    return WMNCHitTest(View);
  }
  case WM_WINDOWPOSCHANGING: {
    TWMWindowPosMsg View(Message);
    return WMWindowPosChanging(View);
  }
  case WM_WINDOWPOSCHANGED: {
    TWMWindowPosMsg View(Message);
    return WMWindowPosChanged(View);
  }
  case WM_SIZE: {
    TWMSize View(Message);
    return WMSize(View);
  }
  case WM_KEYDOWN: {
    TWMKey View(Message);
    return WMKeyDown(View);
  }
  case WM_KEYUP: {
    TWMKey View(Message);
    return WMKeyUp(View);
  }
  case WM_CHAR: {
    TWMKey View(Message);
    return WMChar(View);
  }
  case WM_MOUSEMOVE: {
    TWMMouse View(Message);
    return WMMouseMove(View);
  }
  case WM_LBUTTONDOWN: {
    TWMMouse View(Message);
    return WMLButtonDown(View);
  }
  case WM_LBUTTONUP: {
    TWMMouse View(Message);
    return WMLButtonUp(View);
  }
  case WM_LBUTTONDBLCLK: {
    TWMMouse View(Message);
    return WMLButtonDblClk(View);
  }
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK: {
    TWMMouse View(Message);
    return WMRButtonDown(View);
  }
  case WM_RBUTTONUP: {
    TWMMouse View(Message);
    return WMRButtonUp(View);
  }
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK: {
    TWMMouse View(Message);
    return WMMButtonDown(View);
  }
  case WM_MBUTTONUP: {
    TWMMouse View(Message);
    return WMMButtonUp(View);
  }
  case WM_SETCURSOR:
    return WMSetCursor(Message);
  case WM_SETFOCUS:
    return WMSetFocus(Message);
  case WM_KILLFOCUS:
    return WMKillFocus(Message);
  case WM_CLOSE:
    return WMClose(Message);
  case WM_CANCELMODE:
    return WMCancelMode(Message);
  case CM_VISIBLECHANGED:
    return CMVisibleChanged(Message);
  case CM_ENABLEDCHANGED:
    return CMEnabledChanged(Message);
  case CM_COLORCHANGED:
    return CMColorChanged(Message);
  case CM_FONTCHANGED:
    return CMFontChanged(Message);
  case CM_TEXTCHANGED:
    return CMTextChanged(Message);
  case CM_PARENTCOLORCHANGED:
    return CMParentColorChanged(Message);
  case CM_PARENTFONTCHANGED:
    return CMParentFontChanged(Message);
  case CM_PARENTSHOWHINTCHANGED:
    return CMParentShowHintChanged(Message);
  case CM_HITTEST:
    return CMHitTest(Message);
  case CM_MOUSEENTER:
    return CMMouseEnter(Message);
  case CM_MOUSELEAVE:
    return CMMouseLeave(Message);
  case CM_SHOWINGCHANGED:
    return CMShowingChanged(Message);
  case CM_INVALIDATE:
    return CMInvalidate(Message);
  case CM_RELEASE:
    return CMRelease(Message);
  default:
    DefaultHandler(Message);
  }
}

// The messages a control without a window leaves to the default handler.
void TControl::WMPaint(TWMPaint& Message) {
  // DefaultHandler takes a plain TMessage whatever the number, so the typed handlers hand over
  // Original and not the view.
  DefaultHandler(Message.Original);
}

void TControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  DefaultHandler(Message.Original);
}

void TControl::WMNCHitTest(TWMNCHitTest& Message) {
  DefaultHandler(Message.Original);
}

void TControl::WMWindowPosChanging(TWMWindowPosMsg& Message) {
  DefaultHandler(Message.Original);
}

void TControl::WMWindowPosChanged(TWMWindowPosMsg& Message) {
  DefaultHandler(Message.Original);
}

void TControl::WMSize(TWMSize& Message) {
  DefaultHandler(Message.Original);
}

void TControl::WMKeyDown(TWMKey& Message) {
  DefaultHandler(Message.Original);
}

void TControl::WMKeyUp(TWMKey& Message) {
  DefaultHandler(Message.Original);
}

void TControl::WMChar(TWMKey& Message) {
  DefaultHandler(Message.Original);
}

void TControl::WMSetCursor(TMessage& Message) {
  DefaultHandler(Message);
}

void TControl::WMSetFocus(TMessage& Message) {
  DefaultHandler(Message);
}

void TControl::WMKillFocus(TMessage& Message) {
  DefaultHandler(Message);
}

void TControl::WMClose(TMessage& Message) {
  DefaultHandler(Message);
}

// SetText sends this after WM_SETTEXT, so an override finds the new text already in FText.
void TControl::CMTextChanged(TMessage& Message) {
  DefaultHandler(Message);
}

void TControl::CMShowingChanged(TMessage& Message) {
  DefaultHandler(Message);
}

void TControl::CMInvalidate(TMessage& Message) {
  DefaultHandler(Message);
}

void TControl::CMRelease(TMessage& Message) {
  DefaultHandler(Message);
}

void TControl::DefaultHandler(TMessage& Message) {
  // LParam is the address of a std::string here, not of a character array, so a sender has to pass
  // the same type as SetText does. With a zero LParam the text stays as it was, and for other
  // messages the Result is left untouched.
  if (Message.Msg == WM_SETTEXT && Message.LParam != 0) {
    FText = *reinterpret_cast<const std::string*>(Message.LParam);
    Message.Result = 1;
  }
}

void TControl::CMVisibleChanged(TMessage&) {
  // Visibility is passed as true even when the control has just been hidden, since the area it
  // covered must be repainted then as well. It counts as opaque only if it is now shown and has
  // csOpaque.
  InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
}

void TControl::CMEnabledChanged(TMessage&) {
  Invalidate();
}

void TControl::CMColorChanged(TMessage&) {
  Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
  Invalidate();
}

// A non-zero WParam means that LParam holds the colour itself; with 0 the colour is read from the
// parent. A control that has its own colour ignores the message.
void TControl::CMParentColorChanged(TMessage& Message) {
  if (!FParentColor) return;
  if (Message.WParam != 0)
    SetColor(static_cast<TColor>(Message.LParam));
  else if (FParent != nullptr)
    SetColor(FParent->Color());
  // SetColor treats the new colour as the control's own choice and clears the flag, so it is set
  // again here; otherwise the control would follow its parent once and then stop.
  FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage& Message) {
  if (!FParentFont) return;
  // Here LParam is a pointer to the font. SetFont assigns it to the control's own TFont, so the
  // two controls do not share one object.
  if (Message.WParam != 0)
    SetFont(reinterpret_cast<const TFont*>(Message.LParam));
  else if (FParent != nullptr)
    SetFont(FParent->Font());
  // A change in the font runs FontChanged, which clears the flag, so it has to be restored.
  FParentFont = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!FParentShowHint) return;
  if (FParent != nullptr) SetShowHint(FParent->ShowHint());
  FParentShowHint = true;
}

void TControl::CMHitTest(TMessage& Message) {
  Message.Result = HTCLIENT;
}

void TControl::CMMouseEnter(TMessage&) {
  // LParam holds the address as a TControl pointer, so the receiver must cast it back to that type
  // and not to a derived one.
  if (FParent != nullptr) FParent->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(this));
}

void TControl::CMMouseLeave(TMessage&) {
  if (FParent != nullptr) FParent->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(this));
}

} // namespace Platform
