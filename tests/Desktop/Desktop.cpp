/*
 * Gives each test a private X desktop and drives it as a person would. SetUp starts Xvfb, learns
 * its display number over a pipe and waits until openbox manages the screen; only then does the
 * test start its programs. Input goes through xdotool, window positions come from xwininfo, and
 * screenshots come from xwd, decoded into pixels and saved as PNG. Window offsets are turned into
 * screen coordinates just before each action, so windows may move between calls. TearDown releases
 * the programs before the desktop they draw on, then removes the test's folder.
 */
#include "Desktop/Desktop.h"

#include "Platform/Core/DibSection.h"
#include "Platform/Graphics/Codecs/PngImage.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <poll.h>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace Desktop {

namespace {

// What the tests drive the desktop with; all come from Debian's X packages.
const char* const Tools[] = {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "xwd"};

// Lists the absent tools separated by commas, or gives an empty string when all are there, which
// Start takes as leave to go on.
std::string MissingTools() {
  std::string Missing;
  for (const char* Tool : Tools)
    if (!OnPath(Tool)) Missing += std::string(Missing.empty() ? "" : ", ") + Tool;
  return Missing;
}

// Reads the display number Xvfb writes on its -displayfd pipe.
std::optional<int> ReadDisplayNumber(int Fd, std::chrono::milliseconds Timeout) {
  std::string Text;
  const auto Until = std::chrono::steady_clock::now() + Timeout;
  // The number may arrive in pieces, so reading goes on to the newline: "1" and then "2\n" must
  // give 12, not 1.
  while (Text.find('\n') == std::string::npos) {
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
        Until - std::chrono::steady_clock::now());
    if (Left.count() <= 0) return std::nullopt;
    pollfd P{Fd, POLLIN, 0};
    // A timeout or an interrupted poll goes round again; the time left, worked out afresh above,
    // ends the loop.
    if (::poll(&P, 1, static_cast<int>(Left.count())) <= 0) continue;
    char Buffer[32];
    const ssize_t N = ::read(Fd, Buffer, sizeof Buffer);
    // End of file means that no writer is left, so Xvfb ended without giving a number.
    if (N <= 0) return std::nullopt;
    Text.append(Buffer, static_cast<std::size_t>(N));
  }
  return std::stoi(Text);
}

// A field of the XWD file header (big-endian 32-bit words).
unsigned HeaderWord(const std::string& Data, int Index) {
  // Word Index begins at byte 4 * Index. There is no bounds check here: DecodeXwd makes sure of
  // 100 bytes first, and its highest index, 19, ends at byte 80.
  const auto* P = reinterpret_cast<const unsigned char*>(Data.data()) + 4 * Index;
  return (unsigned(P[0]) << 24) | (unsigned(P[1]) << 16) | (unsigned(P[2]) << 8) | P[3];
}

// How far a channel's mask lies from bit 0: 0xFF0000 gives 16, 0xFF gives 0. An empty mask also
// gives 0; without that test the loop would not end.
int MaskShift(unsigned Mask) {
  int Shift = 0;
  while (Mask != 0 && (Mask & 1) == 0) {
    Mask >>= 1;
    ++Shift;
  }
  return Shift;
}

