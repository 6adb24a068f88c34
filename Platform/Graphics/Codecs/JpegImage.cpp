#include "Platform/Graphics/Codecs/JpegImage.h"

#include "Platform/Graphics/Pictures/DibPixels.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace Platform {

namespace {

constexpr const char* Kind = "JPEG";
// The decoder's own working memory (a progressive file keeps the coefficients of the whole
// picture, two bytes for each of up to four components of every pixel) stays within a small
// multiple of the pixel budget.
constexpr long DecoderBytesPerPixel = 10;

// libjpeg reports errors by calling error_exit, which must not return; it longjmps back to the
// function that started the call. Those functions keep no C++ objects with destructors in their
// frames, and their results go through the decoder's fields.
struct TJpegDecoder {
  jpeg_decompress_struct Info{};
  jpeg_error_mgr Errors{};
  jpeg_progress_mgr Progress{};
  std::jmp_buf Jump{};
  char Message[JMSG_LENGTH_MAX] = "";
  bool Created = false;
};

void OnErrorExit(j_common_ptr Info) {
  auto* Decoder = reinterpret_cast<TJpegDecoder*>(Info);
  (*Info->err->format_message)(Info, Decoder->Message);
  std::longjmp(Decoder->Jump, 1);
}

// Corrupt-data warnings are not fatal: libjpeg fills what it could not decode.
void OnMessage(j_common_ptr, int) {}

// Progressive files may hold any number of scans, each a pass over the whole picture; real ones
// have a dozen or so, and a file with hundreds exists only to make the decoder work for minutes.
void OnProgress(j_common_ptr Info) {
  auto* Decompress = reinterpret_cast<j_decompress_ptr>(Info);
  const int MaxScans = DecodeLimits().MaxProgressiveScans;
  if (Decompress->input_scan_number > MaxScans) {
    auto* Decoder = reinterpret_cast<TJpegDecoder*>(Info);
    std::snprintf(Decoder->Message, sizeof Decoder->Message,
                  "more than %d progressive scans (the decoding limit)", MaxScans);
    std::longjmp(Decoder->Jump, 1);
  }
}

void Prepare(TJpegDecoder& D) {
  D.Info.err = jpeg_std_error(&D.Errors);
  D.Errors.error_exit = OnErrorExit;
  D.Errors.emit_message = OnMessage;
  D.Progress.progress_monitor = OnProgress;
}

bool StartHeader(TJpegDecoder* D, const Byte* Data, std::size_t Size) {
  if (setjmp(D->Jump)) return false;
  jpeg_create_decompress(&D->Info);
  D->Created = true;
  D->Info.progress = &D->Progress;
  D->Info.mem->max_memory_to_use =
      static_cast<long>(DecodeLimits().MaxPixels * DecoderBytesPerPixel);
  jpeg_mem_src(&D->Info, Data, static_cast<unsigned long>(Size));
  jpeg_read_header(&D->Info, TRUE);
  return true;
}

bool StartDecompress(TJpegDecoder* D, unsigned Denominator) {
  if (setjmp(D->Jump)) return false;
  const J_COLOR_SPACE In = D->Info.jpeg_color_space;
  D->Info.out_color_space = (In == JCS_CMYK || In == JCS_YCCK) ? JCS_CMYK : JCS_EXT_BGR;
  D->Info.scale_num = 1;
  D->Info.scale_denom = Denominator;
  jpeg_calc_output_dimensions(&D->Info);
  return true;
}

bool BeginRows(TJpegDecoder* D) {
  if (setjmp(D->Jump)) return false;
  jpeg_start_decompress(&D->Info);
  return true;
}

bool ReadRow(TJpegDecoder* D, JSAMPROW Row) {
  if (setjmp(D->Jump)) return false;
  jpeg_read_scanlines(&D->Info, &Row, 1);
  return true;
}

class TDecoderGuard {
public:
  explicit TDecoderGuard(TJpegDecoder& D) : FDecoder(D) {}
  ~TDecoderGuard() {
    if (FDecoder.Created) jpeg_destroy_decompress(&FDecoder.Info);
  }
  TDecoderGuard(const TDecoderGuard&) = delete;
  TDecoderGuard& operator=(const TDecoderGuard&) = delete;

private:
  TJpegDecoder& FDecoder;
};

unsigned DenominatorOf(TJPEGScale Scale) {
  return 1u << static_cast<unsigned>(Scale);
}

struct THeaderInfo {
  Integer Width = 0;
  Integer Height = 0;
  bool Grayscale = false;
};

THeaderInfo ReadHeader(const std::vector<Byte>& Data) {
  auto D = std::make_unique<TJpegDecoder>();
  Prepare(*D);
  TDecoderGuard Guard(*D);
  if (!StartHeader(D.get(), Data.data(), Data.size())) InvalidGraphic(Kind, D->Message);
  CheckDecodeSize(Kind, D->Info.image_width, D->Info.image_height);
  return {static_cast<Integer>(D->Info.image_width), static_cast<Integer>(D->Info.image_height),
          D->Info.jpeg_color_space == JCS_GRAYSCALE};
}

// Adobe writes CMYK inverted (0 = full ink); others write it plain.
void CmykToBgr(const Byte* In, Byte* Out, Integer Width, bool Inverted) {
  for (Integer X = 0; X < Width; ++X, In += 4, Out += 3) {
    const unsigned K = Inverted ? In[3] : 255u - In[3];
    for (int C = 0; C < 3; ++C) {
      const unsigned Ink = Inverted ? In[2 - C] : 255u - In[2 - C];
      Out[C] = static_cast<Byte>((Ink * K + 127) / 255);
    }
  }
}

std::unique_ptr<TDibSection> Decode(const std::vector<Byte>& Data, TJPEGScale Scale) {
  auto D = std::make_unique<TJpegDecoder>();
  Prepare(*D);
  TDecoderGuard Guard(*D);
  if (!StartHeader(D.get(), Data.data(), Data.size()) ||
      !StartDecompress(D.get(), DenominatorOf(Scale)))
    InvalidGraphic(Kind, D->Message);
  const Integer Width = static_cast<Integer>(D->Info.output_width);
  const Integer Height = static_cast<Integer>(D->Info.output_height);
  CheckDecodeSize(Kind, Width, Height);
  auto Image = NewDib(Width, Height, 24);
  const bool Cmyk = D->Info.out_color_space == JCS_CMYK;
  std::vector<Byte> CmykRow(Cmyk ? static_cast<std::size_t>(Width) * 4 : 0);
  if (!BeginRows(D.get())) InvalidGraphic(Kind, D->Message);
  for (Integer Y = 0; Y < Height; ++Y) {
    Byte* Row = Cmyk ? CmykRow.data() : Image->ScanLine(Y);
    if (!ReadRow(D.get(), Row)) InvalidGraphic(Kind, D->Message);
    if (Cmyk) CmykToBgr(Row, Image->ScanLine(Y), Width, D->Info.saw_Adobe_marker != 0);
  }
  // The rest of the file (trailing markers) is not needed; the guard aborts the decoder.
  return Image;
}

Integer Scaled(Integer Size, TJPEGScale Scale) {
  const Integer Denominator = static_cast<Integer>(DenominatorOf(Scale));
  return (Size + Denominator - 1) / Denominator;
}

} // namespace

