#pragma once
// Windows with recording procedures on the headless backend: each window paints itself in one
// colour, can be told to answer HTTRANSPARENT, and logs the messages it gets.

#include "Platform/Backends/HeadlessBackend.h"
#include "Platform/Gdi/Objects/Brush.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Paint.h"
#include "Platform/Windows/Window.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace WindowTests {

using namespace Platform;

struct TLogEntry {
  std::string Window;
  Cardinal Msg;
  TRect PaintRect; // WM_PAINT: what BeginPaint reported
  TPoint Pos;      // mouse messages: client position
};

class WindowFixture : public ::testing::Test {
protected:
  THeadlessBackend Headless;
  std::vector<TLogEntry> Log;
  std::map<HWND, TColor> Colors;
  std::map<HWND, bool> Transparent;
  std::map<HWND, std::string> Names;
  std::vector<HWND> Windows;
  std::function<void(HWND, TMessage&)> Extra; // runs before the default handling

  void TearDown() override {
    Extra = nullptr; // it may refer to the test body's locals
    for (auto It = Windows.rbegin(); It != Windows.rend(); ++It)
      DestroyWindow(*It);
    PumpMessages();
  }

  HWND Make(const std::string& Name, HWND Parent, TRect Bounds, TColor Color,
            DWORD ClassStyle = 0) {
    TCreateWindowParams P;
    P.Style = WS_VISIBLE | (Parent ? WS_CHILD : 0);
    P.ClassStyle = ClassStyle;
    P.Parent = Parent;
    P.Bounds = Bounds;
    HWND* Self = new HWND(nullptr);
    P.Procedure = [this, Self](TMessage& M) { Handle(*Self, M); };
    HWND H = CreateWindowEx(P);
    *Self = H;
    Owned.emplace_back(Self);
    Colors[H] = Color;
    Names[H] = Name;
    Windows.push_back(H);
    return H;
  }

  void Handle(HWND H, TMessage& M) {
    if (H == nullptr) return;
    TLogEntry E{Names[H], M.Msg, {}, {}};
    if (M.Msg >= WM_MOUSEFIRST && M.Msg <= WM_MOUSELAST) E.Pos = LParamToPoint(M.LParam);
    if (Extra) Extra(H, M);
    switch (M.Msg) {
    case WM_NCHITTEST:
      M.Result = Transparent[H] ? HTTRANSPARENT : HTCLIENT;
      break;
    case WM_PAINT: {
      PAINTSTRUCT PS;
      HDC DC = BeginPaint(H, PS);
      E.PaintRect = PS.rcPaint;
      TRect Client;
      GetClientRect(H, Client);
      HBRUSH B = CreateSolidBrush(ColorRef(Colors[H]));
      FillRect(DC, Client, B);
      DeleteObject(B);
      EndPaint(H, PS);
      break;
    }
    case WM_ERASEBKGND:
      M.Result = 1;
      break;
    }
    Log.push_back(E);
  }

  // The messages of one kind, as "window" names in order.
  std::vector<std::string> Sequence(Cardinal Msg) const {
    std::vector<std::string> R;
    for (const auto& E : Log)
      if (E.Msg == Msg) R.push_back(E.Window);
    return R;
  }

  // The rectangles BeginPaint reported to one window, in order.
  std::vector<TRect> PaintsOf(const std::string& Window) const {
    std::vector<TRect> R;
    for (const auto& E : Log)
      if (E.Msg == WM_PAINT && E.Window == Window) R.push_back(E.PaintRect);
    return R;
  }

  TColor PixelAt(HWND Root, Integer X, Integer Y) const { return Headless.Pixel(Root, X, Y); }

private:
  std::vector<std::unique_ptr<HWND>> Owned;
};

} // namespace WindowTests
