// A small processed board for the output tests: components and feeders put
// together by hand (each component linked to its feeder, each feeder to its
// components), as feeder generation would leave them.
#pragma once

#include <string>
#include <vector>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"

struct Placement {
  std::string designator, comment, pattern;
  float mid_x, mid_y;
  float ref_x, ref_y;
  float pad_x, pad_y;
  std::string layer;
  float rotation;
  int feeder;  // FeederID; 0 for none
  bool through_hole = false;
};

class OutputTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Form1->ComboBox5->SetText("/jobs/demo.PCB");
  }

  // Appends the components and a feeder per distinct feeder number, in the
  // order the numbers first appear.
  void AddBoard(const std::vector<Placement>& parts) {
    for (const auto& part : parts) {
      T_Component& c = ComponentList.emplace_back();
      c.Designator = part.designator;
      c.Comment = part.comment;
      c.Pattern = part.pattern;
      c.ValueFootprint = part.comment + part.pattern;
      c.MidX = part.mid_x;
      c.MidY = part.mid_y;
      c.RefX = part.ref_x;
      c.RefY = part.ref_y;
      c.PadX = part.pad_x;
      c.PadY = part.pad_y;
      c.Layer = part.layer;
      c.Rotation = part.rotation;
      c.is_throughhole = part.through_hole;
      c.ID = part.feeder;
      if (part.feeder == 0) continue;
      T_Feeder* feeder = nullptr;
      for (auto& f : FeederList)
        if (f.FeederID == part.feeder) feeder = &f;
      if (!feeder) {
        feeder = &FeederList.emplace_back();
        feeder->FeederID = part.feeder;
      }
      feeder->Components.push_back(&c);
      c.Feeder = feeder;
    }
    NumberOfComponents = static_cast<int>(ComponentList.size());
  }

  // The board of the golden files.
  void AddDemoBoard() {
    AddBoard({
        {"R1", "10K", "0805", 12.34f, 45.6f, 12.0f, 45.0f, 11.5f, 45.6f, "TOP", 270, 3},
        {"R2", "10K", "0805", 5, 12, 5, 12, 5, 12, "TOP", 90, 3},
        {"C1", "100nF", "0603", 25.4f, 5, 25.4f, 5, 25.4f, 5, "BOTTOM", 180, 4},
        {"J1", "CONN", "HDR3", 2.54f, 10, 2.54f, 10, 2.54f, 10, "TOP", 0, 5, true},
        {"X1", "NF", "XTAL", 1, 1, 1, 1, 1, 1, "TOP", 0, 6},
    });
    Fiducial1X = Fiducial1Y = 2.54f;
    Fiducial2X = 50.8f;
    Fiducial2Y = 25.4f;
    Fiducial3X = 1;
    Fiducial3Y = 2;
  }

  void AddDesignators(std::initializer_list<const char*> designators) {
    std::vector<Placement> parts;
    for (const char* d : designators) parts.push_back({d, "10K", "0805", 1, 1, 1, 1, 1, 1, "TOP", 0, 1});
    AddBoard(parts);
  }

  std::string Golden(const std::string& name) { return ReadFile(TestDataPath("outputs/" + name)); }
};
