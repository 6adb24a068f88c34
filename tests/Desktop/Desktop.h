#pragma once
// A desktop of the tests' own: an X server without a screen (Xvfb, on the first free display
// it finds, so several test runs share the machine) with a click-to-focus window manager
// (openbox) on it, and what a person does there: find windows by title, click, drag, scroll,
// type, press keys, move windows as the window manager does, and take screenshots.
//
// A scenario is a test of TDesktopTest: it starts the program with Start(), finds its windows
// with Window(), acts on them in client coordinates, and checks what the program wrote
// (WaitForFile) and where its windows are (Geometry). Without an X server the test is skipped
// with one line saying why. Screenshots land in the build folder's desktop-shots/.

#include "Desktop/Process.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Desktop {

using namespace std::chrono_literals;

// A window's client area in screen coordinates.
struct TRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  int Right() const { return X + Width; }
  int Bottom() const { return Y + Height; }
  bool Overlaps(const TRect& Other) const {
    return X < Other.Right() && Other.X < Right() && Y < Other.Bottom() && Other.Y < Bottom();
  }
};
std::ostream& operator<<(std::ostream& Out, const TRect& R);

// A window of the desktop, by its X id.
struct TWindow {
  unsigned long Id = 0;
  std::string Title;
};

// The screen's pixels at one moment.
class TShot {
public:
  TShot(int Width, int Height, std::vector<unsigned> Pixels)
      : FWidth(Width), FHeight(Height), FPixels(std::move(Pixels)) {}
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // 0xRRGGBB at a screen point.
  unsigned Pixel(int X, int Y) const { return FPixels[static_cast<std::size_t>(Y) * FWidth + X]; }
  // Writes the shot as a PNG file.
  void Save(const std::string& FileName) const;

private:
  int FWidth, FHeight;
  std::vector<unsigned> FPixels;
};

class TDesktop {
public:
  // Starts the X server at Width x Height and the window manager; nothing when no X server
  // can start, with the reason in Why.
  static std::unique_ptr<TDesktop> Start(int Width, int Height, std::string& Why);
  ~TDesktop();
  TDesktop(const TDesktop&) = delete;
  TDesktop& operator=(const TDesktop&) = delete;

  const std::string& Display() const { return FDisplay; }
  // DISPLAY for the programs started on this desktop.
  std::map<std::string, std::string> Environment() const { return {{"DISPLAY", FDisplay}}; }
  // Runs a helper command (xdotool, xwininfo ...) on this desktop and returns its output.
  TCommandResult Run(const std::vector<std::string>& Args) const;

private:
  TDesktop(std::unique_ptr<TProcess> Server, std::string Display, std::string Log);
  bool StartWindowManager(std::string& Why);

  std::unique_ptr<TProcess> FServer;
  std::unique_ptr<TProcess> FWindowManager;
  std::string FDisplay;
  std::string FLog;
};

// A real-window test: a 1600x1000 desktop for each test, the tavrel program, a scratch folder
// and a folder for screenshots.
class TDesktopTest : public ::testing::Test {
protected:
  static constexpr int ScreenWidth = 1600;
  static constexpr int ScreenHeight = 1000;

  void SetUp() override;
  void TearDown() override;

  // Starts `tavrel ARGS...` in the scratch folder; it is ended when the test ends.
  TProcess& Start(const std::vector<std::string>& Args);
  // A scratch file's path (the folder is the program's working folder).
  std::string File(const std::string& Name) const;
  // Copies a file of the source tree's examples/ into the scratch folder; returns its path.
  std::string CopyExample(const std::string& Name, const std::string& As = "");

  // The first window whose title contains Title, waiting for it to be shown.
  TWindow Window(const std::string& Title, std::chrono::milliseconds Timeout = 10s) const;
  // The window shown in place of Old, under the same title (a program that makes the window
  // anew, as the designer's undo does), waiting for it: once it is found, Old is gone or going.
  TWindow Replacement(const TWindow& Old, std::chrono::milliseconds Timeout = 10s) const;
  // The window that has the keyboard once its title is Title, waiting for it: a message box,
  // which the window system gives the keyboard. (xdotool's search misses titles stored as
  // UTF-8 text only, as SDL stores a message box's.)
  TWindow FocusedWindowTitled(const std::string& Title,
                              std::chrono::milliseconds Timeout = 10s) const;
  // Whether a window with that title is shown (without waiting).
  bool HasWindow(const std::string& Title) const;
  // A window's client area on the screen; all 0 once the window is gone.
  TRect Geometry(const TWindow& Window) const;
  // The window that has the keyboard focus.
  unsigned long FocusedWindow() const;

  // Mouse input at client points of a window (Button 1 left, 2 middle, 3 right).
  void MoveTo(const TWindow& Window, int X, int Y) const;
  void Click(const TWindow& Window, int X, int Y, int Button = 1) const;
  void DoubleClick(const TWindow& Window, int X, int Y) const;
  // Presses the left button at From, moves to To in Steps steps, releases it there.
  void Drag(const TWindow& Window, int FromX, int FromY, int ToX, int ToY, int Steps = 8) const;
  // Turns the mouse wheel over a client point: Notches > 0 away from the user (up).
  void Wheel(const TWindow& Window, int X, int Y, int Notches) const;
  // Keys by xdotool's names ("Delete", "ctrl+s", "Return"), to the focused window.
  void Key(const std::string& Keys) const;
  // Types text into the focused window.
  void Type(const std::string& Text) const;
  // Moves a window's frame to a screen point, as dragging its title bar does.
  void MoveWindow(const TWindow& Window, int X, int Y) const;
  // Resizes a window by DX, DY from its bottom-right corner, as a person does with the window
  // manager (openbox resizes by Alt and the right button dragged near a corner).
  void ResizeWindow(const TWindow& Window, int DX, int DY) const;
  // Asks a window to close, as its frame's close button does.
  void CloseWindow(const TWindow& Window) const;

  // Waits until Condition holds; false after Timeout.
  static bool WaitUntil(const std::function<bool()>& Condition,
                        std::chrono::milliseconds Timeout = 10s);
  // Waits for the window to have the keyboard focus.
  bool WaitForFocus(const TWindow& Window, std::chrono::milliseconds Timeout = 5s) const;
  // Waits for a file to exist with content for which Accept holds (any content by default);
  // returns its content, or nothing after Timeout.
  std::optional<std::string> WaitForFile(const std::string& Path,
                                         const std::function<bool(const std::string&)>& Accept = {},
                                         std::chrono::milliseconds Timeout = 10s) const;
  // Gives the program a short spell to handle what it was sent (every action ends with one).
  void Settle(std::chrono::milliseconds Quiet = 150ms) const;

  // The screen now, kept as desktop-shots/SUITE.TEST-NAME.png (where the log of the programs
  // the test started, SUITE.TEST-tavrel.log, is kept too when the test fails).
  TShot Screenshot(const std::string& Name) const;
  static std::string ShotName(const std::string& Name);

  TDesktop& Screen() const { return *FDesktop; }
  // Runs xdotool on the desktop with these arguments, for what the calls above do not cover.
  std::string Xdotool(const std::vector<std::string>& Args) const;

private:
  // The xdotool words that move the pointer to a screen point.
  std::vector<std::string> MoveArgs(int ScreenX, int ScreenY) const;

  std::unique_ptr<TDesktop> FDesktop;
  std::string FFolder;
  std::vector<std::unique_ptr<TProcess>> FPrograms;
};

} // namespace Desktop
