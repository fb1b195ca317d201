@STARTUSEDOPTION
 0 1 61 5 243 0 0
@ENDUSEDOPTION
@STARTJOBNOTE
@ENDJOBNOTE
@STARTPWBINFO
board     Quorvantel_Mirae_PRG
50.000 40.000 1.60   0 0 0 0 1 1.500   2.500   0 0 0 0 4.0
  0   5.000   5.000   0.000 1
  1  57.000   5.000   0.000 1
  2   5.000  47.000   0.000 1
  3  57.000  47.000   0.000 1
  4   5.000  89.000   0.000 1
  5  57.000  89.000   0.000 1
 0  0.000   0.000
3.500   4.250   0
100.000   50.000   0
0.000   0.000   0
9999.000    9999.000    0
9999.000    9999.000    0
@ENDPWBINFO
@STARTPICKDATA
  0  1   10k                 0   0 1  0   0.000  0.000   0.000   25.000  0  0  10
	1 5 10 0 0.000   0.000   0 0 1 1 0 101502                              0 0   0 1 1.250   2.000   0.550
  1  2   100nF               0   0 1  0   0.000  0.000   0.000   25.000  0  0  10
	1 5 10 0 0.000   0.000   0 0 1 1 0 101502                              0 0   0 1 1.250   2.000   0.550
  2  3   CONN                0   0 1  0   0.000  0.000   0.000   25.000  0  0  10
	1 5 10 0 0.000   0.000   0 0 1 1 0 101502                              0 0   0 1 1.250   2.000   0.550
  3  4   NF                  0   0 1  0   0.000  0.000   0.000   25.000  0  0  10
	1 5 10 0 0.000   0.000   0 0 1 1 0 101502                              0 0   0 1 1.250   2.000   0.550
@ENDPICKDATA
@STARTPLACEDATA
   0   1   1      R1    10k   12.500   -3.250   90.000    1   0  0 1  0 1 1 1 1 0 0.000   0.000   0 0.000   0.000   0
   1   1   2      R2    10k   -1.500   0.000   359.900    1   0  0 1  0 1 1 1 1 0 0.000   0.000   0 0.000   0.000   0
   2   1   3      C1    100nF   0.700   25.400   270.000    1   0  0 1  0 1 1 1 1 0 0.000   0.000   0 0.000   0.000   0
@ENDPLACEDATA
@STARTMARKDATA
@ENDMARKDATA
@STARTPARAMETER
1010 6 65535 65535 65535 65535 65535 65535
@ENDPARAMETER
@STARTPARTDATA
@ENDPARTDATA
@STARTDBINFO
0 0 0 0 0 0 0
@ENDDBINFO
@STARTCCS
@ENDCCS
@STARTSCS
@ENDSCS
@STARTBGA
@ENDBGA
@STARTCNN
@ENDCNN
@STARTODD
@ENDODD
@STARTSTICK
@ENDSTICK
@STARTTRAY
@ENDTRAY
