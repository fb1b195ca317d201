/*
 * Puts the Fuji fixture board on a two-by-one panel used by several golden-file tests, setting the
 * form's panel fields and the board extent directly.
 */
#include "machines/fuji/fuji_panel_fixture.h"

void FujiPanelTest::AddFixtureOnPanel() {
  AddFujiFixtureBoard();
  // is_top is true only where the layer text is exactly "TOP"; any other text leaves the part off
  // the top.
  for (T_Component& component : ComponentList) component.is_top = component.Layer == "TOP";
  TForm1& form = *Form1;
  form.Edit18->SetText("2");
  form.Edit20->SetText("1");
  form.Edit15->SetText("10");
  form.Edit16->SetText("20");
  form.Edit30->SetText("40");
  form.Edit37->SetText("30");
  form.Edit17->SetText("10");
  form.Edit19->SetText("10");
  form.Edit29->SetText("30");
  form.Edit32->SetText("30");
  PanelSettings.BoardBottomLeftX = PanelSettings.BoardBottomLeftY = 0;
  PanelSettings.BoardSizeX = 40;
  PanelSettings.BoardSizeY = 30;
}
