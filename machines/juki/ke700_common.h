// What the Juki KE750/KE760, KE710/KE720 and KE730/KE740 programs share:
// the progress lines, the 24-byte component record, the start of the
// feeder record (part name and pattern) and the origins the writers read
// from the Origin Calculator.
#pragma once

#include <string>

#include "machines/record_builder.h"
#include "machines/writer_frame.h"
#include "model/records.h"
#include "model/text_file.h"

// "Writing Juki KE<model> series  in progress..." in the log and the status
// bar, then the request for help.
void AnnounceJukiKE700(const std::string& model);

// The component record's last four bytes: the KE750 and KE730 end in
// 02 09 1F 00, the KE710 in 02 00 1F 00.
constexpr const char* kKE700ComponentTail = "02 09 1F 00";
constexpr const char* kKE710ComponentTail = "02 00 1F 00";

// One 24-byte record per placed component: the designator over
// 00 00 00 00 00 00 02 00, X, Y, the angle code high byte first, the
// feeder index, 00 and `tail`; each designator is logged.
void WriteJukiKE700Components(OutputFile& out, WriterRun& run, const char* tail);

// The first 48 bytes of a feeder record: the part name blank-padded to 20
// (its letters a-z upper-cased when `upper_case`) and a 00, then the first
// component's pattern in 27 bytes, 00-padded.
void AppendJukiKE700FeederNames(RecordBuilder& record, const T_Component& first, bool upper_case);

// Edit15, Edit16 into the panel record's first-board origin and Edit25,
// Edit26 into its PCB origin, as the KE710 and KE730 writers keep them for
// the rest of the run (the KE730 file holds the PCB origin, the KE710 file
// neither).
void StoreJukiOrigins();
