originX originY
X:   1.50 Y:   2.25 
VPLX VPLY VPHX VPHY
VPLX:   0.00 VPLY:   0.00 VPHX:  100.00 VPHY:  80.00  
Bottom Left, Top Right
XBL:   0.00 YBL:   0.00 XTR:  100.00 YTR:  80.00
Component Designator Pattern ID X Y Rotation
R1 0805 3 12.34 45.60 270.00
R2 0805 3  5.00 12.00 90.00
C1 0603 4 25.40  5.00 180.00
J1 HDR3 5  2.54 10.00  0.00
X1 XTAL 6  1.00  1.00  0.00
Protel Keepout Tracks X1 Y1 X2 Y2
0mm	0mm	100mm	0mm	KEEPOUT
0mils	0mils	3937.01mils	0mils
Synthesized Keepout Tracks X1 Y1 X2 Y2
 0.00  0.00  0.00 80.00
 0.00  0.00  0.00 3149.61
 0.00 80.00 100.00 80.00
 0.00 3149.61 3937.01 3149.61
100.00 80.00 100.00  0.00
3937.01 3149.61 3937.01  0.00
100.00  0.00  0.00  0.00
3937.01  0.00  0.00  0.00
Component Pads
ID Designator Name X Y XSize YSize Layer
0 R1 1 11.50 45.60  1.20  1.40 RECTANGLE TOP
2 	10mm	20mm	2.5mm	0deg	360deg	TOPOVERLAY
