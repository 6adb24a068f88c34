/*
 * Turns a DIB section into PNG bytes. TPngRows hands out rows in PNG channel order, FilteredRows
 * gathers the whole filtered picture in memory and Deflate packs it into one zlib stream. Writing
 * starts only after that, so a failure while filtering or compressing is raised before a byte has
 * reached the stream. SavePngFile takes the same path into a file.
 */
#include "Platform/Graphics/Codecs/PngEncoder.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Pictures/DibPixels.h"

#include <cstdlib>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <vector>
#include <zlib.h>

namespace Platform {

namespace {

constexpr Byte Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The zlib stream is cut into IDAT chunks of at most this size. Readers join them again, so a cut
// may fall anywhere.
constexpr std::size_t IdatChunkBytes = std::size_t(1) << 20;
// Pictures up to this many filtered bytes are measured whole when choosing how to deflate them;
// larger ones by stripes of rows spread over their height.
constexpr std::size_t WholeSampleBytes = std::size_t(1) << 20;
constexpr int SampleStripes = 4;
constexpr int SampleStripeRows = 16;
// Runs deflate faster than matches on large pictures, so they win unless matches are clearly
// smaller.
constexpr double RunsMargin = 1.02;
// At level 0 libdeflate writes stored blocks, still inside the zlib wrapper that IDAT needs.
constexpr int StoredLevel = 0;
constexpr int DefaultMatchLevel = 2;
constexpr int BestMatchLevel = 12;

// The values are PNG's own filter numbers and go into the file in front of each row, so their
// order is fixed.
enum TFilter : Byte { FilterNone, FilterSub, FilterUp, FilterAverage, FilterPaeth };

// The section's rows as PNG lays them out: RGB or RGBA, top row first.
class TPngRows {
public:
  // Keeps a reference to Image, which must outlive the object. Alpha needs a 32-bit section, since
  // Read then takes a fourth byte from each pixel.
  TPngRows(const TDibSection& Image, bool Alpha)
      : FImage(Image), FSourceBytes(Image.BitCount() / 8), FChannels(Alpha ? 4 : 3) {}
  Integer Width() const { return FImage.Width(); }
  Integer Height() const { return FImage.Height(); }
  int Channels() const { return FChannels; }
  std::size_t RowBytes() const { return static_cast<std::size_t>(Width()) * FChannels; }

