#include "outputs/panel_settings.h"

#include <climits>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_helpers.h"

T_PanelBlock PanelBlock;

// A number beyond the float range is held at the largest float of its sign.
// A field typed by hand is no board file: "nan" or "inf" there is a word
// without a number, 0, as it always was.
float PanelDecimal(const std::string& text) {
  double word = 0;
  return ReadNonFiniteWord(text, word) ? 0.0f : TextToFloat(text);
}

int PanelWholeNumber(const std::string& text) {
  const long value = CStrtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

void GetPanelSettings(T_PanelBlock& work) {
  TForm1& form = *Form1;
  T_PanelSettings& panel = PanelSettings;
  work.Rotation = 0;
  panel.PCBOriginX = PanelDecimal(form.Edit25->Text());
  panel.PCBOriginY = PanelDecimal(form.Edit26->Text());
  panel.Board1OriginX = PanelDecimal(form.Edit15->Text());
  panel.Board1OriginY = PanelDecimal(form.Edit16->Text());
  panel.BoardIndex = 0;
  panel.NoBoardsX = PanelWholeNumber(form.Edit18->Text());
  panel.NoBoardsY = PanelWholeNumber(form.Edit20->Text());
  panel.GapX = PanelDecimal(form.Edit17->Text());
  panel.GapY = PanelDecimal(form.Edit19->Text());
  panel.BadMarkX2 = PanelDecimal(form.Edit29->Text());
  panel.BadMarkY2 = PanelDecimal(form.Edit32->Text());
  panel.BoardSizeX = PanelDecimal(form.Edit30->Text());
  panel.BoardSizeY = PanelDecimal(form.Edit37->Text());
  panel.BadMarkX = PanelDecimal(form.Edit29->Text());
  panel.BadMarkY = PanelDecimal(form.Edit32->Text());
  panel.PanelWidth = PanelDecimal(form.Edit22->Text());
  work.PanelWidth = panel.PanelWidth;
  work.BoardCounter = 0;
}
