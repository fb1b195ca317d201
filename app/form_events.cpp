// Binds the controls' events to the form's handlers, as the designer layout
// does. Each handler is bound here once it exists.
#include "app/form1.h"

void BindFormEvents(TForm1& form) {
  form.OnCreate = [&form] { form.InitializePanel(); };
  form.OnKeyDown = [&form](int key) { form.FormKeyDown(key); };

  // The PCB viewer: menu, scroll bars, the grids' mouse wheel (down zooms
  // in, up out; the grid still scrolls) and the hidden tray page's button.
  form.Zoom1->OnClick = [&form] { form.ZoomIn1Click(form.Zoom1); };
  form.In1->OnClick = [&form] { form.ZoomIn1Click(form.In1); };
  form.Out1->OnClick = [&form] { form.ZoomIn1Click(form.Out1); };
  form.Full1->OnClick = [&form] { form.Full1Click(); };
  form.Left1->OnClick = [&form] { form.Left1Click(); };
  form.Right1->OnClick = [&form] { form.Right1Click(); };
  form.ScrollBarH->OnChange = [&form] { form.ScrollBarHChange(); };
  form.ScrollBarV->OnChange = [&form] { form.ScrollBarVChange(); };
  for (TStringGrid* grid : {form.StringGrid1, form.StringGrid6, form.StringGrid7}) {
    grid->OnMouseWheelDown = [&form] { form.StringGrid1WheelDown(); };
    grid->OnMouseWheelUp = [&form] { form.StringGrid1Wheelup(); };
  }
  form.Button14->OnClick = [&form] { form.DrawButtonClick(); };

  // The processing run: PROCESS on Files and Options, "Save CSV" on the
  // Component List tab.
  for (TBitBtn* button : {form.BitBtn1, form.BitBtn3, form.BitBtn5})
    button->OnClick = [&form] { form.BitBtn1Click(); };

  // QUIT on Files, Options and Origin Calculator, and File > Exit.
  for (TButton* quit : {static_cast<TButton*>(form.BitBtn2), static_cast<TButton*>(form.BitBtn4),
                        static_cast<TButton*>(form.BitBtn10)})
    quit->OnClick = [&form] { form.BitBtn2Click(); };
  form.Exit1->OnClick = [&form] { form.BitBtn2Click(); };
  form.Version1->OnClick = [&form] { form.version_info(); };
  form.Website1->OnClick = [&form] { form.Website_info(); };

  // File selection. A path typed or picked from the recently-used list
  // shows its CAD tool's logo, as a browsed one does.
  form.ComboBox5->OnChange = [&form] {
    if (form.PageControl1->ActivePage() == form.Files) form.InputfileImage();
  };
  form.Browse1->OnClick = [&form] { form.Browse1Click(); };
  form.Browse2->OnClick = [&form] { form.Browse2Click(); };
  form.Browse3->OnClick = [&form] { form.Browse3Click(); };
  form.Browse4->OnClick = [&form] { form.Browse4Click(); };
  form.Browse5->OnClick = [&form] { form.Browse5Click(); };
  form.Browse6->OnClick = [&form] { form.Browse6Click(); };
  form.Browse7->OnClick = [&form] { form.Browse7Click(); };
  form.Browse8->OnClick = [&form] { form.Browse8Click(); };
  form.Browse9->OnClick = [&form] { form.Browse9click(); };
  form.Browse10->OnClick = [&form] { form.Browse10Click(); };
  form.Browse11->OnClick = [&form] { form.Browse11Click(); };
  form.Browse12->OnClick = [&form] { form.Browse12Click(); };
  form.Browse13->OnClick = [&form] { form.Browse13Click(); };

  // Machine catalogue.
  form.ComboBox3->OnChange = [&form] { form.ComboBox3Change(); };
  form.ComboBox4->OnChange = [&form] { form.ComboBox4Change(); };

  // Tray setup grid.
  form.StringGrid3->OnMouseDown = [&form](int col, int row) { form.StringGrid3MouseDown(col, row); };

  // Grid pages.
  form.Button8->OnClick = [&form] { form.Button8Click(); };
  form.BitBtn8->OnClick = [&form] { form.BitBtn8Click(); };
  form.Button13->OnClick = [&form] { form.Button13Click(); };
  form.BitBtn12->OnClick = [&form] { form.BitBtn12Click(); };
  form.Button15->OnClick = [&form] { form.Button15Click(); };
  form.Button18->OnClick = [&form] { form.Button18Click(); };
  form.PageControl1->OnChange = [&form] { form.TabClick(); };
  form.ComboBox1->OnChange = [&form] { form.ComboBox1Change(); };
  form.Button2->OnClick = [&form] { form.Button2Click(); };
  form.Button3->OnClick = [&form] { form.Button3Click(); };
  form.BitBtn9->OnClick = [&form] { form.BitBtn9Click(); };
  form.Button10->OnClick = [&form] { form.Button10Click(); };
  form.Button4->OnClick = [&form] { form.Button4Click(); };
  form.BitBtn11->OnClick = [&form] { form.BitBtn11Click(); };
  form.Button20->OnClick = [&form] { form.Button20Click(); };
  form.Button16->OnClick = [&form] { form.Button16Click(); };
  form.BitBtn7->OnClick = [&form] { form.BitBtn7Click(); };
  form.Button7->OnClick = [&form] { form.Button7Click(); };
  form.Button9->OnClick = [&form] { form.Button7Click(); };  // the Fiducial List page saves the component list
  form.Button5->OnClick = [&form] { form.Button5Click(); };
  form.Button6->OnClick = [&form] { form.Button6Click(); };

  // Row commands of the Edit menu and the feeder list grid's mouse and keys.
  form.Cut1->OnClick = [&form] { form.Cut1Click(); };
  form.Copy1->OnClick = [&form] { form.Copy1Click(); };
  form.Paste1->OnClick = [&form] { form.Paste1Click(); };
  form.Insert1->OnClick = [&form] { form.Insert1Click(); };
  form.PasteRow1->OnClick = [&form] { form.PasteRow1Click(); };
  form.DeleteRow1->OnClick = [&form] { form.DeleteRow1Click(); };
  form.StringGrid1->OnSelectCell = [&form](int, int row) { form.StringGrid1MouseDown(row); };
  form.StringGrid1->OnMouseDown = [&form](int, int row) { form.StringGrid1MouseDown(row); };
  form.StringGrid1->OnMouseMove = [&form](int row, bool held) { form.StringGrid1MouseMove(row, held); };
  form.StringGrid1->OnMouseUp = [&form](int row) { form.StringGrid1MouseUp(row); };
  form.StringGrid1->OnKeyDown = [&form](int key, bool ctrl) { form.StringGrid1KeyDown(key, ctrl); };
}
