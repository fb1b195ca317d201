// Binds the controls' events to the form's handlers, as the designer layout
// does. Each handler is bound here once it exists.
#include "app/form1.h"

void BindFormEvents(TForm1& form) {
  form.StringGrid3->OnMouseDown = [&form](int col, int row) { form.StringGrid3MouseDown(col, row); };
}
