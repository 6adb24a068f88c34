#pragma once
// Small metafiles built record by record for the metafile tests.

#include "PictureFixtures.h"

#include <initializer_list>
#include <optional>

namespace PictureFixtures {

// An enhanced metafile: the header (frame in 0.01 mm, a reference device of 100 pixels to
// 25 mm, i.e. 4 pixels a millimetre), then the records added, then EMR_EOF.
class TEmfBuilder {
public:
  explicit TEmfBuilder(int FrameRight = 2540, int FrameBottom = 1270, unsigned Handles = 8)
      : FFrameRight(FrameRight), FFrameBottom(FrameBottom), FHandles(Handles) {}

  // A record of 32-bit parameters.
  TEmfBuilder& Add(unsigned Type, std::initializer_list<unsigned> Params) {
    Put32(FRecords, Type);
    Put32(FRecords, static_cast<unsigned>(8 + 4 * Params.size()));
    for (unsigned P : Params)
      Put32(FRecords, P);
    ++FCount;
    return *this;
  }
  // A record with raw bytes after the type and size (padded to 4).
  TEmfBuilder& AddRaw(unsigned Type, Bytes Body) {
    while (Body.size() % 4)
      Body.push_back(0);
    Put32(FRecords, Type);
    Put32(FRecords, static_cast<unsigned>(8 + Body.size()));
    FRecords.insert(FRecords.end(), Body.begin(), Body.end());
    ++FCount;
    return *this;
  }

  Bytes Finish() const {
    Bytes File;
    Put32(File, 1);                                                     // EMR_HEADER
    Put32(File, 88);                                                    // its size
    for (int V : {0, 0, FFrameRight * 4 / 100, FFrameBottom * 4 / 100}) // bounds, pixels
      Put32(File, static_cast<unsigned>(V));
    for (int V : {0, 0, FFrameRight, FFrameBottom}) // frame
      Put32(File, static_cast<unsigned>(V));
    Put32(File, 0x464D4520); // " EMF"
    Put32(File, 0x10000);
    const std::size_t BytesAt = File.size();
    Put32(File, 0); // the file's size, set below
    Put32(File, FCount + 2);
    Put16(File, FHandles);
    Put16(File, 0);
    Put32(File, 0); // description
    Put32(File, 0);
    Put32(File, 0);   // palette entries
    Put32(File, 100); // device pixels
    Put32(File, 100);
    Put32(File, 25); // device millimetres
    Put32(File, 25);
    File.insert(File.end(), FRecords.begin(), FRecords.end());
    Put32(File, 14); // EMR_EOF
    Put32(File, 20);
    Put32(File, 0);
    Put32(File, 0);
    Put32(File, 20);
    Set32(File, BytesAt, static_cast<unsigned>(File.size()));
    return File;
  }

private:
  int FFrameRight, FFrameBottom;
  unsigned FHandles;
  unsigned FCount = 0;
  Bytes FRecords;
};

// A Windows metafile, placeable (bounds and units per inch in front) or plain.
class TWmfBuilder {
public:
  // A record of 16-bit parameters, written as given (the format's reverse order is the caller's).
  TWmfBuilder& Add(unsigned Function, std::initializer_list<int> Params) {
    Put32(FRecords, static_cast<unsigned>(3 + Params.size()));
    Put16(FRecords, Function);
    for (int P : Params)
      Put16(FRecords, static_cast<unsigned>(P));
    return *this;
  }

  // A record with raw parameter bytes (padded to a word).
  TWmfBuilder& AddRaw(unsigned Function, Bytes Params) {
    if (Params.size() % 2) Params.push_back(0);
    Put32(FRecords, static_cast<unsigned>(3 + Params.size() / 2));
    Put16(FRecords, Function);
    FRecords.insert(FRecords.end(), Params.begin(), Params.end());
    return *this;
  }

  Bytes Finish(unsigned Objects = 4) const {
    Bytes File;
    Put16(File, 1); // in memory
    Put16(File, 9);
    Put16(File, 0x300);
    Put32(File, static_cast<unsigned>((18 + FRecords.size()) / 2 + 3));
    Put16(File, Objects);
    Put32(File, 16);
    Put16(File, 0);
    File.insert(File.end(), FRecords.begin(), FRecords.end());
    Put32(File, 3); // META_EOF
    Put16(File, 0);
    return File;
  }
  // Checksum: the placeable header's, or Sum as given (writers leave it 0).
  Bytes FinishPlaceable(int Left, int Top, int Right, int Bottom, unsigned Inch,
                        unsigned Objects = 4, std::optional<unsigned> Checksum = {}) const {
    Bytes File;
    Put32(File, 0x9AC6CDD7);
    Put16(File, 0);
    for (int V : {Left, Top, Right, Bottom})
      Put16(File, static_cast<unsigned>(V));
    Put16(File, Inch);
    Put32(File, 0);
    unsigned Sum = 0;
    for (std::size_t I = 0; I < File.size(); I += 2)
      Sum ^= File[I] | (File[I + 1] << 8);
    Put16(File, Checksum.value_or(Sum));
    const Bytes Body = Finish(Objects);
    File.insert(File.end(), Body.begin(), Body.end());
    return File;
  }

private:
  Bytes FRecords;
};

// Little-endian words and double words, as records hold them.
inline Bytes Words(std::initializer_list<int> Values) {
  Bytes B;
  for (int V : Values)
    Put16(B, static_cast<unsigned>(V));
  return B;
}
inline Bytes Dwords(std::initializer_list<unsigned> Values) {
  Bytes B;
  for (unsigned V : Values)
    Put32(B, V);
  return B;
}
inline Bytes Joined(std::initializer_list<Bytes> Parts) {
  Bytes B;
  for (const Bytes& P : Parts)
    B.insert(B.end(), P.begin(), P.end());
  return B;
}

// Record numbers the tests use.
namespace Emr {
constexpr unsigned SetBkMode = 18, SetTextColor = 24, SelectObject = 37, CreateBrush = 39,
                   Rectangle = 43, Polygon = 3, IntersectClip = 30, SaveDC = 33, RestoreDC = 34,
                   DeleteObject = 40, SetWindowExt = 9, SetMapMode = 17, SetViewportExt = 11;
}
namespace Meta {
constexpr unsigned SetMapMode = 0x0103, SetWindowOrg = 0x020B, SetWindowExt = 0x020C,
                   Rectangle = 0x041B, CreateBrush = 0x02FC, SelectObject = 0x012D,
                   DeleteObject = 0x01F0, CreatePen = 0x02FA, MoveTo = 0x0214, LineTo = 0x0213;
}

} // namespace PictureFixtures