// The pixels of a true-colour XWD picture of 24 or 32 bits per pixel (what xwd writes of
// Xvfb's 24-bit screen).
TShot DecodeXwd(const std::string& Data) {
  // The size is tested first, so that no header word is read from output that is too short. Word 1
  // is the format's version, 7 for X11 dumps.
  if (Data.size() < 100 || HeaderWord(Data, 1) != 7)
    throw std::runtime_error("xwd wrote no picture");
  const unsigned HeaderSize = HeaderWord(Data, 0), Width = HeaderWord(Data, 4),
                 Height = HeaderWord(Data, 5), ByteOrder = HeaderWord(Data, 7),
                 Bits = HeaderWord(Data, 11), Stride = HeaderWord(Data, 12),
                 Red = HeaderWord(Data, 14), Green = HeaderWord(Data, 15),
                 Blue = HeaderWord(Data, 16), Colors = HeaderWord(Data, 19);
  // The pixels follow the header and the colour table, whose entries take 12 bytes each in the
  // file. The header's size is read rather than assumed because the window's name is part of it.
  const std::size_t Start = HeaderSize + 12 * std::size_t(Colors);
  if ((Bits != 24 && Bits != 32) || Data.size() < Start + std::size_t(Stride) * Height)
    throw std::runtime_error("xwd wrote a picture of " + std::to_string(Bits) +
                             " bits per pixel, not 24 or 32");
  const unsigned Bytes = Bits / 8;
  std::vector<unsigned> Pixels(std::size_t(Width) * Height);
  for (unsigned Y = 0; Y < Height; ++Y) {
    // Rows are Stride bytes apart, which can be more than Width * Bytes when they are padded.
    const auto* Row = reinterpret_cast<const unsigned char*>(Data.data()) + Start + Y * Stride;
    for (unsigned X = 0; X < Width; ++X) {
      const unsigned char* P = Row + Bytes * X;
      unsigned V = 0;
      // Puts the pixel's bytes together in the file's order, 0 being least significant first: 10
      // 20 30 00 (hex) then gives 0x00302010, and with ByteOrder 1 it gives 0x10203000.
      for (unsigned B = 0; B < Bytes; ++B)
        V |= unsigned(P[B]) << (8 * (ByteOrder == 0 ? B : Bytes - 1 - B));
      const unsigned R = (V & Red) >> MaskShift(Red), G = (V & Green) >> MaskShift(Green),
                     B = (V & Blue) >> MaskShift(Blue);
      // Whatever the masks were, a pixel is kept as 0xRRGGBB, so tests can compare it with values
      // such as 0xFF0000 for red.
      Pixels[std::size_t(Y) * Width + X] = (R << 16) | (G << 8) | B;
    }
  }
  return TShot(static_cast<int>(Width), static_cast<int>(Height), std::move(Pixels));
}

// Makes a title match literally, since xdotool's search takes a regular expression: "a.b" becomes
// "a\.b". In the replacement, $& stands for the character found.
std::string RegexQuoted(const std::string& Text) {
  static const std::regex Special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(Text, Special, R"(\$&)");
}

// Reads the number after the first occurrence of Label. stoi skips the blanks before it, accepts a
// minus sign and stops at the line's end.
int FieldOf(const std::string& Text, const std::string& Label) {
  const auto At = Text.find(Label);
  if (At == std::string::npos) throw std::runtime_error("xwininfo printed no " + Label);
  return std::stoi(Text.substr(At + Label.size()));
}

std::string Number(int Value) {
  return std::to_string(Value);
}

} // namespace

// Prints a rectangle in assertion messages as, for example, "360x240 at 700,300".
std::ostream& operator<<(std::ostream& Out, const TRect& R) {
  return Out << R.Width << "x" << R.Height << " at " << R.X << "," << R.Y;
}

void TShot::Save(const std::string& FileName) const {
  Platform::BITMAPINFOHEADER Header;
  Header.biSize = sizeof Header;
  Header.biWidth = FWidth;
  // A negative height makes the bitmap top-down, the order in which the shot's rows are kept.
  Header.biHeight = -FHeight;
  Header.biPlanes = 1;
  Header.biBitCount = 24;
  Platform::TDibSection Image(Header, {});
  for (int Y = 0; Y < FHeight; ++Y) {
    Platform::Byte* Row = Image.ScanLine(Y);
    for (int X = 0; X < FWidth; ++X) {
      const unsigned P = Pixel(X, Y);
      // A 24-bit DIB stores blue first, then green, then red, the reverse of how 0xRRGGBB reads.
      Row[3 * X] = P & 0xFF;
      Row[3 * X + 1] = (P >> 8) & 0xFF;
      Row[3 * X + 2] = (P >> 16) & 0xFF;
    }
  }
  Platform::SavePngFile(Image, false, FileName);
}

