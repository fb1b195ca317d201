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

// After the first change of page the handler has set the Feeder List's flag,
// so Enter names the outputs on any page, the Files page included.
TEST_F(FormKeysTest, AfterAPageChangeEnterNamesTheOutputsOnEveryPage) {
  Form1->ComboBox5->SetText("C:\\Jobs\\demo.PCB");
  Form1->Edit4->SetText("old.PIK");
  Form1->PageControl1->UserSelectPage(Form1->BRDsetup);
  Form1->PageControl1->UserSelectPage(Form1->Files);
  EXPECT_TRUE(Form1->TabSheet1->Visible());
  EXPECT_FALSE(Form1->TabSheet2->Visible());
  EXPECT_FALSE(Form1->TabSheet7->TabVisible());
  Form1->OnKeyDown(VK_RETURN);
  EXPECT_EQ(Form1->Edit4->Text(), "C:\\Jobs\\demo.PIK");
}
