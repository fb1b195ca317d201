// The two traces of the Eagle binary reader: ".TST", the records echoed in
// a form close to Eagle XML, and ".PIG", listings of the libraries,
// packages, components and pads that were read.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "readers/scan_eagle/eagle_binary_records.h"

class OutputFile;

void TraceEagleHeader(OutputFile& tst);
void TraceEagleLayer(OutputFile& tst, const EagleRecord& record, const std::string& name);
void TraceEagleWire(OutputFile& tst, const EagleRecord& record);
void TraceEagleCircle(OutputFile& tst, const EagleRecord& record);
void TraceEagleRectangle(OutputFile& tst, const EagleRecord& record);
void TraceEagleArc(OutputFile& tst, const EagleRecord& record);
void TraceEagleLibrary(OutputFile& tst, const std::string& name);
void TraceEaglePackage(OutputFile& tst, const EagleRecord& record, const std::string& name);
void TraceEaglePad(OutputFile& tst, const EagleRecord& record, const std::string& name);
void TraceEagleSmd(OutputFile& tst, const EagleRecord& record, const std::string& name);
void TraceEagleText(OutputFile& tst, const EagleRecord& record, const std::string& text);
void TraceEagleHole(OutputFile& tst);
void TraceEaglePackageLists(OutputFile& tst, const std::vector<T_E_Package>& packages,
                            const std::vector<T_E_Library>& libraries);

// A smashed name text, with the value text after it when there is one.
void TraceEagleSmashedTexts(OutputFile& tst, const EagleRecord& name, const EagleRecord* value);
void TraceEagleElementBits(OutputFile& tst, const EagleRecord& element);
void TraceEagleElement(OutputFile& tst, const T_Component& c, const std::string& library, const std::string& package);

void TraceEagleSignal(OutputFile& tst, const std::string& name);
void TraceEagleContact(OutputFile& tst, const std::string& element, int pad);
void TraceEaglePolygon(OutputFile& tst, const EagleRecord& record);
// The record the signal contents ended on, when they ran to the end.
void TraceEagleLastRecord(OutputFile& tst, const EagleRecord& record);
void TraceEagleIdentity(OutputFile& tst, const EagleRecord& record);

// ".PIG": the package listing where the long-name table starts, then the
// components, the packages and the components with their package numbers;
// after the placement, the package pads of the first `parts` components,
// those that took their geometry.
void TracePigPackages(OutputFile& pig, const std::vector<T_E_Package>& packages);
void TracePigBoard(OutputFile& pig, const std::vector<T_E_Package>& packages);
void TracePigPads(OutputFile& pig, size_t parts);