// Returns a desktop ready for windows, or null with the reason in Why, which SetUp shows as the
// reason for skipping the test.
std::unique_ptr<TDesktop> TDesktop::Start(int Width, int Height, std::string& Why) {
  if (const std::string Missing = MissingTools(); !Missing.empty()) {
    Why = "not installed: " + Missing;
    return nullptr;
  }
  int Pipe[2];
  if (::pipe(Pipe) != 0) {
    Why = "no pipe for Xvfb's display number";
    return nullptr;
  }
  const std::string Log = (std::filesystem::temp_directory_path() /
                           ("tavrel-desktop-" + std::to_string(::getpid()) + ".log"))
                              .string();
  // With -displayfd Xvfb picks a free display itself and writes its number to the pipe, so test
  // runs side by side do not compete for one.
  auto Server = std::make_unique<TProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", Number(Pipe[1]), "-screen", "0",
                               Number(Width) + "x" + Number(Height) + "x24", "-nolisten", "tcp"},
      std::map<std::string, std::string>{}, "", Log, Pipe[1]);
  ::close(Pipe[1]);
  // The write end has to be closed on this side before reading: while it stayed open here, an Xvfb
  // that died would cause no end of file and the full 15 seconds would pass.
  const std::optional<int> Display = ReadDisplayNumber(Pipe[0], 15s);
  ::close(Pipe[0]);
  if (!Display) {
    // The first line Xvfb printed usually tells more than the bare failure, so it goes into the
    // reason.
    std::ifstream In(Log);
    std::string Line;
    std::getline(In, Line);
    Why = "Xvfb did not start" + (Line.empty() ? std::string() : " (" + Line + ")");
    return nullptr;
  }
  // From here the desktop owns the server and its log, so a window manager that fails to start
  // takes both down with it on return.
  std::unique_ptr<TDesktop> Desktop(new TDesktop(std::move(Server), ":" + Number(*Display), Log));
  if (!Desktop->StartWindowManager(Why)) return nullptr;
  return Desktop;
}

TDesktop::TDesktop(std::unique_ptr<TProcess> Server, std::string Display, std::string Log)
    : FServer(std::move(Server)), FDisplay(std::move(Display)), FLog(std::move(Log)) {}

// The window manager is a client of the server and goes first. The log is removed last, and by the
// overload that reports errors instead of throwing, as a destructor must not throw.
TDesktop::~TDesktop() {
  FWindowManager.reset();
  FServer.reset();
  std::error_code Ignored;
  std::filesystem::remove(FLog, Ignored);
}

bool TDesktop::StartWindowManager(std::string& Why) {
  FWindowManager = std::make_unique<TProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                              Environment(), "", FLog);
  // openbox has taken the screen once it names itself on the root window.
  const auto Until = std::chrono::steady_clock::now() + 15s;
  while (std::chrono::steady_clock::now() < Until) {
    // xprop prints "window id # ..." once the property is set; before that it reports the property
    // as not found.
    if (Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).Out.find("window id") !=
        std::string::npos)
      return true;
    // If openbox has already ended, waiting out the 15 seconds would be useless.
    if (!FWindowManager->Running()) break;
    std::this_thread::sleep_for(50ms);
  }
  Why = "openbox did not start on Xvfb";
  return false;
}

TCommandResult TDesktop::Run(const std::vector<std::string>& Args) const {
  return RunCommand(Args, Environment(), FLog);
}

void TDesktopTest::SetUp() {
  std::string Why;
  FDesktop = TDesktop::Start(ScreenWidth, ScreenHeight, Why);
  // GTEST_SKIP returns from SetUp and the test's body is not run. FDesktop stays null, which is
  // how TearDown knows that there is nothing to clean up.
  if (!FDesktop) GTEST_SKIP() << "no X server for real windows: " << Why;
  const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process number and the test's name keep apart the folders of tests that run at the same
  // time.
  FFolder = (std::filesystem::temp_directory_path() /
             ("tavrel-desktop-" + std::to_string(::getpid()) + "-" + Info->name()))
                .string();
  std::filesystem::create_directories(FFolder);
}

void TDesktopTest::TearDown() {
  if (!FDesktop) return;
  // The programs go while their display still exists, and before the log is copied and the folder
  // removed.
  FPrograms.clear();
  FDesktop.reset();
  std::error_code Ignored;
  // What the programs printed stays beside the screenshots when the test failed.
  if (HasFailure() && std::filesystem::exists(File("tavrel.log")))
    std::filesystem::copy_file(File("tavrel.log"), ShotName("tavrel.log"),
                               std::filesystem::copy_options::overwrite_existing, Ignored);
  std::filesystem::remove_all(FFolder, Ignored);
}

TProcess& TDesktopTest::Start(const std::vector<std::string>& Args) {
  std::vector<std::string> Command{TAVREL_PROGRAM};
  Command.insert(Command.end(), Args.begin(), Args.end());
  FPrograms.push_back(
      std::make_unique<TProcess>(Command, Screen().Environment(), FFolder, File("tavrel.log")));
  // The reference holds until TearDown even when more programs are started: the list holds
  // pointers, so its growth does not move the processes themselves.
  return *FPrograms.back();
}

