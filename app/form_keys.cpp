// The form sees every key before the focused control (key preview).
#include "app/form1.h"
#include "platform/keys.h"

void TForm1::FormKeyDown(int key) {
  // The page control sets a page's own visible flag only while that page is
  // shown, but the page-change handler sets it on every list page, so from
  // the first change of page on Enter refreshes the input picture and the
  // proposed names whatever page is shown, as it always did.
  if (TabSheet1->Visible() && key == VK_RETURN) {
    InputfileImage();
    AutogenerateBrowse();
    return;
  }
  // The board view's pan and zoom keys (viewer/view_commands.cpp).
  ViewerKeyDown(key);
}
