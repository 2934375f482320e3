; Counts down from 5 on the display register A, a textbook 8080 program
COUNT   EQU     5
        ORG     8200H
START:  LXI     SP,87FFH
        MVI     B,COUNT         ; loop counter
        LXI     H,TABLE
LOOP:   MOV     A,M
        INX     H
        DCR     B
        JNZ     LOOP
        CALL    SUBR
        STA     RESULT
        RST     4
SUBR:   ADI     3+4*8
        CPI     'A'
        RET
TABLE:  DB      1,2,3,'HI',0FFH,-1
        DW      TABLE, $
RESULT: DS      1
        END     START
