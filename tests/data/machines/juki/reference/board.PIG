# The KE2070 header dump of the reference board as raw bytes: entry
# number, then three bytes of its value (two for entries 2 and 3).
01 03 00 00
02 04 00 00
03 68 2A 00
04 61 0B 00
05 8C 88 00
06 34 81 00
07 5C 83 00
08 4C E9 00
09 D8 3A 00
0A 24 4B 00
0B 4B 8E 00
0C FB 8C 00
