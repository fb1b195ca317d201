COMMENT
COMMENT Action spec generated with Quorvantel Beta
COMMENT

COMMENT Blanks in identifiers are replaced by a: _ 
AS GENERAL
COMMENT
COMMENT Quorvantel General Actions
COMMENT

SYNTAX    2
CREATOR   Quorvantel
FILE_ID   board.ASP
LINE_ID   board
MACH_ID   board
MACH_ADDR 1
ISSUEDATE Tue 31/May/2011


AS PRODUCT
COMMENT
COMMENT Product actions
COMMENT

PROD_ID COMP
SIDE    T
FAMILY  COMP
BOARD_ROTATION      0

BOARD_DIM         -50.000  40.000   3.000 
STOPPER          -171.000
BOARD_PITCH       -2.000 
NUMBER_OF_BOARDS    6
CYCLE_TIME         26.898


AS TC
COMMENT
COMMENT Transport actions
COMMENT

LIFTUP -440.000

COMMENT  step/value
STEP        1   70.000
AS BVM
COMMENT
COMMENT Board Vision Module actions
COMMENT

BOARD_ROTATION    0

COMMENT  index coordinates are relative to machine origin
COMMENT  indx/brd /refholex/refholey/board_x /board_y

FID_ALG    2_PNT_STRETCH

COMMENT  coordinates are in board coordinates
COMMENT [number] type indx brd attr pos_x pos_y [circ_nrs]
FIDUCIAL     1    1    1    1 N    3.500    4.250    0
FIDUCIAL     2    1    1    1 N   100.000   50.000    0


AS LAS    1
COMMENT
COMMENT Placement module actions for position  1
COMMENT
COMMENT  PPU_id     /nozzle_id          /clow/chgh/cidx
MUP      PIP/LA    4720                   20   50    1

BOARD_ROTATION 0
COMMENT   fd/pk /feeder_id          /type /component_id        /pipla_id
FEEDER    1  1 T8-M/4               T     10k       0805
FEEDER    2  1 T8-M/4               T     100nF       0603
FEEDER    3  1 T8-M/4               T     CONN       HDR3
FEEDER    4  1 T8-M/4               T     NF       SO8
COMMENT  index coordinates are relative to pipette origin
COMMENT  indx/brd /refholex/refholey/board_x /board_y
COMMENT  pick coordinates are relative to pipette origin
COMMENT fd/pk/psh/rfr/pick_x  /pick_y  /pick_phi/na/prf/arf/ale/ple
%SETUP
PICK    1  1   1   0    19.00        77.00         0.00    1  95  95 100  80
PICK    2  1   1   0    35.00        77.00         0.00    1  95  95 100  80
PICK    3  1   1   0    51.00        77.00         0.00    1  95  95 100  80
PICK    4  1   1   0    67.00        77.00         0.00    1  95  95 100  80
COMMENT : In case a deviating dump postion is needed enter
COMMENT : DUMP postion_x position_y

COMMENT mount coordinates are in board coordinates
COMMENT comp_ref	/ci/ix/bd/fd/pk  /mnt_x    /mnt_y/  /mnt_phi /align_phi
MOUNT R1           1  1  1  1  1     12.50  -3.25  90.00  90.00 
MOUNT R2           1  1  1  2  1     -1.50   0.00 359.90  90.00 
MOUNT C1           1  1  1  3  1      0.70  25.40 270.00  90.00 
AS LAS    2
COMMENT
COMMENT Placement module actions for position  2
COMMENT

COMMENT  PPU_id     /nozzle_id          /clow/chgh/cidx
MUP      PIP/LA    4720                   20   50    1

BOARD_ROTATION 0
COMMENT   fd/pk /feeder_id          /type /component_id        /pipla_id
COMMENT  index coordinates are relative to pipette origin
COMMENT  indx/brd /refholex/refholey/board_x /board_y
COMMENT  pick coordinates are relative to pipette origin
COMMENT fd/pk/psh/rfr/pick_x  /pick_y  /pick_phi/na/prf/arf/ale/ple
COMMENT : In case a deviating dump postion is needed enter
COMMENT : DUMP postion_x position_y

COMMENT mount coordinates are in board coordinates
COMMENT comp_ref	/ci/ix/bd/fd/pk  /mnt_x    /mnt_y/  /mnt_phi /align_phi
AS END
