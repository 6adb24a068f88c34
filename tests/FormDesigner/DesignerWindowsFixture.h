#pragma once
// The designer's windows shown over a designer host opened on an empty form, and the places a
// test clicks in them.

#include "DesignerFixture.h"
#include "FormDesigner/DesignerWindows.h"
#include "Platform/Windows/Input.h"

namespace DesignerFixture {

const char* const Empty = R"(object Sheet: TSheetForm
  Left = 400
  Top = 100
  BorderStyle = bsNone
  ClientWidth = 200
  ClientHeight = 160
end
)";

class DesignerWindowsTest : public DesignerTest {
protected:
  DesignerWindowsTest() {
    Open("sheet.dfm", Text(Empty));
    Windows = std::make_unique<TDesignerWindows>(*Host);
    Windows->OnClosed = [this] { ++Closed; };
    Windows->Show();
    Application().ProcessMessages();
  }
  ~DesignerWindowsTest() override { Windows.reset(); }

  void ClickOn(TControl& Window, TPoint Client) { Backend.Click(Window.ClientToScreen(Client)); }
  // A client point of the inspector's grid at the value of a row.
  TPoint ValueOf(int Row) {
    TPropertyListGrid& Grid = Windows->Inspector().Grid();
    return Windows->Inspector().ScreenToClient(Grid.ClientToScreen(
        {TPropertyListGrid::NameWidth + 40, Row * TPropertyListGrid::RowHeight + 8}));
  }
  int RowOf(const std::string& Path) {
    const auto& Rows = Host->Inspector().Rows();
    for (std::size_t I = 0; I < Rows.size(); ++I)
      if (Rows[I].Path == Path) return static_cast<int>(I);
    return -1;
  }

  std::unique_ptr<TDesignerWindows> Windows;
  int Closed = 0;
};

} // namespace DesignerFixture
