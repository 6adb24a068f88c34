/*
 * Decodes PNG bytes in memory through libpng, and lets TPngImage load, copy and save the result.
 * DecodePng checks the signature, reads the header and checks its size before it allocates the
 * section, which libpng then fills row by row in place. The callbacks share a TPngContext: OnRead
 * advances its position, and OnError leaves the message that becomes the exception. TPngImage
 * replaces its picture only after the new one is complete, so a failure keeps the old.
 */
#include "Platform/Graphics/Codecs/PngImage.h"

#include "Platform/Graphics/Pictures/DibPixels.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace Platform {

namespace {

constexpr const char* Kind = "PNG";
constexpr Byte Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr png_uint_32 MaxAncillaryChunks = 128;
constexpr png_alloc_size_t MaxChunkBytes = png_alloc_size_t(4) << 20;

// libpng reports errors by longjmp; the functions that call it keep no C++ objects with
// destructors in their frames, and everything they produce goes through this context.
struct TPngContext {
  const Byte* Data = nullptr;
  std::size_t Size = 0;
  std::size_t Position = 0;
  char Message[256] = "";
  // libpng explains some errors ("Invalid IHDR data") only in the warning before them.
  char Warning[128] = "";
};

TPngContext& ContextOf(png_structp Png) {
  return *static_cast<TPngContext*>(png_get_io_ptr(Png));
}

// Must not return to libpng. The text goes into the context before the jump, which lands in the
// setjmp of ReadHeader or ReadRows, whichever is running.
[[noreturn]] void OnError(png_structp Png, png_const_charp Message) {
  auto* Context = static_cast<TPngContext*>(png_get_error_ptr(Png));
  if (Context->Warning[0] != 0)
    std::snprintf(Context->Message, sizeof Context->Message, "%s (%s)", Message, Context->Warning);
  else
    std::snprintf(Context->Message, sizeof Context->Message, "%s", Message);
  png_longjmp(Png, 1);
}

void OnWarning(png_structp Png, png_const_charp Message) {
  auto* Context = static_cast<TPngContext*>(png_get_error_ptr(Png));
  std::snprintf(Context->Warning, sizeof Context->Warning, "%s", Message);
}

void OnRead(png_structp Png, png_bytep Out, png_size_t Count) {
  TPngContext& C = ContextOf(Png);
  // Position never passes Size, so the subtraction cannot wrap, while Position + Count might.
  // png_error does not return.
  if (C.Size - C.Position < Count) png_error(Png, "the data is truncated");
  std::memcpy(Out, C.Data + C.Position, Count);
  C.Position += Count;
}

struct TPngHeader {
  png_uint_32 Width = 0;
  png_uint_32 Height = 0;
  bool Alpha = false;
};

// Reads the chunks up to the pixels and asks for 8-bit BGR(A) rows.
bool ReadHeader(png_structp Png, png_infop Info, TPngHeader* Header) {
  // An error in a libpng call below comes back here as a second, nonzero return.
  if (setjmp(png_jmpbuf(Png))) return false;
  png_read_info(Png, Info);
  const int ColorType = png_get_color_type(Png, Info);
  const bool Transparent = png_get_valid(Png, Info, PNG_INFO_tRNS) != 0;
  if (ColorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(Png);
  if (ColorType == PNG_COLOR_TYPE_GRAY || ColorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(Png);
    png_set_gray_to_rgb(Png);
  }
  if (Transparent) png_set_tRNS_to_alpha(Png);
  png_set_scale_16(Png);
  png_set_bgr(Png);
  png_set_interlace_handling(Png);
  // Puts the requests above into effect, so they must all come before it. Info then describes the
  // rows as delivered: a palette file has 3 channels, or 4 with a tRNS chunk.
  png_read_update_info(Png, Info);
  Header->Width = png_get_image_width(Png, Info);
  Header->Height = png_get_image_height(Png, Info);
  Header->Alpha = png_get_channels(Png, Info) == 4;
  return true;
}

bool ReadRows(png_structp Png, png_infop Info, png_bytepp Rows) {
  // Set anew because ReadHeader has returned, and a jump into its frame would be undefined.
  if (setjmp(png_jmpbuf(Png))) return false;
  png_read_image(Png, Rows);
  // Reading on to IEND brings the context's Position past the last chunk, which DecodePng reports
  // as Consumed.
  png_read_end(Png, Info);
  return true;
}

class TReadStruct {
public:
  explicit TReadStruct(TPngContext& Context) {
    // libpng keeps the context's address, so the context must outlive this object; DecodePng
    // declares it first.
    FPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, &Context, OnError, OnWarning);
    if (FPng) FInfo = png_create_info_struct(FPng);
    if (!FPng || !FInfo) throw EOutOfMemory(SOutOfMemory);
    png_set_read_fn(FPng, &Context, OnRead);
    png_set_user_limits(FPng, MaxPictureSide, MaxPictureSide);
    // Text and profile chunks are not shown; a file cannot make the reader keep thousands of
    // them or inflate one to more than a few megabytes.
    png_set_chunk_cache_max(FPng, MaxAncillaryChunks);
    png_set_chunk_malloc_max(FPng, MaxChunkBytes);
  }
  ~TReadStruct() { png_destroy_read_struct(&FPng, FInfo ? &FInfo : nullptr, nullptr); }
  png_structp Png() const { return FPng; }
  png_infop Info() const { return FInfo; }

private:
  png_structp FPng = nullptr;
  png_infop FInfo = nullptr;
};

std::vector<png_bytep> RowPointers(const TDibSection& Image) {
  std::vector<png_bytep> Rows(static_cast<std::size_t>(Image.Height()));
  for (Integer Y = 0; Y < Image.Height(); ++Y)
    Rows[Y] = Image.ScanLine(Y);
  return Rows;
}

} // namespace

