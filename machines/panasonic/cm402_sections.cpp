// The CM402 program's 57 sections as the machine's data generator writes
// them, in file order: each section line, the lines before its rows (column
// header, fixed rows, blanks), which rows come from the board, and the lines
// after them. An empty text is an empty line.
#include "machines/panasonic/cm402.h"

// clang-format off
using cm402::Rows;

// WritePanasonicCM402 writes each entry as its name line, then the before lines, then its rows,
// then the after lines, so the order of this table is the order of the file. Blank lines come only
// from "" entries, so a section with no "" entry, such as [FilterData], is followed directly by
// the next section's name. An empty before list, as in [BoardData], puts the rows right under the
// name. Editing a fixed row here changes the file with no check against the row writers.
const std::vector<Cm402Section> kCm402Sections = {
    {"[Index]",  // 1
     {
         "Format=Maihime2.67EX",
         "Version=1.10",
         "Machine=Modular"},
     Rows::IndexDate,
     {
         "AuthorType=DataGenerator",
         "Author=PT200",
         "Diff=No",
         ""}},
    {"[Machines]",  // 2
     {
         "IDNUM MCNAME MCNo HeadNo NozzleChange FeederSlot14 DoubleFeeder BulkFeeder StickFeeder TrayFeeder StrayFeeder BGACSP SpecialNozzle LeadChecker LoaderControl TrayMagazine Nozzle FdrSlot FdrTblType JtrayFeeder ManualTray Hs8NzlChg",
         "1 CM402-L 1 1 1 1 1 1 0 0 0 1 0 0 0 0 8 27 0 0 0 0",
         "2 CM402-L 1 2 1 1 1 1 0 0 0 1 0 0 0 0 8 27 0 0 0 0",
         "3 CM402-L 1 3 1 1 1 1 0 0 0 1 0 0 0 0 8 27 0 0 0 0",
         "4 CM402-L 1 4 1 1 1 1 0 0 0 1 0 0 0 0 8 27 0 0 0 0",
         ""},
     Rows::None,
     {}},
    {"[LotNames]",  // 3
     {
         "Lot Filter AutoChg BaseChg BypassMode Lane MCFileName ProductionID Comment"},
     Rows::LotNames,
     {
         ""}},
    {"[BoardData]",  // 4
     {},
     Rows::BoardData,
     {
         "OrgType=Right,Rear",
         "OrgType=Left,Front",
         "Carrier=NO",
         "SecPosOffset=0.000",
         ""}},
    {"[BlockAttribute]",  // 5
     {
         "IDNUM OX OY OZ B BLK ROT PCBPosition PROGDIST"},
     Rows::Boards,
     {
         ""}},
    {"[FilterData]",  // 6
     {
         "IDNUM FID P"},
     Rows::None,
     {}},
    {"[Individual]",  // 7
     {
         "",
         "IDNUM MBMark BMark BREC BRMode Vac Mrec CCRec Opti IH HAcc BlockRcgTrans PCBHeightMeasure HeightCorrectMode BothSideMount OptimizeType ProgDistRecog",
         "1 NO NO YES 1 NO NO NO YES 0.01 NO 0 NO 1 NO 1 NO",
         ""},
     Rows::None,
     {}},
    {"[FdrTblMode]",  // 8
     {
         "IDNUM NowStation FdrTblMode Pass PassLane",
         "1 2 JOINT NO NO",
         "2 2 JOINT NO NO",
         "3 2 JOINT NO NO",
         "4 2 JOINT NO NO",
         ""},
     Rows::None,
     {}},
    {"[VNozzleStock]",  // 9
     {
         "IDNUM N P SKU",
         ""},
     Rows::None,
     {}},
    {"[VStockData]",  // 10
     {
         "IDNUM N PA PB PC PD PE PF PG PH PI PJ TA TB TC TD TE TF TG TH TI TJ DA DB SKU",
         ""},
     Rows::None,
     {}},
    {"[NozzleLIBNCM]",  // 11
     {
         "IDNUM MCNAME MCNo Nozzle NozzleType Diameter Tuph Maxh X Y NozzleName CO LO CorrectHeat VU VD TT MT VA1 VA2 COMMENT Maxs WriteUserName WriteDate",
         ""},
     Rows::None,
     {}},
    {"[MultiPriority]",  // 12
     {
         "IDNUM CNO SEQ POS MODE",
         ""},
     Rows::None,
     {}},
    {"[RelativePriority]",  // 13
     {
         "",
         "IDNUM Pri_SEQ Sec_SEQ MODE",
         ""},
     Rows::None,
     {}},
    {"[MultiPriorityBlock]",  // 14
     {
         "IDNUM CNO SEQ POS MODE",
         ""},
     Rows::None,
     {}},
    {"[RelativePriorityBlock]",  // 15
     {
         "IDNUM Pri_SEQ Sec_SEQ MODE",
         ""},
     Rows::None,
     {}},
    {"[BlockData]",  // 16
     {
         "IDNUM O X Y A PARTS BRM C M F PR MB PRISEQ"},
     Rows::Blocks,
     {
         ""}},
    {"[VPaletteData]",  // 17
     {
         "IDNUM N TRAY X Y ROT",
         ""},
     Rows::None,
     {}},
    {"[MultiBlock]",  // 18
     {
         "IDNUM RMODE",
         "1 0",
         ""},
     Rows::None,
     {}},
    {"[PCBConveyance]",  // 19
     {
         "IDNUM Stage ConveySpeed1 ConveySpeed2",
         "1 1 0 0",
         "2 2 0 0",
         ""},
     Rows::None,
     {}},
    {"[ExpectedTactTimes]",  // 20
     {
         "IDNUM MCNAME Stage Time PROGDIST",
         "1 \"CM402-M\" 1 0.000 0",
         "2 \"CM402-M\" 2 0.000 0",
         ""},
     Rows::None,
     {}},
    {"[FeederGroup]",  // 21
     {
         "IDNUM GNO PU SIDE CNT PR PROGDIST",
         ""},
     Rows::None,
     {}},
    {"[RecognitionMark]",  // 22
     {
         "IDNUM KIND ATT REF LAMPA LAMPB TYPE SIZEA SIZEB SIZEC SIZED SIZEE SIZEF SIZEG SIZEH DARK TH AREA JUDGE RECSTARTX RECSTARTY RECENDX RECENDY"},
     Rows::Recognition,
     {}},
    {"[PartsLIB]",  // 23
     {
         "IDNUM PartsName PartsID PartsComment ManufactDate Manufacturer ReliableFLG UpdateDate UpdatePerson UpdateLine UpdateGroup UpdatetLot Maker1 PartCode1 BarCode1 Maker2 PartCode2 BarCode2 Maker3 PartCode3 BarCode3 Relief1 Relief1ExtensionNum Relief2 Relief2ExtensionNum Relief3 Relief3ExtensionNum Relief4 Relief4ExtensionNum Relief5 Relief5ExtensionNum Relief6 Relief6ExtensionNum Relief7 Relief7ExtensionNum Relief8 Relief8ExtensionNum Relief9 Relief9ExtensionNum Relief10 Relief10ExtensionNum PartsReelNum Pack Retry Package ReelWidth TapeFeederKind ReelSize SendPitch TapeFeederSendCount ChipName ChipComment ChipKind View FileName L W T REF NR ChipExtKind POLARIZE SSIZE SHEIGHT"},
     Rows::PartsLibrary,
     {
         ""}},
    {"[PartsData]",  // 24
     {
         "IDNUM NAME CHIP SKIP A PACK SSIZE SHEIGHT CHIPCON RETRY"},
     Rows::Parts,
     {}},
    {"[BlockRcgTblData]",  // 25
     {
         "IDNUM Stage BlockRcg",
         "1 1 1",
         "2 2 0"},
     Rows::None,
     {}},
    {"[PaletteData]",  // 26
     {
         "IDNUM N TRAY X Y ROT"},
     Rows::None,
     {}},
    {"[TrayData]",  // 27
     {
         "IDNUM NAME L W T OXA OYA OXB OYB PZ MX MY MZ MSA MSB MSC MSD RSP HSP RECOG TZ"},
     Rows::None,
     {}},
    {"[PartsMRecLib]",  // 28
     {
         "IDNUM PartsName PartsID MODE MRecX_A MRecY_A C_A REF_A LAMPA_A LAMPB_A TYPE_A SIZEA_A SIZEB_A SIZEC_A SIZED_A SIZEE_A SIZEF_A SIZEG_A SIZEH_A DARK_A TH_A RECSTARTX_A RECSTARTY_A RECENDX_A RECENDY_A MRecX_B MRecY_B C_B REF_B LAMPA_B LAMPB_B TYPE_B SIZEA_B SIZEB_B SIZEC_B SIZED_B SIZEE_B SIZEF_B SIZEG_B SIZEH_B DARK_B TH_B RECSTARTX_B RECSTARTY_B RECENDX_B RECENDY_B"},
     Rows::None,
     {}},
    {"[ChipData]",  // 29
     {
         "IDNUM L W T NOZZLEA NOZZLEB NOZZLEC NOZZLED NOZZLEE REF RCGSP TGAP MGAP TUPX TUPY TUPZ RZ MZ SZ TSPD MSPD FS TUPT MNTT VSEL LMPA LMPB LMPC LMPD LMPE LMPF NR NAME KIND NUMBER REV VIEW QFP BGA FC CT GR HMFLAG HMGAP MAXL MAXW TMFLAG HMAX POLARIZE MRECA LMFLAG"},
     Rows::Chips,
     {}},
    {"[ChipExtensionQFP]",  // 30
     {
         "IDNUM PITCHA PITCHB PITCHC PITCHD PINSA PINSB PINSC PINSD VPINSA VPINSB VPINSC VPINSD MISSA MISSB MISSC MISSD BNT FLOAT LTYP FMAX LSA LSB LSC LSD LOAD"},
     Rows::None,
     {}},
    {"[ChipExtensionBGA]",  // 31
     {
         "IDNUM PITCH PITCHY DIA BH BL MSA MSB MSC MSD MSE MSF MSG MSH MSI MSJ MSK MSL MSM MSN MSO DMAX LOAD FLAX Flaxload STZ STSPD SQGAP STTIME"},
     Rows::None,
     {}},
    {"[ChipExtensionFC]",  // 32
     {
         "IDNUM FLAX BXA BXB BXC BXD BXE BXF BXG BXH BYA BYB BYC BYD BYE BYF BYG BYH BDA BDB BDC BDD BDE BDF BDG BDH LOAD Flaxload STZ STSPD SQGAP STTIME"},
     Rows::None,
     {}},
    {"[ChipExtensionCT]",  // 33
     {
         "IDNUM REF DA DB DC DD DE DF DG DH DI DJ LOAD FLAX Flaxload STZ STSPD SQGAP STTIME"},
     Rows::None,
     {}},
    {"[ChipExtensionGR]",  // 34
     {
         "IDNUM LOAD FLAX Flaxload STZ STSPD SQGAP STTIME PINFRM ARYFORM NONGRID PINAD BMPAD PINGAD BMPGAD INSPGAD RTAD CIRAD LNAD CORAD RTGAD PINMS PINBS BMPARYBT GRBINA GRBINB"},
     Rows::None,
     {}},
    {"[GRDetailPINFRM]",  // 35
     {
         "IDNUM NextID LType LSect Side N P W L OFS",
         ""},
     Rows::None,
     {}},
    {"[GRDetailARYFORM]",  // 36
     {
         "IDNUM LType LSect Col Row Px Py W",
         ""},
     Rows::None,
     {}},
    {"[GRDetailNONGRID]",  // 37
     {
         "IDNUM Lt Wt ColB RowB Total",
         ""},
     Rows::None,
     {}},
    {"[GRDetailPINAD]",  // 38
     {
         "IDNUM NextID LType LSect Dummy T Cx Cy Dx Dy",
         ""},
     Rows::None,
     {}},
    {"[GRDetailBMPAD]",  // 39
     {
         "IDNUM NextID LType LSect Cx Cy W",
         ""},
     Rows::None,
     {}},
    {"[GRDetailPINGAD]",  // 40
     {
         "IDNUM NextID LType LSect Dummy N P W L T Cx Cy",
         ""},
     Rows::None,
     {}},
    {"[GRDetailBMPGAD]",  // 41
     {
         "IDNUM NextID LType LSect Dummy T Cx Cy Px Py W Col Row Type",
         ""},
     Rows::None,
     {}},
    {"[GRDetailINSPGAD]",  // 42
     {
         "IDNUM NextID T Cx Cy W P N Dummy",
         ""},
     Rows::None,
     {}},
    {"[GRDetailRTAD]",  // 43
     {
         "IDNUM NextID Atrb Dummy T Cx Cy Dx Dy",
         ""},
     Rows::None,
     {}},
    {"[GRDetailCIRAD]",  // 44
     {
         "IDNUM NextID Atrb Dummy T Cx Cy Dx Dy Ts Te",
         ""},
     Rows::None,
     {}},
    {"[GRDetailLNAD]",  // 45
     {
         "IDNUM NextID Atrb Dummy T Cx Cy L",
         ""},
     Rows::None,
     {}},
    {"[GRDetailCORAD]",  // 46
     {
         "IDNUM NextID Atrb Dummy T Cx Cy Dx Dy",
         ""},
     Rows::None,
     {}},
    {"[GRDetailRTGAD]",  // 47
     {
         "IDNUM NextID Atrb Dummy T Cx Cy Dx Dy",
         ""},
     Rows::None,
     {}},
    {"[GRDetailPINMS]",  // 48
     {
         "IDNUM NextID Side Class Num Pos",
         ""},
     Rows::None,
     {}},
    {"[GRDetailPINBS]",  // 49
     {
         "IDNUM NextID Side Dummy D",
         ""},
     Rows::None,
     {}},
    {"[GRDetailBMPARYBT]",  // 50
     {
         "IDNUM Col Row Check MSA MSB MSC MSD MSE MSF MSG MSH MSI MSJ MSK MSL MSM MSN MSO MSP",
         ""},
     Rows::None,
     {}},
    {"[GRDetailGRBINA]",  // 51
     {
         "IDNUM SIZE BLANK NUM SABPA SABPB SABPC SABPD SABPE SABPF SABPG SABPH SABPI SABPJ SABPK SABPL SABPM SABPN",
         ""},
     Rows::None,
     {}},
    {"[GRDetailGRBINB]",  // 52
     {
         "IDNUM SIZE BLANK SBBPA SBBPB SBBPC SBBPD SBBPE SBBPF SBBPG SBBPH SBBPI SBBPJ SBBPK SBBPL",
         ""},
     Rows::None,
     {}},
    {"[PositionData]",  // 53
     {
         "IDNUM CADID X Y A PARTS BRM TURN TS MS NP PU SIDE HEAD B S C M F PR MB PRISEQ PROGDIST",
         ""},
     Rows::MarksAndPositions,
     {}},
    {"[StockData]",  // 54
     {
         "IDNUM N PA PB PC PD PE PF PG PH PI PJ TA TB TC TD TE TF TG TH TI TJ DA DB",
         "1 1 11 19 0 0 0 0 0 0 0 0 2482 2482 0 0 0 0 0 0 0 0 0 0",
         "2 2 21 29 0 0 0 0 0 0 0 0 2482 2482 0 0 0 0 0 0 0 0 0 0",
         "3 3 31 39 0 0 0 0 0 0 0 0 2482 2482 0 0 0 0 0 0 0 0 0 0",
         "4 4 41 49 0 0 0 0 0 0 0 0 2482 2482 0 0 0 0 0 0 0 0 0 0",
         "5 5 0 50 0 0 0 0 0 0 0 0 0 2482 0 0 0 0 0 0 0 0 0 0",
         "6 8 0 53 0 0 0 0 0 0 0 0 0 2482 0 0 0 0 0 0 0 0 0 0",
         "7 9 55 62 0 0 0 0 0 0 0 0 2482 2482 0 0 0 0 0 0 0 0 0 0"},
     Rows::None,
     {}},
    {"[NozzleStock]",  // 55
     {
         "IDNUM N P"},
     Rows::NozzleStock,
     {}},
    {"[NozzlePosition]",  // 56
     {
         "IDNUM HEAD NPA NPB NPC NPD NPE NPF NPG NPH NPI NPJ NPK NPL TURN PROGDIST",
         "1 1 124 112 113 114 121 122 123 111 000 000 000 000 1 0",
         "2 2 211 212 213 214 221 222 223 224 000 000 000 000 1 0",
         "3 3 311 312 313 314 321 322 323 324 000 000 000 000 1 0",
         "4 4 411 412 413 414 421 422 423 424 000 000 000 000 1 0",
         "5 2 211 212 213 214 221 222 223 224 000 000 000 000 2 0"},
     Rows::None,
     {}},
    {"[SubStockData]",  // 57
     {
         "IDNUM N PA PB PC PD PE PF PG PH PI PJ TA TB TC TD TE TF TG TH TI TJ DA DB"},
     Rows::None,
     {}},
};
// clang-format on
