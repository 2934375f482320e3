A1      EQU     B1+1
B1      EQU     HIGH(LABEL)*2 MOD 7
        ORG     8000H+A1
LABEL:  DS      (3+4)/2
        DB      'It''s', "x", -1, LOW($)
        DW      LABEL, 'AB', $-LABEL
        END     LABEL
