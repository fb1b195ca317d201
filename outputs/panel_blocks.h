// One panel block per machine format: the lines, elements or binary records
// that tell a machine where each copy of the board lies on the panel. The
// machine writer opens its file and calls its block where the format wants
// it; the block writes through the writer's stream (text or binary as the
// writer opened it).
#pragma once

#include "model/text_file.h"
#include "outputs/panel_settings.h"

void WriteEuroplacerPanelBlock(T_PanelBlock& work, OutputFile& out);
void WriteAPSNovastarPanelBlock(T_PanelBlock& work, OutputFile& out);
void WriteMiraePanelBlock(T_PanelBlock& work, OutputFile& out);
void WriteYamahaVIOSPanelBlock(T_PanelBlock& work, OutputFile& out);
void WriteFujiMCS2PanelBlock(T_PanelBlock& work, OutputFile& out);
void WritePanasonicCM402PanelBlock(T_PanelBlock& work, OutputFile& out);
void WritePanasonicBMPanelBlock(T_PanelBlock& work, OutputFile& out);
// Returns the last N number used: the number of boards plus 2.
int WritePanasonicPOSPanelBlock(T_PanelBlock& work, OutputFile& out);
void WriteSamsungCP45PanelBlock(T_PanelBlock& work, OutputFile& out);
void WriteSamsungSSAPanelBlock(T_PanelBlock& work, OutputFile& out);
void WriteSamsungSM421PanelBlock(T_PanelBlock& work, OutputFile& out);
void WriteJukiKE750PanelBlock(T_PanelBlock& work, OutputFile& out);
void WriteJukiKE2000PanelBlock(T_PanelBlock& work, OutputFile& out);
// Leaves its last Allocation element open: the caller closes it with text
// that begins "</Allocation></Allocation></NonMatrix>".
void WriteJukiXMLPanelBlock(T_PanelBlock& work, OutputFile& out);
void WritePhilipsCadToCadPanelBlock(T_PanelBlock& work, OutputFile& out);
// Returns the last N number used: the number of boards.
int WritePanasonicMSRPanelBlock(T_PanelBlock& work, OutputFile& out);
// Splits the machine program's name (Edit2) into the path parts: PathName
// keeps the program's base name afterwards.
void WriteMyDataTpSysPanelBlock(T_PanelBlock& work, OutputFile& out);