std::string TDesktopTest::File(const std::string& Name) const {
  return FFolder + "/" + Name;
}

std::string TDesktopTest::CopyExample(const std::string& Name, const std::string& As) {
  // With As empty the copy keeps the example's name. Tests change the copy, never the example; a
  // copy left from before is overwritten.
  const std::string Target = File(As.empty() ? Name : As);
  std::filesystem::copy_file(std::string(TAVREL_SOURCE_DIR) + "/examples/" + Name, Target,
                             std::filesystem::copy_options::overwrite_existing);
  return Target;
}

std::string TDesktopTest::Xdotool(const std::vector<std::string>& Args) const {
  std::vector<std::string> Command{"xdotool"};
  Command.insert(Command.end(), Args.begin(), Args.end());
  return Screen().Run(Command).Out;
}

// Looks once, without waiting, for a visible window whose title contains Title.
bool TDesktopTest::HasWindow(const std::string& Title) const {
  return !Xdotool({"search", "--onlyvisible", "--name", RegexQuoted(Title)}).empty();
}

// Waits for a visible window whose title contains Title and takes the first one listed. On a
// timeout it both records a failure and throws, so the test does not go on with a window that is
// not there.
TWindow TDesktopTest::Window(const std::string& Title, std::chrono::milliseconds Timeout) const {
  TWindow Found;
  WaitUntil(
      [&] {
        std::istringstream Ids(Xdotool({"search", "--onlyvisible", "--name", RegexQuoted(Title)}));
        return static_cast<bool>(Ids >> Found.Id);
      },
      Timeout);
  if (Found.Id == 0) {
    ADD_FAILURE() << "no window titled '" << Title << "' was shown";
    throw std::runtime_error("no window titled '" + Title + "'");
  }
  // The search matched only a part, so the full title is fetched, without its newline: Replacement
  // later looks for exactly this text.
  Found.Title = Xdotool({"getwindowname", Number(static_cast<int>(Found.Id))});
  if (!Found.Title.empty() && Found.Title.back() == '\n') Found.Title.pop_back();
  return Found;
}

// Finds the window that took Old's place, as when undo makes the designer open its form anew. The
// title must match whole, and Old's own id is passed over because both windows may be shown for a
// moment.
TWindow TDesktopTest::Replacement(const TWindow& Old, std::chrono::milliseconds Timeout) const {
  TWindow Found;
  WaitUntil(
      [&] {
        std::istringstream Ids(
            Xdotool({"search", "--onlyvisible", "--name", "^" + RegexQuoted(Old.Title) + "$"}));
        for (unsigned long Id = 0; Ids >> Id;)
          if (Id != Old.Id) Found.Id = Id;
        return Found.Id != 0;
      },
      Timeout);
  if (Found.Id == 0) {
    ADD_FAILURE() << "no new window titled '" << Old.Title << "' was shown";
    throw std::runtime_error("no new window titled '" + Old.Title + "'");
  }
  Found.Title = Old.Title;
  return Found;
}

TWindow TDesktopTest::FocusedWindowTitled(const std::string& Title,
                                          std::chrono::milliseconds Timeout) const {
  TWindow Found;
  WaitUntil(
      [&] {
        // In one chained call, the first getwindowfocus hands its window to getwindowname and the
        // last prints the id, so the output is the title's line and then the number.
        std::istringstream Lines(Xdotool({"getwindowfocus", "getwindowname", "getwindowfocus"}));
        std::string Name;
        unsigned long Id = 0;
        // The title is compared whole and with regard to case, unlike the search in Window.
        if (!std::getline(Lines, Name) || !(Lines >> Id) || Name != Title) return false;
        Found = {Id, Name};
        return true;
      },
      Timeout);
  if (Found.Id == 0) {
    ADD_FAILURE() << "no window titled '" << Title << "' took the keyboard";
    throw std::runtime_error("no focused window titled '" + Title + "'");
  }
  return Found;
}

TRect TDesktopTest::Geometry(const TWindow& Window) const {
  const TCommandResult Info = Screen().Run({"xwininfo", "-id", std::to_string(Window.Id)});
  // The empty rectangle lets a wait on a window's size go on polling while the window is being
  // replaced, instead of ending in an exception from FieldOf.
  if (Info.Status != 0) return {}; // the window is gone
  return {FieldOf(Info.Out, "Absolute upper-left X:"), FieldOf(Info.Out, "Absolute upper-left Y:"),
          FieldOf(Info.Out, "Width:"), FieldOf(Info.Out, "Height:")};
}

