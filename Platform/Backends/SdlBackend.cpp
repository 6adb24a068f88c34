#include "Platform/Backends/SdlBackend.h"

#include "Platform/Backends/SdlLibrary.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Gdi/Text/AnsiCodePage.h"
#include "Platform/Windows/MessageQueue.h"
#include "Platform/Windows/Window.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <iostream>
#include <link.h>

namespace Platform {

struct TSdlBackend::TSdlWindow {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  Integer TextureWidth = 0;
  Integer TextureHeight = 0;
  // The size SDL reported last, so that our own resizes are not reported back as the user's.
  Integer ReportedWidth = 0;
  Integer ReportedHeight = 0;
  // The client position last asked for, and until when a move is the window manager's answer
  // to that request rather than the user's. A window manager places a new window's frame
  // where its client was asked to be, before SDL knows the frame; asked once more, SDL allows
  // for the frame and the client lands where the platform wants it.
  Integer PlacedX = 0;
  Integer PlacedY = 0;
  Uint32 PlacingUntil = 0;
  bool AskedAgain = false;

  void Placed(Integer X, Integer Y) {
    PlacedX = X;
    PlacedY = Y;
    PlacingUntil = SDL_GetTicks() + PlacementAnswerTime;
    AskedAgain = false;
  }
  // Whether a reported move is the user's; a window manager's answer elsewhere than asked is
  // corrected once.
  bool UserMoved(Integer X, Integer Y) {
    if (X == PlacedX && Y == PlacedY) {
      PlacingUntil = SDL_GetTicks(); // answered: the next move is the user's
      return false;
    }
    if (SDL_TICKS_PASSED(SDL_GetTicks(), PlacingUntil)) return true;
    if (!AskedAgain) SDL_SetWindowPosition(Window, PlacedX, PlacedY);
    AskedAgain = true;
    return false;
  }
  static constexpr Uint32 PlacementAnswerTime = 500;

