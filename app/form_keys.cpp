// The form sees every key before the focused control (key preview).
#include "app/form1.h"
#include "platform/keys.h"

void TForm1::FormKeyDown(int key) {
  // A page's own visible flag is set only while the page is shown (the
  // page-change handler sets the tabs' visibility, not this flag), so Enter
  // refreshes the input picture and the proposed names on the Feeder List
  // page only.
  if (TabSheet1->Visible()) {
    if (key == VK_RETURN) {
      InputfileImage();
      AutogenerateBrowse();
    }
    return;
  }
  // The board view's pan and zoom keys belong to the PCB viewer.
}
