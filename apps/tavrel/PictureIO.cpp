#include "apps/tavrel/PictureIO.h"

#include "Channels/RGBCanvas.h"
#include "Platform/Graphics/Canvas/Canvas.h"
#include "Platform/Graphics/Codecs/BmpCodec.h"
#include "Platform/Graphics/Pictures/DibPixels.h"
#include "Platform/Graphics/Pictures/Picture.h"
#include "apps/tavrel/InputFiles.h"

#include <cstring>

namespace TavrelCli {

namespace {

// Row Y of a straight-alpha picture laid over white into a 24-bit row.
void RowOverWhite(const Platform::TDibSection& Image, int Y, Platform::Byte* Out) {
  const Platform::Byte* In = Image.ScanLine(Y);
  for (int X = 0; X < Image.Width(); ++X, In += 4, Out += 3) {
    const unsigned A = In[3];
    for (int C = 0; C < 3; ++C)
      Out[C] = static_cast<Platform::Byte>((In[C] * A + 255 * (255 - A) + 127) / 255);
  }
}

} // namespace

void LoadSurface(const std::string& FileName, Channels::TRGBChannel& Surface,
                 const std::optional<Platform::TPoint>& Size) {
  // The caller names the file in its messages; the stream's own open error names it too.
  Platform::TPicture Picture;
  Picture.LoadFromStream(*OpenInput(FileName));
  Platform::TGraphic* Graphic = Picture.Graphic();
  if (Size) {
    Surface.SetSize(*Size);
    Surface.SetActive(true);
    Platform::TCanvas* Canvas = Surface.Canvas();
    const Platform::TRect Whole = Platform::Bounds(0, 0, Size->X, Size->Y);
    Canvas->Brush()->SetColor(Platform::clWhite);
    Canvas->FillRect(Whole);
    Canvas->StretchDraw(Whole, Graphic);
    return;
  }
  const Platform::TDibSection* Image = Graphic->Dib();
  if (Image == nullptr) throw Platform::Exception("the picture is empty");
  // The decoded picture goes into the surface row by row: a 24-bit or transparent picture needs
  // no full copy of its own beside the two.
  const bool Alpha = Graphic->HasAlpha() && Image->BitCount() == 32;
  std::unique_ptr<Platform::TDibSection> Converted;
  if (!Alpha && Image->BitCount() != 24) Converted = Platform::ConvertDib(*Image, 24);
  const Platform::TDibSection& Source = Converted ? *Converted : *Image;

  Surface.SetSize({Source.Width(), Source.Height()});
  Surface.SetActive(true);
  const std::size_t RowBytes = static_cast<std::size_t>(Source.Width()) * 3;
  for (int Y = 0; Y < Source.Height(); ++Y) {
    Platform::Byte* Row = Surface.Seek(0, Y + 1);
    if (Alpha)
      RowOverWhite(Source, Y, Row);
    else
      std::memcpy(Row, Source.ScanLine(Y), RowBytes);
  }
}

} // namespace TavrelCli