bool IsJpeg(const Byte* Head, std::size_t Size) {
  return Size >= 3 && Head[0] == 0xFF && Head[1] == 0xD8 && Head[2] == 0xFF;
}

Integer TJPEGImage::Width() const {
  return Scaled(FFullWidth, FScale);
}

Integer TJPEGImage::Height() const {
  return Scaled(FFullHeight, FScale);
}

void TJPEGImage::SetScale(TJPEGScale Value) {
  if (Value == FScale) return;
  FScale = Value;
  FImage.reset();
  Changed();
}

void TJPEGImage::DIBNeeded() {
  if (!FImage && !FData.empty()) FImage = Decode(FData, FScale);
}

const TDibSection* TJPEGImage::Dib() {
  DIBNeeded();
  return FImage.get();
}

void TJPEGImage::Assign(const TPersistent* Source) {
  auto* Other = dynamic_cast<const TJPEGImage*>(Source);
  if (Other == nullptr) {
    TGraphic::Assign(Source);
    return;
  }
  FData = Other->FData;
  FFullWidth = Other->FFullWidth;
  FFullHeight = Other->FFullHeight;
  FGrayscale = Other->FGrayscale;
  FScale = Other->FScale;
  FImage = Other->FImage ? CopyDib(*Other->FImage) : nullptr;
  Changed();
}

void TJPEGImage::LoadFromStream(TStream& Stream) {
  std::vector<Byte> Data = ReadRemaining(Stream);
  if (!IsJpeg(Data.data(), Data.size())) InvalidGraphic(Kind, "the JPEG start marker is missing");
  const THeaderInfo Header = ReadHeader(Data);
  FData = std::move(Data);
  FFullWidth = Header.Width;
  FFullHeight = Header.Height;
  FGrayscale = Header.Grayscale;
  FImage.reset();
  Changed();
}

void TJPEGImage::SaveToStream(TStream& Stream) {
  Stream.WriteBuffer(FData.data(), static_cast<Integer>(FData.size()));
}

} // namespace Platform