  // Sections hold blue first, hence the swap. A 32-bit section written as RGB steps 4 bytes in and
  // 3 out, dropping the fourth.
  void Read(Integer Y, Byte* Out) const {
    const Byte* In = FImage.ScanLine(Y);
    for (Integer X = 0; X < Width(); ++X, In += FSourceBytes, Out += FChannels) {
      Out[0] = In[2];
      Out[1] = In[1];
      Out[2] = In[0];
      if (FChannels == 4) Out[3] = In[3];
    }
  }

private:
  const TDibSection& FImage;
  int FSourceBytes;
  int FChannels;
};

// Of left A, above B and upper left C, the one nearest to A + B - C. Ties go to A, then B, as
// decoders expect. For 10, 20 and 12, P is 18, the distances are 8, 2 and 6, and B is returned.
Byte Paeth(int A, int B, int C) {
  const int P = A + B - C;
  const int PA = std::abs(P - A), PB = std::abs(P - B), PC = std::abs(P - C);
  if (PA <= PB && PA <= PC) return static_cast<Byte>(A);
  return static_cast<Byte>(PB <= PC ? B : C);
}

// Writes the filter byte and Row filtered against Prior (the row above, zeros for the first).
void FilterRow(TFilter Filter, const Byte* Row, const Byte* Prior, std::size_t Bytes, int Bpp,
               Byte* Out) {
  *Out++ = Filter;
  for (std::size_t I = 0; I < Bytes; ++I) {
    // Bpp is a whole pixel, so A is the same channel of the pixel to the left; the first pixel has
    // zeros there.
    const int A = I >= std::size_t(Bpp) ? Row[I - Bpp] : 0;
    const int C = I >= std::size_t(Bpp) ? Prior[I - Bpp] : 0;
    int Predicted = 0;
    switch (Filter) {
    case FilterNone:
      break;
    case FilterSub:
      Predicted = A;
      break;
    case FilterUp:
      Predicted = Prior[I];
      break;
    case FilterAverage:
      Predicted = (A + Prior[I]) / 2;
      break;
    case FilterPaeth:
      Predicted = Paeth(A, Prior[I], C);
      break;
    }
    // Kept modulo 256: 3 - 5 is stored as 254, and a decoder that adds 5 gets 3 back.
    Out[I] = static_cast<Byte>(Row[I] - Predicted);
  }
}

// Gives the same bytes as FilterRow with FilterUp, without a switch for each byte; used by every
// setting but Best.
void FilterUpRow(const Byte* Row, const Byte* Prior, std::size_t Bytes, Byte* Out) {
  *Out++ = FilterUp;
  for (std::size_t I = 0; I < Bytes; ++I)
    Out[I] = static_cast<Byte>(Row[I] - Prior[I]);
}

// The filter whose output has the smallest sum of magnitudes (as signed bytes), the usual
// estimate of what deflates best.
std::size_t Cost(const Byte* Filtered, std::size_t Bytes) {
  std::size_t Sum = 0;
  // Read as signed, 254 costs 2, so small differences count as cheap in both directions.
  for (std::size_t I = 0; I < Bytes; ++I)
    Sum +=
        static_cast<std::size_t>(std::abs(static_cast<int>(static_cast<signed char>(Filtered[I]))));
  return Sum;
}

// Every row filtered, each preceded by its filter byte: by Up, or by the cheapest of the five.
std::vector<Byte> FilteredRows(const TPngRows& Rows, bool ChooseFilters) {
  const std::size_t Bytes = Rows.RowBytes(), Stride = Bytes + 1;
  std::vector<Byte> Out(Stride * static_cast<std::size_t>(Rows.Height()));
  std::vector<Byte> Prior(Bytes, 0), Row(Bytes), Trial(Stride);
  for (Integer Y = 0; Y < Rows.Height(); ++Y) {
    Rows.Read(Y, Row.data());
    Byte* Target = Out.data() + Stride * static_cast<std::size_t>(Y);
    if (!ChooseFilters) {
      FilterUpRow(Row.data(), Prior.data(), Bytes, Target);
    } else {
      std::size_t Best = SIZE_MAX;
      for (const TFilter F : {FilterNone, FilterSub, FilterUp, FilterAverage, FilterPaeth}) {
        FilterRow(F, Row.data(), Prior.data(), Bytes, Rows.Channels(), Trial.data());
        const std::size_t C = Cost(Trial.data() + 1, Bytes);
        // The test is strict, so on a tie the filter tried first stays.
        if (C < Best) {
          Best = C;
          std::memcpy(Target, Trial.data(), Stride);
        }
      }
    }
    // The next row is predicted from unfiltered pixels, so the row as read becomes Prior; the old
    // one is overwritten by the next Read.
    Prior.swap(Row);
  }
  return Out;
}

// The output is sized to libdeflate's worst case first, so the call cannot run out of room, then
// cut to the size it reports.
std::vector<Byte> DeflateMatches(const Byte* Data, std::size_t Size, int Level) {
  std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> Compressor(
      libdeflate_alloc_compressor(Level), libdeflate_free_compressor);
  if (!Compressor) throw EOutOfMemory(SOutOfMemory);
  std::vector<Byte> Out(libdeflate_zlib_compress_bound(Compressor.get(), Size));
  Out.resize(libdeflate_zlib_compress(Compressor.get(), Data, Size, Out.data(), Out.size()));
  return Out;
}

// Deflates by runs of the last byte only: as small as full matching on photographs, and
// several times as fast.
std::vector<Byte> DeflateRuns(const Byte* Data, std::size_t Size) {
  z_stream Z{};
  // 15 window bits give the zlib wrapper, and Z_RLE limits matches to a distance of one byte.
  if (deflateInit2(&Z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
    throw EOutOfMemory(SOutOfMemory);
  std::vector<Byte> Out(deflateBound(&Z, static_cast<uLong>(Size)));
  Z.next_in = const_cast<Byte*>(Data);
  Z.avail_in = static_cast<uInt>(Size);
  Z.next_out = Out.data();
  Z.avail_out = static_cast<uInt>(Out.size());
  const int Result = deflate(&Z, Z_FINISH);
  Out.resize(Z.total_out);
  // Freed before the result is checked, so that the throw leaves nothing allocated.
  deflateEnd(&Z);
  if (Result != Z_STREAM_END) throw EWriteError("Cannot write the PNG image: deflate failed");
  return Out;
}

// A few stripes of rows, or all of them when the picture is small.
std::vector<Byte> Sample(const std::vector<Byte>& Filtered, std::size_t Stride, Integer Height) {
  if (Filtered.size() <= WholeSampleBytes || Height <= SampleStripes * SampleStripeRows)
    return Filtered;
  std::vector<Byte> Out;
  const std::size_t StripeBytes = Stride * SampleStripeRows;
  for (int S = 0; S < SampleStripes; ++S) {
    // Stripes start at 1/8, 3/8, 5/8 and 7/8 of the height. The last is held back to end within
    // the data: of 100 rows it would start at 87, and starts at 84.
    const std::size_t First = static_cast<std::size_t>(Height) * (2 * S + 1) / (2 * SampleStripes);
    const Byte* From =
        Filtered.data() + Stride * std::min<std::size_t>(First, Height - SampleStripeRows);
    Out.insert(Out.end(), From, From + StripeBytes);
  }
  return Out;
}

std::vector<Byte> Deflate(const std::vector<Byte>& Filtered, std::size_t Stride, Integer Height,
                          TPngCompression Compression) {
  if (Compression == TPngCompression::Best)
    return DeflateMatches(Filtered.data(), Filtered.size(), BestMatchLevel);
  if (Compression == TPngCompression::Fast)
    return DeflateMatches(Filtered.data(), Filtered.size(), StoredLevel);
  const std::vector<Byte> Probe = Sample(Filtered, Stride, Height);
  const std::size_t Runs = DeflateRuns(Probe.data(), Probe.size()).size();
  const std::size_t Matches = DeflateMatches(Probe.data(), Probe.size(), DefaultMatchLevel).size();
  // Against 1000 bytes of matches, 1010 bytes of runs win and 1030 lose. The winner then runs
  // again over all the rows.
  if (static_cast<double>(Runs) <= Matches * RunsMargin)
    return DeflateRuns(Filtered.data(), Filtered.size());
  return DeflateMatches(Filtered.data(), Filtered.size(), DefaultMatchLevel);
}

void PutBigEndian(Byte* Out, std::uint32_t Value) {
  for (int I = 0; I < 4; ++I)
    Out[I] = static_cast<Byte>(Value >> (24 - 8 * I));
}

// The length counts the data alone, while the CRC covers type and data.
void WriteChunk(TStream& Stream, const char* Type, const Byte* Data, std::size_t Size) {
  Byte Head[8];
  PutBigEndian(Head, static_cast<std::uint32_t>(Size));
  std::memcpy(Head + 4, Type, 4);
  uLong Crc = crc32(0, Head + 4, 4);
  // zlib answers a null buffer with the initial CRC, which would lose the type's part for the
  // empty IEND.
  if (Size > 0) Crc = crc32(Crc, Data, static_cast<uInt>(Size));
  Byte Tail[4];
  PutBigEndian(Tail, static_cast<std::uint32_t>(Crc));
  Stream.WriteBuffer(Head, sizeof Head);
  if (Size > 0) Stream.WriteBuffer(Data, static_cast<Integer>(Size));
  Stream.WriteBuffer(Tail, sizeof Tail);
}

void WriteHeader(TStream& Stream, const TPngRows& Rows) {
  Byte Header[13];
  PutBigEndian(Header, static_cast<std::uint32_t>(Rows.Width()));
  PutBigEndian(Header + 4, static_cast<std::uint32_t>(Rows.Height()));
  Header[8] = 8;                            // bits per sample
  Header[9] = Rows.Channels() == 4 ? 6 : 2; // RGBA or RGB
  Header[10] = Header[11] = Header[12] = 0; // deflate, adaptive filters, not interlaced
  Stream.WriteBuffer(Signature, sizeof Signature);
  WriteChunk(Stream, "IHDR", Header, sizeof Header);
}

} // namespace

void EncodePng(const TDibSection& Image, bool Alpha, TStream& Stream, TPngCompression Compression) {
  // TPngRows reads three or four bytes a pixel, so other depths go through a 24-bit copy.
  // Converted must live as long as Rows, which only refers to it.
  std::unique_ptr<TDibSection> Converted;
  if (Image.BitCount() != 24 && Image.BitCount() != 32) Converted = ConvertDib(Image, 24);
  const TDibSection& Source = Converted ? *Converted : Image;
  // Alpha asked of a section without a fourth byte is dropped, and the file is RGB.
  const TPngRows Rows(Source, Alpha && Source.BitCount() == 32);

  const std::vector<Byte> Filtered = FilteredRows(Rows, Compression == TPngCompression::Best);
  const std::vector<Byte> Packed =
      Deflate(Filtered, Rows.RowBytes() + 1, Rows.Height(), Compression);
  WriteHeader(Stream, Rows);
  for (std::size_t At = 0; At < Packed.size(); At += IdatChunkBytes)
    WriteChunk(Stream, "IDAT", Packed.data() + At, std::min(IdatChunkBytes, Packed.size() - At));
  WriteChunk(Stream, "IEND", nullptr, 0);
}

void SavePngFile(const TDibSection& Image, bool Alpha, const std::string& FileName,
                 TPngCompression Compression) {
  TAtomicFileStream File(FileName);
  EncodePng(Image, Alpha, File, Compression);
  // Reached only when every chunk was written; an exception before it leaves the file uncommitted.
  File.Commit();
}

} // namespace Platform