  ~TSdlWindow() {
    // Destroying a renderer also frees its textures, so the texture goes first, then the renderer,
    // then the window it draws in.
    if (Texture) SDL_DestroyTexture(Texture);
    if (Renderer) SDL_DestroyRenderer(Renderer);
    if (Window) SDL_DestroyWindow(Window);
  }
};

namespace {

// Virtual keys of the SDL keys the controls react to; 0 for the rest.
Word VirtualKey(SDL_Keycode Key) {
  if (Key >= SDLK_a && Key <= SDLK_z) return static_cast<Word>('A' + (Key - SDLK_a));
  if (Key >= SDLK_0 && Key <= SDLK_9) return static_cast<Word>('0' + (Key - SDLK_0));
  switch (Key) {
  case SDLK_BACKSPACE:
    return VK_BACK;
  case SDLK_TAB:
    return VK_TAB;
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
    return VK_RETURN;
  case SDLK_ESCAPE:
    return VK_ESCAPE;
  case SDLK_SPACE:
    return VK_SPACE;
  case SDLK_PAGEUP:
    return VK_PRIOR;
  case SDLK_PAGEDOWN:
    return VK_NEXT;
  case SDLK_END:
    return VK_END;
  case SDLK_HOME:
    return VK_HOME;
  case SDLK_LEFT:
    return VK_LEFT;
  case SDLK_UP:
    return VK_UP;
  case SDLK_RIGHT:
    return VK_RIGHT;
  case SDLK_DOWN:
    return VK_DOWN;
  case SDLK_DELETE:
    return VK_DELETE;
  case SDLK_LSHIFT:
  case SDLK_RSHIFT:
    return VK_SHIFT;
  case SDLK_LCTRL:
  case SDLK_RCTRL:
    return VK_CONTROL;
  case SDLK_LALT:
  case SDLK_RALT:
    return VK_MENU;
  default:
    return 0;
  }
}

// Id is written only when the result is true; other buttons, such as the extra side ones, are not
// passed on.
bool MouseButton(Uint8 Button, TMouseButtonId& Id) {
  switch (Button) {
  case SDL_BUTTON_LEFT:
    Id = TMouseButtonId::Left;
    return true;
  case SDL_BUTTON_RIGHT:
    Id = TMouseButtonId::Right;
    return true;
  case SDL_BUTTON_MIDDLE:
    Id = TMouseButtonId::Middle;
    return true;
  default:
    return false;
  }
}

SDL_SystemCursor SystemCursor(int Id) {
  switch (Id) {
  case IDC_IBEAM:
    return SDL_SYSTEM_CURSOR_IBEAM;
  case IDC_WAIT:
    return SDL_SYSTEM_CURSOR_WAIT;
  case IDC_CROSS:
    return SDL_SYSTEM_CURSOR_CROSSHAIR;
  case IDC_SIZENWSE:
    return SDL_SYSTEM_CURSOR_SIZENWSE;
  case IDC_SIZENESW:
    return SDL_SYSTEM_CURSOR_SIZENESW;
  case IDC_SIZEWE:
    return SDL_SYSTEM_CURSOR_SIZEWE;
  case IDC_SIZENS:
    return SDL_SYSTEM_CURSOR_SIZENS;
  case IDC_SIZEALL:
    return SDL_SYSTEM_CURSOR_SIZEALL;
  case IDC_NO:
    return SDL_SYSTEM_CURSOR_NO;
  case IDC_HAND:
    return SDL_SYSTEM_CURSOR_HAND;
  case IDC_APPSTARTING:
    return SDL_SYSTEM_CURSOR_WAITARROW;
  default:
    return SDL_SYSTEM_CURSOR_ARROW;
  }
}

// The buttons of a message box of these flags, in order, with their answers.
// Enter answers the first button and Escape Cancel (or the only button), as message boxes do.
std::vector<SDL_MessageBoxButtonData> BoxButtons(UINT Flags) {
  const bool CancelShown = (Flags & MB_TYPEMASK) == MB_OKCANCEL ||
                           (Flags & MB_TYPEMASK) == MB_YESNOCANCEL ||
                           (Flags & MB_TYPEMASK) == MB_RETRYCANCEL;
  bool First = true;
  auto B = [&](int Id, const char* Text) {
    Uint32 Keys = First ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    if (Id == IDCANCEL || (!CancelShown && Id == IDOK))
      Keys |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    First = false;
    return SDL_MessageBoxButtonData{Keys, Id, Text};
  };
  switch (Flags & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return {B(IDOK, "OK"), B(IDCANCEL, "Cancel")};
  case MB_ABORTRETRYIGNORE:
    return {B(IDABORT, "Abort"), B(IDRETRY, "Retry"), B(IDIGNORE, "Ignore")};
  case MB_YESNOCANCEL:
    return {B(IDYES, "Yes"), B(IDNO, "No"), B(IDCANCEL, "Cancel")};
  case MB_YESNO:
    return {B(IDYES, "Yes"), B(IDNO, "No")};
  case MB_RETRYCANCEL:
    return {B(IDRETRY, "Retry"), B(IDCANCEL, "Cancel")};
  default:
    return {B(IDOK, "OK")};
  }
}

Uint32 BoxIcon(UINT Flags) {
  // SDL has only error, warning and information boxes, so a question, or no icon at all, shows as
  // information.
  switch (Flags & 0xF0) {
  case MB_ICONHAND:
    return SDL_MESSAGEBOX_ERROR;
  case MB_ICONEXCLAMATION:
    return SDL_MESSAGEBOX_WARNING;
  default:
    return SDL_MESSAGEBOX_INFORMATION;
  }
}

// The platform separates lines with CR; SDL's boxes want LF.
std::string BoxText(std::string Text) {
  // "a\r\nb\rc" becomes "a\nb\nc": in a CR LF pair the CR is erased and the LF moves into its
  // place, while a lone CR is replaced.
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '\r') continue;
    if (I + 1 < Text.size() && Text[I + 1] == '\n')
      Text.erase(I, 1);
    else
      Text[I] = '\n';
  }
  return Text;
}

