// Binds the controls' events to the form's handlers, as the designer layout
// does. Each handler is bound here once it exists.
#include "app/form1.h"

void BindFormEvents(TForm1& form) {
  (void)form;
}
