/*
 * Holds one graphic and exchanges it as a whole. SetGraphic, LoadFromStream and ReadData create a
 * new graphic from a class found by name or by leading bytes, fill it, and only then pass it to
 * Replace, so an exception on the way leaves the old one in place. Replace also hooks the
 * graphic's OnChange, which carries its later changes through Changed to the picture's own
 * OnChange.
 */
#include "Platform/Graphics/Pictures/Picture.h"

#include "Platform/Graphics/Pictures/GraphicClasses.h"

namespace Platform {

namespace {

const TGraphicClass& RequireClass(const std::string& Name) {
  const TGraphicClass* Class = FindGraphicClass(Name);
  if (Class == nullptr) throw EInvalidGraphic(Format("Unknown picture class %s", Name.c_str()));
  return *Class;
}

std::unique_ptr<TGraphic> NewGraphicFor(const Byte* Head, std::size_t Size) {
  const TGraphicClass* Class = RecognizeGraphicClass(Head, Size);
  if (Class == nullptr) throw EInvalidGraphic("Unknown picture format");
  return Class->Create();
}

} // namespace

TPicture::TPicture() = default;

TPicture::~TPicture() {
  // The handler captures this picture, so it is removed before the members are destroyed.
  if (FGraphic) FGraphic->OnChange = nullptr;
}

void TPicture::Changed(TObject*) {
  if (OnChange) OnChange(this);
}

void TPicture::Replace(std::unique_ptr<TGraphic> Graphic) {
  // Unhooked first, so that destroying the old graphic in the next assignment cannot call back
  // into the picture.
  if (FGraphic) FGraphic->OnChange = nullptr;
  FGraphic = std::move(Graphic);
  if (FGraphic) FGraphic->OnChange = [this](TObject* Sender) { Changed(Sender); };
  Changed(this);
}

void TPicture::SetGraphic(const TGraphic* Value) {
  if (Value == nullptr) {
    Replace(nullptr);
    return;
  }
  // The copy is complete before Replace destroys the old graphic, so Value may be this picture's
  // own graphic.
  auto Copy = RequireClass(Value->ClassName()).Create();
  Copy->Assign(Value);
  Replace(std::move(Copy));
}

void TPicture::Assign(const TPersistent* Source) {
  if (Source == nullptr) {
    SetGraphic(nullptr);
  } else if (auto* Picture = dynamic_cast<const TPicture*>(Source)) {
    SetGraphic(Picture->Graphic());
  } else if (auto* Graphic = dynamic_cast<const TGraphic*>(Source)) {
    SetGraphic(Graphic);
  } else {
    TPersistent::Assign(Source);
  }
}

void TPicture::LoadFromStream(TStream& Stream) {
  const Int64 Start = Stream.Position();
  Byte Head[SniffSize] = {};
  const Integer Got = Stream.Read(Head, sizeof Head);
  // The graphic's loader needs the sniffed bytes too, so the stream goes back to where it started.
  Stream.SetPosition(Start);
  auto Graphic = NewGraphicFor(Head, static_cast<std::size_t>(Got));
  Graphic->LoadFromStream(Stream);
  Replace(std::move(Graphic));
}

void TPicture::LoadFromFile(const std::string& FileName) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  try {
    LoadFromStream(Stream);
  } catch (const EInvalidGraphic& E) {
    throw EInvalidGraphic(Format("%s (\"%s\")", E.Message().c_str(), FileName.c_str()));
  }
}

void TPicture::SaveToFile(const std::string& FileName) {
  if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::ReadData(TStream& Stream) {
  Byte Length = 0;
  Stream.ReadBuffer(&Length, 1);
  std::string Name(Length, '\0');
  Stream.ReadBuffer(Name.data(), Length);
  // A zero length ends the data: no graphic bytes follow it.
  if (Name.empty()) {
    Replace(nullptr);
    return;
  }
  auto Graphic = RequireClass(Name).Create();
  Graphic->ReadData(Stream);
  Replace(std::move(Graphic));
}

void TPicture::WriteData(TStream& Stream) {
  const std::string Name = FGraphic ? FGraphic->ClassName() : std::string();
  const Byte Length = static_cast<Byte>(Name.size());
  Stream.WriteBuffer(&Length, 1);
  Stream.WriteBuffer(Name.data(), Length);
  if (FGraphic) FGraphic->WriteData(Stream);
}

} // namespace Platform