unsigned long TDesktopTest::FocusedWindow() const {
  // The leading zero turns empty output into 0, which is no window's id, and leaves a real number
  // unchanged, since stoul reads it as decimal.
  return std::stoul("0" + Xdotool({"getwindowfocus"}));
}

// xdotool's mousemove --sync waits for the pointer to move, so it waits in vain when the
// pointer is there already (a second click on one spot): then the move goes without it.
std::vector<std::string> TDesktopTest::MoveArgs(int ScreenX, int ScreenY) const {
  // The arguments are returned, not run, so that callers can append their clicks and have xdotool
  // do the move and the press in one go.
  std::smatch At;
  const std::string Location = Xdotool({"getmouselocation"});
  const bool There = std::regex_search(Location, At, std::regex("x:(-?\\d+) y:(-?\\d+)")) &&
                     std::stoi(At[1].str()) == ScreenX && std::stoi(At[2].str()) == ScreenY;
  if (There) return {"mousemove", Number(ScreenX), Number(ScreenY)};
  return {"mousemove", "--sync", Number(ScreenX), Number(ScreenY)};
}

void TDesktopTest::MoveTo(const TWindow& Window, int X, int Y) const {
  const TRect R = Geometry(Window);
  Xdotool(MoveArgs(R.X + X, R.Y + Y));
  Settle();
}

// X and Y count from the window's client corner, not from its frame. The position is asked for at
// each click because the window may have moved since.
void TDesktopTest::Click(const TWindow& Window, int X, int Y, int Button) const {
  const TRect R = Geometry(Window);
  std::vector<std::string> Args = MoveArgs(R.X + X, R.Y + Y);
  Args.insert(Args.end(), {"click", Number(Button)});
  Xdotool(Args);
  Settle();
}

void TDesktopTest::DoubleClick(const TWindow& Window, int X, int Y) const {
  const TRect R = Geometry(Window);
  std::vector<std::string> Args = MoveArgs(R.X + X, R.Y + Y);
  // Both clicks belong to one xdotool run, so the gap between them is the 80 ms given here,
  // without the time to start another process.
  Args.insert(Args.end(), {"click", "--repeat", "2", "--delay", "80", "1"});
  Xdotool(Args);
  Settle();
}

void TDesktopTest::Drag(const TWindow& Window, int FromX, int FromY, int ToX, int ToY,
                        int Steps) const {
  const TRect R = Geometry(Window);
  std::vector<std::string> Args = MoveArgs(R.X + FromX, R.Y + FromY);
  Args.insert(Args.end(), {"mousedown", "1"});
  for (int I = 1; I <= Steps; ++I) {
    // Multiplying before dividing makes the last step land exactly on the target: -13 in 4 steps
    // goes -3, -6, -9, -13. As --sync waits for a movement, each step must reach a new pixel,
    // which a distance of at least Steps pixels along one axis ensures.
    const int X = FromX + (ToX - FromX) * I / Steps, Y = FromY + (ToY - FromY) * I / Steps;
    Args.insert(Args.end(),
                {"sleep", "0.02", "mousemove", "--sync", Number(R.X + X), Number(R.Y + Y)});
  }
  Args.insert(Args.end(), {"sleep", "0.05", "mouseup", "1"});
  Xdotool(Args);
  Settle();
}

void TDesktopTest::Wheel(const TWindow& Window, int X, int Y, int Notches) const {
  const TRect R = Geometry(Window);
  std::vector<std::string> Args = MoveArgs(R.X + X, R.Y + Y);
  // X reports the wheel as buttons, 4 for up and 5 for down, so Notches of -10 becomes ten clicks
  // of button 5.
  Args.insert(Args.end(), {"click", "--repeat", Number(Notches > 0 ? Notches : -Notches), "--delay",
                           "30", Notches > 0 ? "4" : "5"});
  Xdotool(Args);
  Settle();
}

// Takes one key or combination, such as "End" or "ctrl+z". It goes to whatever has the keyboard,
// so the test must have clicked the right window before; the same holds for Type.
void TDesktopTest::Key(const std::string& Keys) const {
  Xdotool({"key", "--clearmodifiers", "--delay", "40", Keys});
  Settle();
}

