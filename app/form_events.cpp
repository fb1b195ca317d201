// Binds the controls' events to the form's handlers, as the designer layout
// does. Each handler is bound here once it exists.
#include "app/form1.h"

void BindFormEvents(TForm1& form) {
  // QUIT on Files, Options and Origin Calculator, and File > Exit.
  for (TButton* quit : {static_cast<TButton*>(form.BitBtn2), static_cast<TButton*>(form.BitBtn4),
                        static_cast<TButton*>(form.BitBtn10)})
    quit->OnClick = [&form] { form.BitBtn2Click(); };
  form.Exit1->OnClick = [&form] { form.BitBtn2Click(); };
  form.Version1->OnClick = [&form] { form.version_info(); };
  form.Website1->OnClick = [&form] { form.Website_info(); };
}
