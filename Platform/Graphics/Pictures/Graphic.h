#pragma once
// TGraphic: the base of every picture class (bitmap, JPEG, PNG, icon). A graphic knows its size,
// reads and writes its own file format, and draws itself onto a canvas; the canvas's Draw and
// StretchDraw call Draw with the destination rectangle.
//
// Every decoder checks the size a file claims against the decoding budget (DecodeLimits.h)
// before it allocates anything, so a hostile header cannot make it reserve gigabytes; such a
// file raises EGraphicTooLarge, a kind of EInvalidGraphic.

#include "Platform/Core/DecodeLimits.h"
#include "Platform/Core/DibSection.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/Geometry.h"
#include "Platform/Core/Persistent.h"
#include "Platform/Core/Streams.h"

#include <memory>
#include <string>

namespace Platform {

class TCanvas;

class EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
};

// A picture that is sound but larger than the decoding budget allows.
class EGraphicTooLarge : public EInvalidGraphic {
public:
  using EInvalidGraphic::EInvalidGraphic;
};

// Raises EInvalidGraphic "<Kind> image is not valid: ..." unless 1 <= Width, Height and the
// size is within MaxPictureSide and MaxPicturePixels.
void CheckGraphicSize(const char* Kind, Int64 Width, Int64 Height);
// As CheckGraphicSize, and raises EGraphicTooLarge "<Kind> image is too large to decode: ..."
// when the size is over the decoding budget. Decoders call it before they allocate the picture.
void CheckDecodeSize(const char* Kind, Int64 Width, Int64 Height);
// EInvalidGraphic "<Kind> image is not valid: <Problem>".
[[noreturn]] void InvalidGraphic(const char* Kind, const std::string& Problem);

class TGraphic : public TPersistent {
public:
  ~TGraphic() override;

  virtual Integer Width() const = 0;
  virtual Integer Height() const = 0;
  virtual bool Empty() const = 0;
  // Draws the picture scaled into Rect (logical coordinates of the canvas's DC), with its
  // transparency where it has any.
  virtual void Draw(TCanvas* ACanvas, const TRect& Rect);

  // Reads the picture that starts at the stream's position and leaves the position after it.
  virtual void LoadFromStream(TStream& Stream) = 0;
  virtual void SaveToStream(TStream& Stream) = 0;
  void LoadFromFile(const std::string& FileName);
  // Writes through a temporary file, so a failed save leaves the old file as it was.
  void SaveToFile(const std::string& FileName);

  // The graphic's part of a picture's form-stream data. By default the file format itself;
  // classes whose stored form carries a size prefix override both.
  virtual void ReadData(TStream& Stream);
  virtual void WriteData(TStream& Stream);

  // The decoded picture: an 8-bit section with its colour table, a 24-bit one, or a 32-bit
  // one whose fourth byte is straight (not premultiplied) alpha when HasAlpha() says so;
  // nullptr when empty. Decoding that waits for this call (JPEG) happens here.
  virtual const TDibSection* Dib() = 0;
  virtual bool HasAlpha() const { return false; }
  // True when drawing the picture may leave pixels of what lies under it showing.
  virtual bool Transparent() const { return HasAlpha(); }

  TNotifyEvent OnChange;

protected:
  // Every change of the picture ends here: drops what was derived from the old pixels and
  // raises OnChange.
  void Changed();
  // The form-stream layout of bitmaps and JPEG images: a 32-bit byte count, then the file.
  void ReadSizedData(TStream& Stream);
  void WriteSizedData(TStream& Stream);

private:
  // The premultiplied copy that AlphaBlend needs, made on the first transparent draw.
  std::unique_ptr<TDibSection> FBlendImage;
};

// Reads what is left of Stream from its position (the picture decoders parse from memory).
std::vector<Byte> ReadRemaining(TStream& Stream);

} // namespace Platform