void TDesktopTest::Type(const std::string& Text) const {
  Xdotool({"type", "--delay", "30", Text});
  Settle();
}

void TDesktopTest::MoveWindow(const TWindow& Window, int X, int Y) const {
  Xdotool({"windowmove", "--sync", Number(static_cast<int>(Window.Id)), Number(X), Number(Y)});
  Settle(300ms);
}

void TDesktopTest::ResizeWindow(const TWindow& Window, int DX, int DY) const {
  const TRect R = Geometry(Window);
  // Starts 8 pixels inside the bottom-right corner, so that openbox, whose default binding for alt
  // and the right button is to resize, moves that corner and leaves the top-left one in place.
  const int X = R.Right() - 8, Y = R.Bottom() - 8;
  // Alt has to be down before the button, or the program under the pointer would get the press; it
  // is released after the button for the same reason.
  std::vector<std::string> Args{"keydown", "alt",     "mousemove", "--sync",
                                Number(X), Number(Y), "mousedown", "3"};
  constexpr int Steps = 4;
  for (int I = 1; I <= Steps; ++I)
    Args.insert(Args.end(), {"sleep", "0.03", "mousemove", "--sync", Number(X + DX * I / Steps),
                             Number(Y + DY * I / Steps)});
  Args.insert(Args.end(), {"sleep", "0.05", "mouseup", "3", "keyup", "alt"});
  Xdotool(Args);
  Settle(300ms);
}

// The window is activated first because alt+F4 acts on the active one. Nothing here waits for the
// program to end: it may ask a question instead, so the test checks what follows.
void TDesktopTest::CloseWindow(const TWindow& Window) const {
  // The window manager's close: it asks the program (WM_DELETE_WINDOW) rather than destroying
  // the window under it.
  Xdotool({"windowactivate", "--sync", Number(static_cast<int>(Window.Id)), "key", "alt+F4"});
  Settle(300ms);
}

bool TDesktopTest::WaitUntil(const std::function<bool()>& Condition,
                             std::chrono::milliseconds Timeout) {
  const auto Until = std::chrono::steady_clock::now() + Timeout;
  for (;;) {
    // The condition is tested before the clock, so it is tried at least once even with a timeout
    // of zero, and once more after the last sleep.
    if (Condition()) return true;
    if (std::chrono::steady_clock::now() >= Until) return false;
    std::this_thread::sleep_for(50ms);
  }
}

bool TDesktopTest::WaitForFocus(const TWindow& Window, std::chrono::milliseconds Timeout) const {
  return WaitUntil([&] { return FocusedWindow() == Window.Id; }, Timeout);
}

// Gives the file's content once Accept approves it, or nothing when time runs out. Without an
// Accept any readable file will do, even an empty one.
std::optional<std::string>
TDesktopTest::WaitForFile(const std::string& Path,
                          const std::function<bool(const std::string&)>& Accept,
                          std::chrono::milliseconds Timeout) const {
  std::optional<std::string> Content;
  WaitUntil(
      [&] {
        std::ifstream In(Path, std::ios::binary);
        if (!In) return false;
        std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        // A file still being written, or not yet saved anew, is turned down here and read again in
        // the next round.
        if (Accept && !Accept(Text)) return false;
        Content = std::move(Text);
        return true;
      },
      Timeout);
  return Content;
}

// A plain pause that does not look at the screen. Where a result can be tested for, WaitUntil is
// the surer way to wait.
void TDesktopTest::Settle(std::chrono::milliseconds Quiet) const {
  std::this_thread::sleep_for(Quiet);
}

TShot TDesktopTest::Screenshot(const std::string& Name) const {
  // The picture is of the root window, so its pixels use the same screen coordinates as Geometry:
  // a point in a window is at R.X + X, R.Y + Y.
  TShot Shot = DecodeXwd(Screen().Run({"xwd", "-root", "-silent"}).Out);
  Shot.Save(ShotName(Name + ".png"));
  return Shot;
}

// Builds names such as DesignerSession.ClosingWithUnsavedChangesAsks-asks.png, so shots of
// different tests do not overwrite each other, and creates the folder on first use.
std::string TDesktopTest::ShotName(const std::string& Name) {
  const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::create_directories(TAVREL_SHOTS_DIR);
  return std::string(TAVREL_SHOTS_DIR) + "/" + Info->test_suite_name() + "." + Info->name() + "-" +
         Name;
}

} // namespace Desktop
