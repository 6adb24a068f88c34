#pragma once
// SDL, loaded when the first SDL backend is made rather than when the program starts, so that
// programs which only render headless never load the window system's libraries.
//
// Included by the SDL backend's source alone. Each SDL function it calls is listed below and
// becomes a pointer of the same name in namespace Platform; the backend's unqualified calls find
// the pointer before the global declaration, so nothing links against libSDL2 itself. A call to
// a function missing from the list shows up as an undefined reference when a program links:
// add the function here.

#include "Platform/Core/Exceptions.h"

#include <SDL.h>
#include <dlfcn.h>
#include <string>

#define TAVREL_SDL_FUNCTIONS(F)                                                                    \
  F(SDL_CreateRenderer)                                                                            \
  F(SDL_CreateSystemCursor)                                                                        \
  F(SDL_CreateTexture)                                                                             \
  F(SDL_CreateWindow)                                                                              \
  F(SDL_DestroyRenderer)                                                                           \
  F(SDL_DestroyTexture)                                                                            \
  F(SDL_DestroyWindow)                                                                             \
  F(SDL_FreeCursor)                                                                                \
  F(SDL_GetClipboardText)                                                                          \
  F(SDL_GetCurrentDisplayMode)                                                                     \
  F(SDL_GetCurrentVideoDriver)                                                                     \
  F(SDL_GetError)                                                                                  \
  F(SDL_GetTicks)                                                                                  \
  F(SDL_GetWindowID)                                                                               \
  F(SDL_GetWindowSize)                                                                             \
  F(SDL_HideWindow)                                                                                \
  F(SDL_InitSubSystem)                                                                             \
  F(SDL_LockTexture)                                                                               \
  F(SDL_PollEvent)                                                                                 \
  F(SDL_QuitSubSystem)                                                                             \
  F(SDL_RenderClear)                                                                               \
  F(SDL_RenderCopy)                                                                                \
  F(SDL_RenderPresent)                                                                             \
  F(SDL_SetClipboardText)                                                                          \
  F(SDL_SetCursor)                                                                                 \
  F(SDL_SetHint)                                                                                   \
  F(SDL_SetWindowPosition)                                                                         \
  F(SDL_SetWindowSize)                                                                             \
  F(SDL_SetWindowTitle)                                                                            \
  F(SDL_ShowCursor)                                                                                \
  F(SDL_ShowMessageBox)                                                                            \
  F(SDL_ShowWindow)                                                                                \
  F(SDL_StartTextInput)                                                                            \
  F(SDL_StopTextInput)                                                                             \
  F(SDL_UnlockTexture)                                                                             \
  F(SDL_WaitEventTimeout)                                                                          \
  F(SDL_free)

namespace Platform {
namespace {

#define TAVREL_SDL_POINTER(Name) decltype(&::Name) Name = nullptr;
TAVREL_SDL_FUNCTIONS(TAVREL_SDL_POINTER)
#undef TAVREL_SDL_POINTER

constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";
bool SdlLoaded = false;

// Loads SDL once and fills the pointers. The library stays loaded until the program ends, so
// nothing it registered (handlers, the display's libraries) is unloaded under it. Raises
// EInvalidOperation naming the library when it or one of its functions cannot be found.
void LoadSdlLibrary() {
  if (SdlLoaded) return;
  void* Library = dlopen(SdlLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (Library == nullptr)
    throw EInvalidOperation(std::string("No display to open a window on: ") + dlerror());
  const auto Find = [Library](const char* Name) {
    void* Address = dlsym(Library, Name);
    if (Address == nullptr)
      throw EInvalidOperation(std::string("No display to open a window on: ") + SdlLibraryName +
                              " has no " + Name);
    return Address;
  };
#define TAVREL_SDL_LOAD(Name) Name = reinterpret_cast<decltype(&::Name)>(Find(#Name));
  TAVREL_SDL_FUNCTIONS(TAVREL_SDL_LOAD)
#undef TAVREL_SDL_LOAD
  SdlLoaded = true;
}

} // namespace
} // namespace Platform
