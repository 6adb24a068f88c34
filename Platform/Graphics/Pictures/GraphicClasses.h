#pragma once
// The registry of picture classes: each by its stored class name (form streams name the graphic
// of a picture this way), its file extensions (the picture dialogs' filters) and a test that
// recognises its files from their first bytes (TPicture chooses the class by content). The
// built-in classes (TBitmap, TJPEGImage, TPngImage, TIcon, TMetafile) are always there.

#include "Platform/Core/SysTypes.h"
#include "Platform/Graphics/Pictures/Graphic.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct TGraphicClass {
  std::string Name;                    // e.g. "TBitmap"
  std::string Description;             // e.g. "Bitmaps"
  std::vector<std::string> Extensions; // lower case, without the dot
  // True when the first bytes of a file (at most SniffSize of them) are of this format.
  std::function<bool(const Byte* Head, std::size_t Size)> Recognizes;
  std::function<std::unique_ptr<TGraphic>()> Create;
};

constexpr std::size_t SniffSize = 64;

// Adds a class, or replaces the one of the same name.
void RegisterGraphicClass(TGraphicClass Class);
const std::vector<TGraphicClass>& GraphicClasses();
const TGraphicClass* FindGraphicClass(const std::string& Name);
// Extension with or without the dot, in any case.
const TGraphicClass* FindGraphicClassByExtension(std::string Extension);
const TGraphicClass* RecognizeGraphicClass(const Byte* Head, std::size_t Size);

} // namespace Platform