bool IsPng(const Byte* Head, std::size_t Size) {
  // The size is tested first, so that a short head is not read past its end.
  return Size >= sizeof Signature && std::memcmp(Head, Signature, sizeof Signature) == 0;
}

TDecodedPng DecodePng(const Byte* Data, std::size_t Size) {
  if (!IsPng(Data, Size)) InvalidGraphic(Kind, "the PNG signature is missing");
  TPngContext Context;
  Context.Data = Data;
  Context.Size = Size;
  TReadStruct Read(Context);
  TPngHeader Header;
  if (!ReadHeader(Read.Png(), Read.Info(), &Header)) InvalidGraphic(Kind, Context.Message);
  // Comes before NewDib, so that no memory is reserved for a size the header merely claims.
  CheckDecodeSize(Kind, Header.Width, Header.Height);

  TDecodedPng Result;
  Result.HasAlpha = Header.Alpha;
  Result.Image = NewDib(static_cast<Integer>(Header.Width), static_cast<Integer>(Header.Height),
                        Header.Alpha ? 32 : 24);
  std::vector<png_bytep> Rows = RowPointers(*Result.Image);
  if (!ReadRows(Read.Png(), Read.Info(), Rows.data())) InvalidGraphic(Kind, Context.Message);
  Result.Consumed = Context.Position;
  return Result;
}

void TPngImage::Assign(const TPersistent* Source) {
  // A null source empties this picture; one that is not a graphic is left to the base class.
  auto* Graphic = dynamic_cast<const TGraphic*>(Source);
  if (Source != nullptr && Graphic == nullptr) {
    TGraphic::Assign(Source);
    return;
  }
  std::unique_ptr<TDibSection> Image;
  bool Alpha = false;
  if (Graphic != nullptr) {
    // Decoding may be deferred (JPEG), which changes the source's state but not its picture.
    auto* Other = const_cast<TGraphic*>(Graphic);
    if (const TDibSection* Pixels = Other->Dib()) {
      Alpha = Other->HasAlpha() && Pixels->BitCount() == 32;
      // A 32-bit section whose owner reports no alpha is converted to 24 bits, which drops its
      // fourth byte. The copy is complete before FImage is replaced, so assigning a picture to
      // itself works.
      Image = Alpha || Pixels->BitCount() == 24 ? CopyDib(*Pixels) : ConvertDib(*Pixels, 24);
    }
  }
  FImage = std::move(Image);
  FHasAlpha = Alpha;
  Changed();
}

void TPngImage::LoadFromStream(TStream& Stream) {
  const Int64 Start = Stream.Position();
  const std::vector<Byte> Bytes = ReadRemaining(Stream);
  TDecodedPng Decoded = DecodePng(Bytes.data(), Bytes.size());
  // The whole rest was read, as the PNG's length is not known beforehand. Going back to just
  // behind IEND lets the caller read what follows: from 100, with 500 bytes consumed, to 600.
  Stream.SetPosition(Start + static_cast<Int64>(Decoded.Consumed));
  FImage = std::move(Decoded.Image);
  FHasAlpha = Decoded.HasAlpha;
  Changed();
}

void TPngImage::SaveToStream(TStream& Stream) {
  // An empty picture writes nothing.
  if (FImage) EncodePng(*FImage, FHasAlpha, Stream);
}

} // namespace Platform