// Xlib ends the program on any error the X server reports, and a request that SDL makes on a
// window just destroyed (a form replaced by undo) draws one long after the fact: such an error is
// said on standard error and the program goes on. Xlib is SDL's, loaded by it; its handler
// takes (Display*, XErrorEvent*), of which only the error code is read here.
struct TXErrorEvent {
  int Type;
  void* Display;
  unsigned long ResourceId, Serial;
  unsigned char ErrorCode, RequestCode, MinorCode;
};
using TXErrorHandler = int (*)(void*, TXErrorEvent*);

int ReportXError(void*, TXErrorEvent* Event) {
  std::cerr << "tavrel: the X server refused a request (error " << int(Event->ErrorCode)
            << ", request " << int(Event->RequestCode) << "); going on\n";
  return 0;
}

void KeepXErrorsFromEndingTheProgram() {
  void* Xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (Xlib == nullptr) return;
  using TSetHandler = TXErrorHandler (*)(TXErrorHandler);
  if (auto* Set = reinterpret_cast<TSetHandler>(dlsym(Xlib, "XSetErrorHandler"))) Set(ReportXError);
  dlclose(Xlib);
}

// SDL loads the display's client libraries itself and unloads them when it quits. What they
// allocate once and never free is then reported at exit with no frames left to name them, so
// a suppression by library cannot match. Every library loaded by the time SDL quits is kept
// loaded to the end (RTLD_NODELETE on the already loaded object), so such reports stay named;
// it costs nothing, they would be mapped until then anyway.
void KeepLoadedLibrariesToTheEnd() {
  dl_iterate_phdr(
      [](dl_phdr_info* Info, std::size_t, void*) {
        // D-Bus cleans up after itself only when SDL shuts it down and it goes away.
        if (Info->dlpi_name != nullptr && Info->dlpi_name[0] != '\0' &&
            std::strstr(Info->dlpi_name, "libdbus") == nullptr)
          if (void* Library = dlopen(Info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            dlclose(Library);
        return 0;
      },
      nullptr);
}

} // namespace

TSdlBackend::TSdlBackend() {
  LoadSdlLibrary();
  // Under a click-to-focus window manager the click that focuses a window is the user's first
  // click into it, not one to be swallowed.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw EInvalidOperation(std::string("No display to open a window on: ") + SDL_GetError());
  // SDL falls back on drivers that show nothing; they serve only when asked for by name (as
  // tests do), never as a display for the user.
  const std::string Driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* Requested = std::getenv("SDL_VIDEODRIVER");
  if ((Driver == "offscreen" || Driver == "dummy") &&
      (Requested == nullptr || Driver != Requested)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw EInvalidOperation("No display to open a window on (no X11 or Wayland display found)");
  }
  if (Driver == "x11") KeepXErrorsFromEndingTheProgram();
  SDL_DisplayMode Mode;
  if (SDL_GetCurrentDisplayMode(0, &Mode) == 0 && Mode.w > 0 && Mode.h > 0) {
    FScreen.Width = Mode.w;
    FScreen.Height = Mode.h;
    const int Bits = static_cast<int>(SDL_BITSPERPIXEL(Mode.format));
    FScreen.BitsPerPixel = Bits > 8 ? (Bits == 24 ? 24 : 32) : Bits;
    FScreen.PaletteSize = Bits <= 8 ? (1 << Bits) : 0;
  }
  SDL_StartTextInput();
  SetBackend(this);
}

TSdlBackend::~TSdlBackend() {
  if (&Backend() == this) SetBackend(nullptr);
  FWindows.clear();
  if (FCursor) SDL_FreeCursor(static_cast<SDL_Cursor*>(FCursor));
  SDL_StopTextInput();
  KeepLoadedLibrariesToTheEnd();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TSdlBackend::TSdlWindow* TSdlBackend::Find(HWND Window) const {
  auto It = FWindows.find(Window);
  return It == FWindows.end() ? nullptr : It->second.get();
}

HWND TSdlBackend::FindById(unsigned Id) const {
  // Entries not opened yet have no SDL window and are skipped.
  for (const auto& [Window, W] : FWindows)
    if (W->Window && SDL_GetWindowID(W->Window) == Id) return Window;
  return nullptr;
}

unsigned TSdlBackend::SdlWindowId(HWND Window) const {
  const TSdlWindow* W = Find(Window);
  // 0 stands for no window to show: unknown, not yet opened or hidden.
  return W && W->Window && IsWindowVisibleFlag(Window) ? SDL_GetWindowID(W->Window) : 0;
}

void TSdlBackend::WindowCreated(HWND Window) {
  FWindows[Window] = std::make_unique<TSdlWindow>();
  Sync(Window);
}

void TSdlBackend::WindowChanged(HWND Window) {
  Sync(Window);
}

void TSdlBackend::WindowDestroyed(HWND Window) {
  FWindows.erase(Window);
}

void TSdlBackend::Sync(HWND Window) {
  TSdlWindow* W = Find(Window);
  if (W == nullptr) return;
  const bool Visible = IsWindowVisibleFlag(Window);
  if (!W->Window && !Visible) return;
  TRect Client, Outer;
  GetClientRect(Window, Client);
  GetWindowRect(Window, Outer);
  const TRect Frame = GetNonClientInset(Window);
  const int Width = std::max<Integer>(Client.Right, 1),
            Height = std::max<Integer>(Client.Bottom, 1);
  // The window system places the client area; the platform's frame is drawn around it.
  const int ClientX = Outer.Left + Frame.Left, ClientY = Outer.Top + Frame.Top;
  if (!W->Window) {
    // A window without a frame (a hint, a borderless form) is a borderless pop-up.
    const bool Framed = Frame.Left + Frame.Top + Frame.Right + Frame.Bottom > 0;
    const Uint32 Flags =
        SDL_WINDOW_HIDDEN |
        (Framed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR);
    W->Window =
        SDL_CreateWindow(GetWindowTextA(Window).c_str(), ClientX, ClientY, Width, Height, Flags);
    if (!W->Window) throw EInvalidOperation(std::string("Cannot open a window: ") + SDL_GetError());
    W->Placed(ClientX, ClientY);
    W->Renderer = SDL_CreateRenderer(W->Window, -1, SDL_RENDERER_SOFTWARE);
    if (!W->Renderer)
      throw EInvalidOperation(std::string("Cannot draw in a window: ") + SDL_GetError());
  }
  SDL_SetWindowTitle(W->Window, GetWindowTextA(Window).c_str());
  if (W->PlacedX != ClientX || W->PlacedY != ClientY) {
    W->Placed(ClientX, ClientY);
    SDL_SetWindowPosition(W->Window, ClientX, ClientY);
  }
  int CurrentW = 0, CurrentH = 0;
  SDL_GetWindowSize(W->Window, &CurrentW, &CurrentH);
  if (CurrentW != Width || CurrentH != Height) {
    W->ReportedWidth = Width;
    W->ReportedHeight = Height;
    SDL_SetWindowSize(W->Window, Width, Height);
  }
  if (Visible) {
    SDL_ShowWindow(W->Window);
    Show(Window);
  } else {
    SDL_HideWindow(W->Window);
  }
}

// The dirty region is not used; the whole surface is copied each time.
void TSdlBackend::Present(HWND Window, const TRegion&) {
  ++FPresentCount;
  Show(Window);
}

// Copies the surface to the screen. It does nothing for a window without an SDL window or a
// surface, so callers need not check.
void TSdlBackend::Show(HWND Window) {
  TSdlWindow* W = Find(Window);
  const TDibSection* Surface = GetWindowSurface(Window);
  if (W == nullptr || !W->Window || Surface == nullptr) return;
  if (!W->Texture || W->TextureWidth != Surface->Width() || W->TextureHeight != Surface->Height()) {
    if (W->Texture) SDL_DestroyTexture(W->Texture);
    // BGR24 is the byte order of the surface's own pixels, so rows can be copied without
    // conversion.
    W->Texture = SDL_CreateTexture(W->Renderer, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING,
                                   Surface->Width(), Surface->Height());
    W->TextureWidth = Surface->Width();
    W->TextureHeight = Surface->Height();
    // The size is already noted, but the missing texture alone makes the next call try again.
    if (!W->Texture) return;
  }
  void* Pixels = nullptr;
  int Pitch = 0;
  if (SDL_LockTexture(W->Texture, nullptr, &Pixels, &Pitch) != 0) return;
  const std::size_t RowBytes = static_cast<std::size_t>(Surface->Width()) * 3;
  // Rows go one by one because the texture's pitch may exceed the pixel bytes: a width of 5 copies
  // 15 bytes, and the next row starts at Pitch.
  for (Integer Y = 0; Y < Surface->Height(); ++Y)
    std::memcpy(static_cast<Byte*>(Pixels) + static_cast<std::ptrdiff_t>(Y) * Pitch,
                Surface->ScanLine(Y), RowBytes);
  SDL_UnlockTexture(W->Texture);
  SDL_RenderClear(W->Renderer);
  // With no rectangles given, the texture fills the whole window and is stretched if the sizes
  // differ for a moment.
  SDL_RenderCopy(W->Renderer, W->Texture, nullptr, nullptr);
  SDL_RenderPresent(W->Renderer);
}

DWORD TSdlBackend::TickCount() {
  // Milliseconds since SDL started, in 32 bits: the count wraps after about 49 days, so times
  // should be compared by difference.
  return SDL_GetTicks();
}

bool TSdlBackend::WaitForInput(DWORD Timeout) {
  SDL_Event Event;
  // SDL waits in an int of milliseconds; a longer wait is cut and simply repeated by the loop.
  const int Wait = Timeout > 1000000 ? 1000000 : static_cast<int>(Timeout);
  // A timeout counts as success too, so true does not mean that input arrived.
  if (!SDL_WaitEventTimeout(&Event, Wait)) return true;
  Deliver(&Event);
  // Everything already queued is delivered before returning, so a burst of events takes one wait.
  while (SDL_PollEvent(&Event))
    Deliver(&Event);
  return true;
}

void TSdlBackend::Deliver(const void* Raw) {
  const SDL_Event& E = *static_cast<const SDL_Event*>(Raw);
  auto ScreenPoint = [](HWND Window, int X, int Y) {
    TPoint P{X, Y};
    ClientToScreen(Window, P);
    return P;
  };
  switch (E.type) {
  case SDL_MOUSEMOTION:
    if (HWND W = FindById(E.motion.windowID))
      InputMouseMove(ScreenPoint(W, E.motion.x, E.motion.y));
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    TMouseButtonId Button;
    HWND W = FindById(E.button.windowID);
    if (W && MouseButton(E.button.button, Button))
      InputMouseButton(Button, E.type == SDL_MOUSEBUTTONDOWN,
                       ScreenPoint(W, E.button.x, E.button.y));
    break;
  }
  case SDL_MOUSEWHEEL: {
    TPoint At;
    GetCursorPos(At);
    const Sint32 Notches = E.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -E.wheel.y : E.wheel.y;
    if (Notches != 0) InputMouseWheel(Notches * WHEEL_DELTA, At);
    break;
  }
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    if (Word Key = VirtualKey(E.key.keysym.sym)) {
      InputKey(Key, E.type == SDL_KEYDOWN);
      // Keys that type a control character arrive as characters too, as on the platform.
      if (E.type == SDL_KEYDOWN && (Key == 0x08 || Key == 0x0D || Key == 0x1B))
        InputChar(static_cast<char>(Key));
    }
    break;
  case SDL_TEXTINPUT:
    // Typed text arrives as UTF-8; controls take characters of the ANSI code page.
    for (const char Char : Utf8ToAnsi(E.text.text))
      InputChar(Char);
    break;
  case SDL_QUIT:
    // The session or the user asks the program to end (SIGTERM, SIGINT, closing the last
    // window): the message loop ends as it does for WM_QUIT.
    PostQuitMessage(0);
    break;
  case SDL_WINDOWEVENT: {
    HWND W = FindById(E.window.windowID);
    if (!W) break;
    switch (E.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      TSdlWindow* S = Find(W);
      if (S->ReportedWidth == E.window.data1 && S->ReportedHeight == E.window.data2) break;
      S->ReportedWidth = E.window.data1;
      S->ReportedHeight = E.window.data2;
      InputWindowResized(W, E.window.data1, E.window.data2);
      break;
    }
    case SDL_WINDOWEVENT_MOVED: {
      TSdlWindow* S = Find(W);
      if (!S->UserMoved(E.window.data1, E.window.data2)) break;
      S->PlacedX = E.window.data1;
      S->PlacedY = E.window.data2;
      InputWindowMoved(W, E.window.data1, E.window.data2);
      break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
      Show(W);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      InputWindowFocused(W);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      InputCloseWindow(W);
      break;
    default:
      break;
    }
    break;
  }
  default:
    break;
  }
}

int TSdlBackend::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  const std::vector<SDL_MessageBoxButtonData> Buttons = BoxButtons(Flags);
  const std::string Message = BoxText(Text);
  // Data keeps bare pointers into Buttons, Message and Caption, so all three must live until the
  // box is closed.
  SDL_MessageBoxData Data{};
  Data.flags = BoxIcon(Flags);
  Data.title = Caption.c_str();
  Data.message = Message.c_str();
  Data.numbuttons = static_cast<int>(Buttons.size());
  Data.buttons = Buttons.data();
  int Answer = 0;
  if (SDL_ShowMessageBox(&Data, &Answer) == 0 && Answer != 0) return Answer;
  // No box could be shown (or it was closed without a button): say it where it can be seen.
  std::cerr << Caption << ": " << Message << "\n";
  return DefaultMessageBoxAnswer(Flags);
}

bool TSdlBackend::ExecuteDialog(TDialogRequest& Request) {
  // Without a runner a dialog counts as cancelled.
  return FDialogRunner ? FDialogRunner(Request) : false;
}

void TSdlBackend::CursorChanged(HCURSOR Cursor) {
  if (Cursor == nullptr) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_Cursor* Shape = SDL_CreateSystemCursor(SystemCursor(Cursor->Id));
  // If SDL cannot make the shape, the previous cursor stays in use.
  if (!Shape) return;
  SDL_SetCursor(Shape);
  SDL_ShowCursor(SDL_ENABLE);
  // The old cursor is freed only after the new one is set, so the cursor in use is not the one
  // being freed.
  if (FCursor) SDL_FreeCursor(static_cast<SDL_Cursor*>(FCursor));
  FCursor = Shape;
}

// The X11 selection (or Wayland's data device) through SDL, so text reaches other programs.
std::string TSdlBackend::ClipboardText() const {
  char* Text = SDL_GetClipboardText();
  std::string Result = Text != nullptr ? Text : "";
  SDL_free(Text);
  return Result;
}

void TSdlBackend::SetClipboardText(const std::string& Text) {
  SDL_SetClipboardText(Text.c_str());
}

} // namespace Platform
