/*
 * Keeps one list of picture classes for the whole program and searches it by stored name, file
 * extension or leading bytes. Registry builds the list with the built-in classes on first use, and
 * registration and lookups go through it. Searches run in list order and the first match wins, so
 * added classes come after the built-in ones. The pointers that lookups return lead into the
 * list's vector and should not be kept across a registration, which may move the entries.
 */
#include "Platform/Graphics/Pictures/GraphicClasses.h"

#include "Platform/Graphics/Codecs/JpegImage.h"
#include "Platform/Graphics/Codecs/PngImage.h"
#include "Platform/Graphics/Metafiles/Metafile.h"
#include "Platform/Graphics/Pictures/Bitmap.h"
#include "Platform/Graphics/Pictures/Icon.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Platform {

namespace {

bool StartsWith(const Byte* Head, std::size_t Size, const char* Magic, std::size_t Length) {
  // The length is tested first, so a file shorter than the magic is not read past its end.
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
  Classes.push_back({"TMetafile", "Metafiles", {"emf", "wmf"}, IsMetafile, Make<TMetafile>});
  return Classes;
}

std::vector<TGraphicClass>& Registry() {
  // Being local, the list is built when first asked for, so registering from another file's static
  // initialiser works in whatever order they run.
  static std::vector<TGraphicClass> Classes = BuiltInClasses();
  return Classes;
}

} // namespace

void RegisterGraphicClass(TGraphicClass Class) {
  auto& Classes = Registry();
  for (auto& Existing : Classes)
    if (Existing.Name == Class.Name) {
      // Replacing in place keeps the entry's position, and with it its turn in the searches.
      Existing = std::move(Class);
      return;
    }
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
  // ".JPG" becomes "jpg" here; the registered extensions are compared as they stand and so must
  // already be lower case.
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
  // A class may come without a test; calling an empty std::function would throw, so such a class
  // is found by name or extension only.
  for (const auto& Class : Registry())
    if (Class.Recognizes && Class.Recognizes(Head, Size)) return &Class;
  return nullptr;
}

} // namespace Platform
