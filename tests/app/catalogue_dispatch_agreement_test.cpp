// The model list the user picks from and the table the dispatcher runs are
// kept in two places; a row out of step would write another machine's
// program. Both must name the same makers and models in the same order.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "outputs/dispatcher.h"
#include "test_support.h"

class CatalogueDispatchTest : public BoardTest {};

TEST_F(CatalogueDispatchTest, EveryListedModelReachesTheRowOfTheSameName) {
  const auto makers = MakerNames();
  ASSERT_EQ(Form1->ComboBox3->Items.Count(), static_cast<int>(makers.size()));
  int rows = 0;
  for (int maker = 0; maker < Form1->ComboBox3->Items.Count(); ++maker) {
    EXPECT_EQ(Form1->ComboBox3->Items[maker], makers[static_cast<size_t>(maker)]);
    Form1->ComboBox3->SetItemIndex(maker);
    Form1->ComboBox4Load();
    for (int model = 0; model < Form1->ComboBox4->Items.Count(); ++model, ++rows) {
      const MachineTableRow* row = FindMachineRow(maker, model);
      ASSERT_NE(row, nullptr) << Form1->ComboBox3->Items[maker] << " / " << model;
      EXPECT_EQ(Form1->ComboBox4->Items[model], row->model_item) << Form1->ComboBox3->Items[maker];
    }
  }
  EXPECT_EQ(rows, static_cast<int>(MachineTable().size()));
  EXPECT_EQ(rows, 110);
}
