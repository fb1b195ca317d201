#include <gtest/gtest.h>

#include "app/form1.h"
#include "platform/keys.h"
#include "test_support.h"

class FormKeysTest : public BoardTest {};

// Enter on the Feeder List page proposes the output names from the input
// again; on a page that is not shown, and for other keys, nothing changes.
TEST_F(FormKeysTest, EnterWithTheFeederListShownNamesTheOutputs) {
  Form1->ComboBox5->SetText("C:\\Jobs\\demo.PCB");
  Form1->Edit4->SetText("old.PIK");
  ASSERT_TRUE(Form1->OnKeyDown);

  Form1->OnKeyDown(VK_RETURN);  // Files page shown: the feeder list's flag is clear
  EXPECT_EQ(Form1->Edit4->Text(), "old.PIK");

  Form1->PageControl1->SetActivePage(Form1->TabSheet1);
  Form1->OnKeyDown(VK_DELETE);
  EXPECT_EQ(Form1->Edit4->Text(), "old.PIK");
  Form1->OnKeyDown(VK_RETURN);
  EXPECT_EQ(Form1->Edit4->Text(), "C:\\Jobs\\demo.PIK");
}
