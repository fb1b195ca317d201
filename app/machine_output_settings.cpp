// The Options page's maker and model lists and what the chosen model sets on
// the Files tab: captions, proposed machine file names, the second file's
// row, the save dialogs and the model-only options.
#include "app/form1.h"
#include "app/logos.h"
#include "app/machine_catalogue.h"
#include "app/output_naming.h"
#include "model/globals.h"
#include "model/path_split.h"

namespace {

const MachineModel* SelectedModel(const TForm1& form) {
  return FindMachineModel(form.ComboBox3->ItemIndex(), form.ComboBox4->ItemIndex());
}

void ShowSelectedModelInStatus(const TForm1& form) {
  if (form.ComboBox4->ItemIndex() >= 0) SetStatus(form.ComboBox4->Text());
}

}  // namespace

void TForm1::ComboBox4Load() {
  ComboBox4->Items.Clear();
  ComboBox4->SetItemIndex(-1);
  ComboBox4->SetText("");
  const int maker = ComboBox3->ItemIndex();
  const auto& makers = MachineCatalogue();
  if (maker < 0 || maker >= static_cast<int>(makers.size())) return;
  ShowLogo(makers[static_cast<size_t>(maker)].Logo, Image1);
  for (const auto& model : makers[static_cast<size_t>(maker)].Models) ComboBox4->Items.Add(model.Item);
}

void TForm1::ComboBox3Change() {
  ComboBox4Load();
  ComboBox4->SetItemIndex(0);
  RedrawSMTOutput();
  ShowSelectedModelInStatus(*this);
}

void TForm1::ComboBox4Change() {
  RedrawSMTOutput();
  ShowSelectedModelInStatus(*this);
}

void ApplyModelDialogs(TForm1& form) {
  form.SaveDialog1->Filter = "All files (*.*)|*.*";
  form.SaveDialog1->DefaultExt = "*.*";
  const MachineModel* model = SelectedModel(form);
  if (!model) return;
  if (!model->Filter)
    form.SaveDialog1->Filter = StandardFilter(model->Suffix);
  else if (*model->Filter)
    form.SaveDialog1->Filter = model->Filter;
  if (model->SetsDefaultExtension) form.SaveDialog1->DefaultExt = StandardExtension(model->Suffix);
  // The second dialog keeps what an earlier model set unless this one says.
  if (model->SecondDialog.FilterExtension)
    form.SaveDialog2->Filter = StandardFilter(std::string(".") + model->SecondDialog.FilterExtension);
  if (model->SecondDialog.DefaultExtension) form.SaveDialog2->DefaultExt = model->SecondDialog.DefaultExtension;
}

void TForm1::RedrawSMTOutput() {
  const std::string input = ComboBox5->Text();
  SplitFilePath(input, BasePath);

  ApplyModelDialogs(*this);
  CheckBox15->SetVisible(false);
  CheckBox25->SetVisible(false);
  CheckBox26->SetVisible(false);
  CheckBox27->SetVisible(true);
  Label3->SetVisible(false);
  Label3->SetCaption("");
  Edit3->SetVisible(false);
  Edit3->SetText("");
  Browse3->SetVisible(false);
  Label2->SetVisible(true);
  Edit2->SetVisible(true);
  Browse2->SetVisible(true);

  if (ComboBox3->ItemIndex() == kTestMakerIndex) ShowLogo("test", Image1);

  if (const MachineModel* model = SelectedModel(*this)) {
    Label2->SetCaption(model->Caption);
    const std::string folder = model->InInputFolder ? PathDrive + PathDir : BasePath;
    // However the naming option is set, no machine file takes the input's
    // own name: the run opens its outputs for writing after reading the input.
    Edit2->SetText(AvoidInputName(folder + model->Suffix, input));
    if (model->Second.Caption) {
      Label3->SetCaption(model->Second.Caption);
      Edit3->SetText(AvoidInputName(BasePath + model->Second.Suffix, input));
      if (model->Second.Shown) {
        Label3->SetVisible(true);
        Edit3->SetVisible(true);
        Browse3->SetVisible(true);
      }
    }
    if (model->Logo) ShowLogo(model->Logo, Image1);
    if (model->ShowsYamahaOptions) {
      CheckBox15->SetVisible(true);
      CheckBox27->SetVisible(false);
    }
    if (model->ShowsChuckingOptions) {
      CheckBox25->SetVisible(true);
      CheckBox26->SetVisible(true);
    }
  }

  ExtentionFix();
}
