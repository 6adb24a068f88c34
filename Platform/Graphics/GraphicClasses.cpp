/*
 * Keeps the table of picture classes and finds an entry by class name, by file extension or by the
 * first bytes of the data. The table starts with the built-in classes and is created on first use;
 * RegisterGraphicClass adds to it or replaces an entry. Searches run from front to back and the
 * first match wins, so built-in classes are asked before added ones.
 */
#include "Platform/Graphics/GraphicClasses.h"

#include "Platform/Graphics/Bitmap.h"
#include "Platform/Graphics/Icon.h"
#include "Platform/Graphics/JpegImage.h"
#include "Platform/Graphics/PngImage.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Platform {

namespace {

bool StartsWith(const Byte* Head, std::size_t Size, const char* Magic, std::size_t Length) {
  return Size >= Length && std::memcmp(Head, Magic, Length) == 0;
}

template <class T> std::unique_ptr<TGraphic> Make() {
  return std::make_unique<T>();
}

std::vector<TGraphicClass> BuiltInClasses() {
  std::vector<TGraphicClass> Classes;
  Classes.push_back({"TBitmap",
                     "Bitmaps",
                     {"bmp", "dib"},
                     [](const Byte* H, std::size_t N) {
                       return StartsWith(H, N, "BM", 2) || StartsWith(H, N, "BA", 2);
                     },
                     Make<TBitmap>});
  Classes.push_back(
      {"TJPEGImage", "JPEG Image File", {"jpg", "jpeg", "jpe", "jfif"}, IsJpeg, Make<TJPEGImage>});
  Classes.push_back({"TPngImage", "Portable Network Graphics", {"png"}, IsPng, Make<TPngImage>});
  Classes.push_back({"TIcon", "Icons", {"ico"}, IsIcon, Make<TIcon>});
  return Classes;
}

std::vector<TGraphicClass>& Registry() {
  // Built on the first call, so classes can be registered during static initialisation in any
  // order.
  static std::vector<TGraphicClass> Classes = BuiltInClasses();
  return Classes;
}

} // namespace

void RegisterGraphicClass(TGraphicClass Class) {
  auto& Classes = Registry();
  for (auto& Existing : Classes)
    if (Existing.Name == Class.Name) {
      // Replacing in place keeps the entry's turn in the searches.
      Existing = std::move(Class);
      return;
    }
  // Growing may move the entries, so a pointer from a Find function must not be kept across a
  // registration.
  Classes.push_back(std::move(Class));
}

const std::vector<TGraphicClass>& GraphicClasses() {
  return Registry();
}

const TGraphicClass* FindGraphicClass(const std::string& Name) {
  for (const auto& Class : Registry())
    if (Class.Name == Name) return &Class;
  return nullptr;
}

const TGraphicClass* FindGraphicClassByExtension(std::string Extension) {
  // ".PNG" and "png" both end as "png". Registered extensions must therefore be in lower case and
  // without a dot to be found.
  if (!Extension.empty() && Extension[0] == '.') Extension.erase(0, 1);
  std::transform(Extension.begin(), Extension.end(), Extension.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  for (const auto& Class : Registry())
    if (std::find(Class.Extensions.begin(), Class.Extensions.end(), Extension) !=
        Class.Extensions.end())
      return &Class;
  return nullptr;
}

const TGraphicClass* RecognizeGraphicClass(const Byte* Head, std::size_t Size) {
  // A class without a recogniser is found by name or extension only.
  for (const auto& Class : Registry())
    if (Class.Recognizes && Class.Recognizes(Head, Size)) return &Class;
  return nullptr;
}

bool IsMetafile(const Byte* Head, std::size_t Size) {
  // Placeable WMF key 0x9AC6CDD7; plain WMF: type 1 or 2, header of 9 words; EMF: the first
  // record is EMR_HEADER (1) with " EMF" at offset 40.
  if (StartsWith(Head, Size, "\xD7\xCD\xC6\x9A", 4)) return true;
  // Words are little-endian, so Head[5] is the high byte of the version, 0x0100 or 0x0300.
  if (Size >= 6 && (Head[0] == 1 || Head[0] == 2) && Head[1] == 0 && Head[2] == 9 && Head[3] == 0 &&
      (Head[5] == 1 || Head[5] == 3))
    return true;
  return Size >= 44 && StartsWith(Head, Size, "\x01\x00\x00\x00", 4) &&
         std::memcmp(Head + 40, " EMF", 4) == 0;
}

} // namespace Platform
