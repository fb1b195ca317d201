// Binds the controls' events to the form's handlers, as the designer layout
// does. Each handler is bound here once it exists.
#include "app/form1.h"

void BindFormEvents(TForm1& form) {
  // The processing run: PROCESS on Files and Options, "Save CSV" on the
  // Component List tab.
  for (TBitBtn* button : {form.BitBtn1, form.BitBtn3, form.BitBtn5})
    button->OnClick = [&form] { form.BitBtn1Click(); };

  // File selection.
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
}
