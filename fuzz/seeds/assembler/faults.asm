start:  MVI B,300
        LD A,5
        PUSH SP
        MVI A
        MOV A,B,C
        JMP strat
        DB 256
X:      NOP
X:      NOP
        MVI A,(3+4
        DB 'abc
        ORG 9000H
LOOP    DCR B
        MVI A,FFH
        SPHL
        XTHL
        ANA A
        JPE X
        RST 3
        LXI SP,8800H
        DAA
        HLT
