// Binds the controls' events to the form's handlers, as the designer layout
// does. Each handler is bound here once it exists.
#include "app/form1.h"

void BindFormEvents(TForm1& form) {
  // The processing run: PROCESS on Files and Options, "Save CSV" on the
  // Component List tab.
  for (TBitBtn* button : {form.BitBtn1, form.BitBtn3, form.BitBtn5})
    button->OnClick = [&form] { form.BitBtn1Click(); };
}
