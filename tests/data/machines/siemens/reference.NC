INFO {
	DATUM        'Sun Mar 20 02:35:20 2011'
	PHYS_ANLAGE  'Quorvantel.AK'
	VIRT_ANLAGE  'Quorvantel.VA'
}
LEITERPLATTE {
	NAME 'aslc_C2605133DB02.la'
	LAENGE 300000
	BREITE 234000
	RUESTUNG {
		NAME 'aslc_122600051480.ar'
		LEISTUNG 18418
		ZEIT     111020
		STATION {
			TYP  'S_SIP_80S_25HM'
			NAME 'L4_S1_S25HM'
			LEISTUNG 13284
			ZEIT     102974
			PORTAL {
				NUMMER 1
				KOPF [
					NAME 'Head~RV_12_9xx_12500'
					LEISTUNG 6832
					ZEIT     98002
					X -38000
					Y 788000
					ANZ_BP  82
					ANZ_ZYK 7
					ANZ_PIP 12
					PIPETTEN [ 914 914 914 914 914 914 914 914 914 914 914 914 ]
/*					BP_LISTE [
================================================================================================================================================
LEGENDE:  GF: Gehaeuseform, PIP: Pipetten-Name, BpEb: Bestueckebene, SG: Segment, S: Stellplatz, EB: Ebene, SPU: Spur, FOE: Foerderer, F: Fach
['Bauelemente-Name ' '   GF' PIP BpEb SG [Abmasse    ][Abholposition           ][Bestueckposition        ][Abholort      ][Zeiten              ] 'Position']
                                         [    X     Y][       X        Y Winkel][       X        Y Winkel][S EB SPU FOE F][Abhol Bestueck Warte]
================================================================================================================================================
['              10k' ' 0805' 914    0  1 [ 3200  1600][  -71654   800000  18000][   12500    -3250   9000][3  0   1 150 1][      0       0    0] 'R1']
['              10k' ' 0805' 914    0  2 [ 3200  1600][  -71654   800000  18000][   -1500        0  35989][3  0   1 150 1][      0       0    0] 'R2']
['            100nF' ' 0603' 914    0  3 [ 3200  1600][  -71654   800000  18000][     699    25399  27000][3  0   2 150 1][      0       0    0] 'C1']
					]*/
				]
			}
		}
	}
}
