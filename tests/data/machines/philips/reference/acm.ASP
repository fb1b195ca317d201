; Action spec generated with RUR RELEASE : PRODUCTRONICA

[GENERAL]
SYNTAX         2
CREATOR        Kestrow
FILE_ID        A4H.ASP
LINE_ID        CA4H
MACH_ID        A4H
MACH_ADDR      1
ISSUEDATE      Tue 31/May/2011
CYCLE_TIME      27.968

[PCB]
PROD_ID      MAT
;                  x        y         z
BOARD_DIM         50.000  40.000   1.600 
; wrt. SE corner of PCB in the machine
;                  x        y   phi
BOARD_ORIGIN         -50.000  0.000    0
SIDE        TOP

;           nb art             x        y   al   bm

;           nb art             x        y   al   bm
FIDUCIAL    11 CIRCLE      3.500    4.250    0
FIDUCIAL    12 CIRCLE     100.000   50.000    0


;           nb fid1 attr fid2 attr fid3 attr fid4 attr
ALIGNMENT    1   11 N      12 N

;      circuit item-code            component_id                x        y      phi glob  loc   bm
COMPONENT    2 R1             10k                             12.50    -3.25     90.00  2  0 
COMPONENT    2 R2             10k                             -1.50     0.00    359.90  2  0 
COMPONENT    2 C1             100nF                            0.70    25.40    270.00  2  0 

[CONFIGURATION]

;            fa_nb
FA             FA1
FA             FA2

;          head_nb typ
HEAD           HD1 IC1

;            ca_nb typ
CA             CA1 LRG
;               nb typ
FEEDER_SECTION FB1 FEEDER_TROLLEY
[SETUP]

;       tlb_id    hd
TOOLBIT O2I3     HD1

;    fs_nb  fdr  slt feeder_id        component_id           pick x        y        z  phi
FEEDER FB2   0  1   ITF2_08       0805             0.00    0.00    0.400    0
FEEDER FB2   1  1   ITF2_08       0603             0.00    0.00    0.400    0
FEEDER FB2   2  1   ITF2_08       HDR3             0.00    0.00    0.400    0
FEEDER FB2   3  1   ITF2_08       SO8             0.00    0.00    0.400    0

[COMPONENT-TOOLING]

;         comp_id              ca_ref
COMPONENT 10k             0805
COMPONENT 10k             0805
COMPONENT 100nF             0603

;    comp_id              fdr_id                phi
NOZZLE 10k          O2I3 INNER     1   60    0
NOZZLE 10k          O2I3 INNER     1   60    0
NOZZLE 100nF          O2I3 INNER     1   60    0

;    comp_id              fdr_id                phi
TAPE  10k             ITF2_08                 0
TAPE  10k             ITF2_08                 0
TAPE  100nF             ITF2_08                 0

[ACTION]
FIDUCIAL   FA1    11   12   21   22   31   32
