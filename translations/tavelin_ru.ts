<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>address_prompt</name>
    <message>
        <source>Go to address</source>
        <translation>Перейти к адресу</translation>
    </message>
    <message>
        <source>Address in memory (8000 to 87FF):</source>
        <translation>Адрес в памяти (от 8000 до 87FF):</translation>
    </message>
    <message>
        <source>%1 is no address in memory. Address (8000 to 87FF):</source>
        <translation>%1 — не адрес в памяти. Адрес (от 8000 до 87FF):</translation>
    </message>
</context>
<context>
    <name>asm_command</name>
    <message>
        <source>%1 needs a file name after it</source>
        <translation>после %1 нужно имя файла</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>one source file at a time</source>
        <translation>исходный файл можно указать только один</translation>
    </message>
    <message>
        <source>no source file given</source>
        <translation>не указан исходный файл</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>не удалось записать %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>не удалось прочитать %1: %2</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Символы</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>не удалось записать в стандартный вывод: %1</translation>
    </message>
    <message>
        <source>%1 %2 would replace the source %3</source>
        <translation>%1 %2 заменил бы исходный файл %3</translation>
    </message>
    <message>
        <source>%1 %2 and %3 %4 name the same file; one would replace the other</source>
        <translation>%1 %2 и %3 %4 называют один и тот же файл; один заменил бы другой</translation>
    </message>
    <message>
        <source>-o - and -l - would both write to standard output</source>
        <translation>-o - и -l - оба писали бы в стандартный вывод</translation>
    </message>
    <message>
        <source>Usage: tavelin asm [-o FILE.hex] [-l FILE.lst] [--lang ru|en] [--] FILE.asm
Assembles Intel 8080 source for the board. The Intel HEX file goes beside the source with its
name unless -o names another; -l also writes a listing, with each error and warning under its
line. &apos;-&apos; writes to standard output. No output may name the source or the other output; the
outputs are written all or none. &apos;--&apos; ends the options.
Exit status: 0 assembled (warnings allowed), 1 errors in the source (no HEX file is written;
the listing is), 2 a file cannot be read or written, or the command line is wrong.</source>
        <translation>Использование: tavelin asm [-o ФАЙЛ.hex] [-l ФАЙЛ.lst] [--lang ru|en] [--] ФАЙЛ.asm
Транслирует программу на ассемблере Intel 8080 для платы. Файл Intel HEX ложится рядом с исходным
под тем же именем, если -o не называет другой; -l пишет ещё и листинг, где каждая ошибка и каждое
предупреждение стоят под своей строкой. «-» пишет в стандартный вывод. Выходной файл не может
совпадать ни с исходным, ни с другим выходным; выходные файлы пишутся все или ни одного.
«--» завершает параметры.
Код завершения: 0 — оттранслировано (предупреждения допустимы), 1 — в программе ошибки (файл HEX
не записан, листинг записан), 2 — файл не удалось прочитать или записать либо неверна командная строка.</translation>
    </message>
    <message>
        <source>the source file name is empty</source>
        <translation>имя исходного файла пустое</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 указан дважды</translation>
    </message>
    <message>
        <source>%1 needs a file name, not an empty one</source>
        <translation>после %1 нужно имя файла, а не пустая строка</translation>
    </message>
    <message>
        <source>%1: %2 error(s), %3 warning(s); no HEX file written</source>
        <translation>%1: ошибок: %2, предупреждений: %3; файл HEX не записан</translation>
    </message>
</context>
<context>
    <name>assembled_program</name>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>строка %1, столбец %2: %3</translation>
    </message>
    <message>
        <source> (and %1 more errors)</source>
        <translation> (и ещё ошибок: %1)</translation>
    </message>
    <message>
        <source>the program has no bytes to load</source>
        <translation>в программе нет байтов для загрузки</translation>
    </message>
</context>
<context>
    <name>assembler</name>
    <message>
        <source>the file is not text here: a binary byte %1 (a NUL or another control character)</source>
        <translation>здесь файл не текстовый: двоичный байт %1 (NUL или другой управляющий символ)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has no meaning here</source>
        <translation>«%1» здесь ничего не значит</translation>
    </message>
    <message>
        <source>the number %1 is larger than 16 bits (0FFFFH)</source>
        <translation>число %1 больше 16 бит (0FFFFH)</translation>
    </message>
    <message>
        <source>the string has no closing quote</source>
        <translation>у строки нет закрывающей кавычки</translation>
    </message>
    <message>
        <source>this parenthesis is never closed</source>
        <translation>эта скобка не закрыта</translation>
    </message>
    <message>
        <source>&apos;)&apos; without a matching &apos;(&apos;</source>
        <translation>«)» без парной «(»</translation>
    </message>
    <message>
        <source>nested too deeply</source>
        <translation>слишком глубокая вложенность</translation>
    </message>
    <message>
        <source>unknown mnemonic &apos;%1&apos;</source>
        <translation>неизвестная мнемоника «%1»</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a Z80 mnemonic, not an 8080 one; the 8080 uses %2</source>
        <translation>«%1» — мнемоника Z80, а не 8080; у 8080 для этого есть %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a Z80 mnemonic; the 8080 has no such instruction</source>
        <translation>«%1» — мнемоника Z80; у 8080 такой команды нет</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a mnemonic; a label needs a colon: %1: %2</source>
        <translation>«%1» — не мнемоника; после метки нужно двоеточие: %1: %2</translation>
    </message>
    <message>
        <source>&apos;:&apos; without a label name before it</source>
        <translation>«:» без имени метки перед ним</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is the name of a register, mnemonic or operator and cannot be defined</source>
        <translation>«%1» — имя регистра, мнемоники или операции, его нельзя определить</translation>
    </message>
    <message>
        <source>EQU needs a name: NAME EQU value</source>
        <translation>у EQU должно быть имя: ИМЯ EQU значение</translation>
    </message>
    <message>
        <source>missing operand: %1 takes %2 operand(s), here there are %3</source>
        <translation>не хватает операнда: у %1 операндов %2, а здесь %3</translation>
    </message>
    <message>
        <source>extra operand: %1 takes %2 operand(s), here there are %3</source>
        <translation>лишний операнд: у %1 операндов %2, а здесь %3</translation>
    </message>
    <message>
        <source>%1 needs a register here, not &apos;%2&apos;</source>
        <translation>здесь %1 нужен регистр, а не «%2»</translation>
    </message>
    <message>
        <source>%1 does not take register %2; it takes %3</source>
        <translation>%1 не принимает регистр %2; допустимы %3</translation>
    </message>
    <message>
        <source>register %1 stands where a value belongs</source>
        <translation>регистр %1 стоит там, где нужно значение</translation>
    </message>
    <message>
        <source>MOV M,M is not an instruction (its code 76 is HLT)</source>
        <translation>MOV M,M — не команда (её код 76 — это HLT)</translation>
    </message>
    <message>
        <source>a value can be a string of one or two characters; longer strings go in DB</source>
        <translation>значением может быть строка из одного или двух символов; длинные строки пишутся в DB</translation>
    </message>
    <message>
        <source>a value is missing here</source>
        <translation>здесь не хватает значения</translation>
    </message>
    <message>
        <source>empty operand: %1 needs something between the commas</source>
        <translation>пустой операнд: %1 нужно что-то между запятыми</translation>
    </message>
    <message>
        <source>unexpected &apos;%1&apos; after the value (a missing comma or operator?)</source>
        <translation>неожиданное «%1» после значения (пропущена запятая или знак операции?)</translation>
    </message>
    <message>
        <source>undefined symbol %1; did you mean %2?</source>
        <translation>неопределённый символ %1; может быть, %2?</translation>
    </message>
    <message>
        <source>undefined symbol %1</source>
        <translation>неопределённый символ %1</translation>
    </message>
    <message>
        <source>%1 is defined twice; it was first defined on line %2</source>
        <translation>%1 определён дважды; первое определение в строке %2</translation>
    </message>
    <message>
        <source>%1 is defined in terms of itself</source>
        <translation>%1 определён через самого себя</translation>
    </message>
    <message>
        <source>%1 needs a value known at this point, but %2 is defined further down</source>
        <translation>%1 нужно значение, известное в этом месте, а %2 определён ниже</translation>
    </message>
    <message>
        <source>division by zero</source>
        <translation>деление на ноль</translation>
    </message>
    <message>
        <source>the value grows beyond 31 bits</source>
        <translation>значение выходит за 31 бит</translation>
    </message>
    <message>
        <source>the value %1 does not fit in a byte (-128..255)</source>
        <translation>значение %1 не помещается в байт (-128..255)</translation>
    </message>
    <message>
        <source>the value %1 does not fit in 16 bits (-32768..65535)</source>
        <translation>значение %1 не помещается в 16 бит (-32768..65535)</translation>
    </message>
    <message>
        <source>RST takes a number from 0 to 7, not %1</source>
        <translation>RST принимает число от 0 до 7, а не %1</translation>
    </message>
    <message>
        <source>DS needs a count from 0 to 65535, not %1</source>
        <translation>DS нужно количество от 0 до 65535, а не %1</translation>
    </message>
    <message>
        <source>ORG %1H is outside the board&apos;s memory 8000H..87FFH</source>
        <translation>ORG %1H — вне памяти платы 8000H..87FFH</translation>
    </message>
    <message>
        <source>the program reaches %1H, outside the board&apos;s memory 8000H..87FFH</source>
        <translation>программа доходит до %1H, за пределы памяти платы 8000H..87FFH</translation>
    </message>
    <message>
        <source>the start address %1H is outside the board&apos;s memory 8000H..87FFH</source>
        <translation>адрес запуска %1H — вне памяти платы 8000H..87FFH</translation>
    </message>
    <message>
        <source>DS reserves past the end of memory (%1H)</source>
        <translation>DS резервирует место за концом памяти (%1H)</translation>
    </message>
    <message>
        <source>the bytes at %1H overwrite those of line %2</source>
        <translation>байты по адресу %1H затирают байты строки %2</translation>
    </message>
    <message>
        <source>too many errors; stopped after %1</source>
        <translation>слишком много ошибок; остановка после %1</translation>
    </message>
    <message>
        <source>SPHL (F9) does not load SP on this board: F9 is a three-byte instruction that stores L and H at the address in the two bytes after it</source>
        <translation>SPHL (F9) на этой плате не загружает SP: F9 — трёхбайтовая команда, она записывает L и H по адресу из двух следующих за ней байтов</translation>
    </message>
    <message>
        <source>XTHL (E3) swaps H and L with the stack pointer itself on this board, not with the top of the stack</source>
        <translation>XTHL (E3) на этой плате обменивает H и L с самим указателем стека, а не с вершиной стека</translation>
    </message>
    <message>
        <source>XCHG (EB) copies H and L into D and E on this board; it does not swap them</source>
        <translation>XCHG (EB) на этой плате копирует H и L в D и E, а не обменивает их</translation>
    </message>
    <message>
        <source>DAA (27) follows the board&apos;s own decimal rule: A becomes the last two decimal digits of its value</source>
        <translation>DAA (27) следует собственному десятичному правилу платы: A становится двумя последними десятичными цифрами своего значения</translation>
    </message>
    <message>
        <source>%1 does nothing on this board: it is passed over as one byte taking no time</source>
        <translation>%1 на этой плате ничего не делает: пропускается как один байт и не занимает времени</translation>
    </message>
    <message>
        <source>%1 tests whether A&apos;s value is even on this board, not the parity of the last result</source>
        <translation>%1 на этой плате проверяет, чётно ли значение A, а не чётность последнего результата</translation>
    </message>
    <message>
        <source>%1 tests the sign flag, which on this board only the compares and POP PSW set</source>
        <translation>%1 проверяет флаг знака, который на этой плате устанавливают только сравнения и POP PSW</translation>
    </message>
    <message>
        <source>%1 A leaves the zero flag unchanged on this board, so it does not test A for zero (CPI 0 does)</source>
        <translation>%1 A на этой плате не меняет флаг нуля и поэтому не проверяет A на ноль (это делает CPI 0)</translation>
    </message>
    <message>
        <source>the stack pointer %1H is outside the board&apos;s memory 8000H..87FFH, to which the board limits it</source>
        <translation>указатель стека %1H — вне памяти платы 8000H..87FFH, а плата ограничивает его этой памятью</translation>
    </message>
    <message>
        <source>a value is expected here, not &apos;%1&apos;</source>
        <translation>здесь ожидается значение, а не «%1»</translation>
    </message>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number (hexadecimal ends in H or starts with 0x, binary ends in B, octal in O or Q)</source>
        <translation>«%1» — не число (шестнадцатеричное кончается на H или начинается с 0x, двоичное кончается на B, восьмеричное на O или Q)</translation>
    </message>
    <message>
        <source>undefined symbol %1; a hexadecimal number starts with a digit: write 0%1</source>
        <translation>неопределённый символ %1; шестнадцатеричное число начинается с цифры: пишите 0%1</translation>
    </message>
    <message>
        <source>the chain of EQU definitions is deeper than %1 names, the most the assembler follows</source>
        <translation>цепочка определений EQU глубже %1 имён — больше ассемблер не прослеживает</translation>
    </message>
    <message>
        <source>the source writes no bytes: its HEX file holds no program</source>
        <translation>программа не записывает ни одного байта: в её файле HEX нет программы</translation>
    </message>
</context>
<context>
    <name>board_status</name>
    <message>
        <source>Switched off</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Ready at %1</source>
        <translation>Готово, адрес %1</translation>
    </message>
    <message>
        <source>Running (F5) — RST stops</source>
        <translation>Программа выполняется (F5) — RST останавливает</translation>
    </message>
    <message>
        <source>Paused at breakpoint %1 — F8 continues, Shift+F8 steps over</source>
        <translation>Остановка в точке останова %1 — F8 продолжает, Shift+F8 — шаг с обходом вызова</translation>
    </message>
    <message>
        <source>Paused at %1 — F8 continues, Shift+F8 steps over</source>
        <translation>Остановка на %1 — F8 продолжает, Shift+F8 — шаг с обходом вызова</translation>
    </message>
    <message>
        <source>Stopped at %1 (E7)</source>
        <translation>Программа завершилась на %1 (E7)</translation>
    </message>
    <message>
        <source>Stopped past the end of memory (87FF)</source>
        <translation>Программа завершилась за концом памяти (87FF)</translation>
    </message>
    <message>
        <source>Stepped back 1 instruction</source>
        <translation>Шаг назад: 1 команда</translation>
    </message>
    <message>
        <source>Stepped back %1 instructions</source>
        <translation>Шагов назад: %1</translation>
    </message>
</context>
<context>
    <name>calibration</name>
    <message>
        <source>The speed calibration&apos;s interval of %1 ms took %2 ms: measuring again.</source>
        <translation>Интервал калибровки скорости в %1 мс длился %2 мс: измеряю заново.</translation>
    </message>
    <message>
        <source>The host held the speed calibration up for %1 ms of its %2 ms: measuring again.</source>
        <translation>Система задержала калибровку скорости на %1 мс из её %2 мс: измеряю заново.</translation>
    </message>
</context>
<context>
    <name>command_line</name>
    <message>
        <source>The front panel of the Tavelin training board.</source>
        <translation>Передняя панель учебной платы «Тавелин».</translation>
    </message>
    <message>
        <source>The language of menus, messages and help: ru or en (remembered).</source>
        <translation>Язык меню, сообщений и справки: ru или en (запоминается).</translation>
    </message>
    <message>
        <source>language</source>
        <translation>язык</translation>
    </message>
    <message>
        <source>Try &apos;tavelin --help&apos; for more information.</source>
        <translation>Подробнее: «tavelin --help».</translation>
    </message>
    <message>
        <source>Commands without a window (tavelin COMMAND --help for each): %1</source>
        <translation>Команды без окна (для каждой — tavelin КОМАНДА --help): %1</translation>
    </message>
    <message>
        <source>unknown language &quot;%1&quot;; use ru or en</source>
        <translation>неизвестный язык «%1»; укажите ru или en</translation>
    </message>
    <message>
        <source>one program file at most, not %1</source>
        <translation>можно указать не больше одного файла программы, а не %1</translation>
    </message>
    <message>
        <source>tavelin: no display to open the window on (DISPLAY is not set).</source>
        <translation>tavelin: нет дисплея, на котором открыть окно (DISPLAY не задан).</translation>
    </message>
    <message>
        <source>Run it on a desktop, or see &apos;tavelin --help&apos; for what works without one.</source>
        <translation>Запустите программу на рабочем столе или посмотрите в «tavelin --help», что работает без него.</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[файл]</translation>
    </message>
    <message>
        <source>Open the inspector beside the panel at start.</source>
        <translation>Открыть инспектор рядом с панелью при запуске.</translation>
    </message>
    <message>
        <source>A program to load into memory at start: an Intel HEX file, or assembly source (.asm, .s, .a80, .mac) assembled as it loads; switch the board on and press RUN.</source>
        <translation>Программа, загружаемая в память при запуске: файл Intel HEX или исходный текст на ассемблере (.asm, .s, .a80, .mac), транслируемый при загрузке; включите плату и нажмите RUN.</translation>
    </message>
</context>
<context>
    <name>hex_listing</name>
    <message>
        <source>line %1, column %2: &quot;%3&quot; is not a hex byte (one or two hex digits)</source>
        <translation>строка %1, столбец %2: «%3» — не шестнадцатеричный байт (одна или две шестнадцатеричные цифры)</translation>
    </message>
    <message>
        <source>no hex bytes in the text</source>
        <translation>в тексте нет шестнадцатеричных байтов</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is no address such as 8200: (a listing line starts with the address of its first byte)</source>
        <translation>строка %1: «%2» — не адрес вида 8200: (строка листинга начинается с адреса своего первого байта)</translation>
    </message>
    <message>
        <source>line %1: the address %2 is outside memory %3..%4</source>
        <translation>строка %1: адрес %2 лежит вне памяти %3..%4</translation>
    </message>
    <message>
        <source>line %1: no bytes after the address</source>
        <translation>строка %1: после адреса нет байтов</translation>
    </message>
    <message>
        <source>line %1: the bytes from %2 run past the end of memory (%3)</source>
        <translation>строка %1: байты начиная с %2 выходят за конец памяти (%3)</translation>
    </message>
</context>
<context>
    <name>inspector_notes</name>
    <message>
        <source>stores L and H at the address after it</source>
        <translation>записывает L и H по адресу из команды</translation>
    </message>
    <message>
        <source>stores L at %1, H at %2</source>
        <translation>записывает L в %1, H в %2</translation>
    </message>
    <message>
        <source>swaps H,L with SP itself, no memory</source>
        <translation>меняет H,L с самим SP, память не затрагивается</translation>
    </message>
    <message>
        <source>copies H,L into D,E; H,L kept</source>
        <translation>копирует H,L в D,E; H,L сохраняются</translation>
    </message>
    <message>
        <source>return to the monitor: the run ends here</source>
        <translation>возврат в монитор: выполнение заканчивается здесь</translation>
    </message>
    <message>
        <source>A := decimal digits of A, CY = hundreds</source>
        <translation>A := десятичные цифры A, CY = сотни</translation>
    </message>
    <message>
        <source>taken when A is odd</source>
        <translation>выполняется, если A нечётно</translation>
    </message>
    <message>
        <source>taken when A is even</source>
        <translation>выполняется, если A чётно</translation>
    </message>
    <message>
        <source>S is set only by a compare or POP PSW</source>
        <translation>S ставят только сравнения и POP PSW</translation>
    </message>
    <message>
        <source>no instruction: passed over in no time</source>
        <translation>нет команды: пропускается без затрат времени</translation>
    </message>
    <message>
        <source>%1 has no handler here: passed over in no time</source>
        <translation>%1 здесь не выполняется: пропускается без затрат времени</translation>
    </message>
    <message>
        <source>not a byte: passed over</source>
        <translation>не байт: пропускается</translation>
    </message>
</context>
<context>
    <name>intel_hex</name>
    <message>
        <source>end record</source>
        <translation>запись конца файла</translation>
    </message>
    <message>
        <source>extended segment address record (type 02)</source>
        <translation>запись расширенного адреса сегмента (тип 02)</translation>
    </message>
    <message>
        <source>start segment address record (type 03)</source>
        <translation>запись адреса запуска сегмента (тип 03)</translation>
    </message>
    <message>
        <source>extended linear address record (type 04)</source>
        <translation>запись расширенного линейного адреса (тип 04)</translation>
    </message>
    <message>
        <source>start linear address record (type 05)</source>
        <translation>запись линейного адреса запуска (тип 05)</translation>
    </message>
    <message>
        <source>a space</source>
        <translation>пробел</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>табуляция</translation>
    </message>
    <message>
        <source>a non-ASCII character</source>
        <translation>символ вне ASCII</translation>
    </message>
    <message>
        <source>control character %1</source>
        <translation>управляющий символ %1</translation>
    </message>
    <message>
        <source>no &apos;:&apos; at the start of the record</source>
        <translation>запись не начинается с «:»</translation>
    </message>
    <message>
        <source>%1 at column %2 is not a hex digit</source>
        <translation>%1 в столбце %2 — не шестнадцатеричная цифра</translation>
    </message>
    <message>
        <source>odd number of hex digits (%1)</source>
        <translation>нечётное число шестнадцатеричных цифр (%1)</translation>
    </message>
    <message>
        <source>record too short (%1 bytes, at least 5)</source>
        <translation>запись слишком коротка (%1 байт, нужно не меньше 5)</translation>
    </message>
    <message>
        <source>byte count is %1 (%2 bytes) but the record holds %3</source>
        <translation>счётчик байтов равен %1 (%2 байт), а в записи %3</translation>
    </message>
    <message>
        <source>checksum is %1, expected %2</source>
        <translation>контрольная сумма %1, ожидалась %2</translation>
    </message>
    <message>
        <source>unknown record type %1</source>
        <translation>неизвестный тип записи %1</translation>
    </message>
    <message>
        <source>%1 holds data</source>
        <translation>%1 содержит данные</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes, not %3</source>
        <translation>%1 содержит %2 байт вместо %3</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>data after the end record</source>
        <translation>данные после записи конца файла</translation>
    </message>
    <message>
        <source>end record before any data: nothing to load</source>
        <translation>запись конца файла раньше всех данных: загружать нечего</translation>
    </message>
    <message>
        <source>a second start address %1, line %2 gave %3</source>
        <translation>второй адрес запуска %1, а строка %2 задала %3</translation>
    </message>
    <message>
        <source>record covers %1..%2, outside memory %3..%4</source>
        <translation>запись занимает %1..%2, за пределами памяти %3..%4</translation>
    </message>
    <message>
        <source>no records: the text is empty</source>
        <translation>нет ни одной записи: текст пуст</translation>
    </message>
    <message>
        <source>the file ends here without an end record (%1)</source>
        <translation>файл кончается здесь без записи конца файла (%1)</translation>
    </message>
</context>
<context>
    <name>json</name>
    <message>
        <source>a text</source>
        <translation>текст</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>число</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>объект</translation>
    </message>
    <message>
        <source>text after the value</source>
        <translation>текст после значения</translation>
    </message>
    <message>
        <source>at character %1: %2</source>
        <translation>в символе %1: %2</translation>
    </message>
    <message>
        <source>a value is missing</source>
        <translation>не хватает значения</translation>
    </message>
    <message>
        <source>nested too deeply</source>
        <translation>слишком глубокая вложенность</translation>
    </message>
    <message>
        <source>unexpected &apos;%1&apos;</source>
        <translation>неожиданный символ &apos;%1&apos;</translation>
    </message>
    <message>
        <source>a field name in double quotes is missing</source>
        <translation>не хватает имени поля в двойных кавычках</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; is given twice</source>
        <translation>поле &quot;%1&quot; указано дважды</translation>
    </message>
    <message>
        <source>&apos;:&apos; is missing after a field name</source>
        <translation>после имени поля не хватает &apos;:&apos;</translation>
    </message>
    <message>
        <source>&apos;,&apos; or &apos;}&apos; is missing</source>
        <translation>не хватает &apos;,&apos; или &apos;}&apos;</translation>
    </message>
    <message>
        <source>&apos;,&apos; or &apos;]&apos; is missing</source>
        <translation>не хватает &apos;,&apos; или &apos;]&apos;</translation>
    </message>
    <message>
        <source>a digit is missing</source>
        <translation>не хватает цифры</translation>
    </message>
    <message>
        <source>a number starts with 0</source>
        <translation>число начинается с 0</translation>
    </message>
    <message>
        <source>the number is too large</source>
        <translation>число слишком велико</translation>
    </message>
    <message>
        <source>only whole numbers are taken</source>
        <translation>допускаются только целые числа</translation>
    </message>
    <message>
        <source>the text has no closing &apos;&quot;&apos;</source>
        <translation>у текста нет закрывающей &apos;&quot;&apos;</translation>
    </message>
    <message>
        <source>a control character inside a text</source>
        <translation>управляющий символ внутри текста</translation>
    </message>
    <message>
        <source>an escape is cut off</source>
        <translation>escape-последовательность оборвана</translation>
    </message>
    <message>
        <source>\u needs four hex digits</source>
        <translation>после \u нужны четыре шестнадцатеричные цифры</translation>
    </message>
    <message>
        <source>a lone surrogate in \u escapes</source>
        <translation>непарный суррогат в \u-последовательностях</translation>
    </message>
    <message>
        <source>unknown escape \%1</source>
        <translation>неизвестная escape-последовательность \%1</translation>
    </message>
    <message>
        <source>null</source>
        <translation>null</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>логическое значение</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>список</translation>
    </message>
</context>
<context>
    <name>keyboard</name>
    <message>
        <source>keypad Enter</source>
        <translation>Enter цифрового блока</translation>
    </message>
</context>
<context>
    <name>monitor</name>
    <message>
        <source>&quot;%1&quot; is no address of memory %2..%3 (four hex digits)</source>
        <translation>«%1» — не адрес памяти %2..%3 (четыре шестнадцатеричные цифры)</translation>
    </message>
    <message>
        <source>no range: type the first and the last cell, such as 8200-82FF</source>
        <translation>диапазон не задан: введите первую и последнюю ячейку, например 8200-82FF</translation>
    </message>
    <message>
        <source>the range %1-%2 runs backwards</source>
        <translation>диапазон %1-%2 идёт в обратную сторону</translation>
    </message>
</context>
<context>
    <name>program_source</name>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>it is larger than 1 MB</source>
        <translation>он больше 1 МБ</translation>
    </message>
</context>
<context>
    <name>run_command_line</name>
    <message>
        <source>unknown language &quot;%1&quot;; use ru or en</source>
        <translation>неизвестный язык «%1»; укажите ru или en</translation>
    </message>
    <message>
        <source>the source has %1 error(s) and %2 warning(s)</source>
        <translation>в исходном тексте ошибок: %1, предупреждений: %2</translation>
    </message>
</context>
<context>
    <name>runner</name>
    <message>
        <source>0 or 1</source>
        <translation>0 или 1</translation>
    </message>
    <message>
        <source>a text or null</source>
        <translation>текст или null</translation>
    </message>
    <message>
        <source>a list of eight texts</source>
        <translation>список из восьми текстов</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>нет поля %1</translation>
    </message>
    <message>
        <source>%1 is %2, not %3</source>
        <translation>%1 равно %2, а не %3</translation>
    </message>
    <message>
        <source>--expect is no JSON: %1</source>
        <translation>--expect не является JSON: %1</translation>
    </message>
    <message>
        <source>--expect must be a JSON object such as {&quot;stop&quot;: &quot;self-jump&quot;}, not %1</source>
        <translation>--expect должен быть объектом JSON, например {&quot;stop&quot;: &quot;self-jump&quot;}, а не так: %1</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>FIFO (именованный канал)</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>устройство</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>this is %1, not a program file</source>
        <translation>это %1, а не файл программы</translation>
    </message>
    <message>
        <source>it has %1 bytes, more than the 1 MB a program file may have (all of memory takes under 6 KB)</source>
        <translation>в нём %1 байт, больше 1 МБ, допустимого для файла программы (вся память занимает меньше 6 КБ)</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>такого файла нет</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>assembler source needs the assembler, which this build does not have; give the Intel HEX file that an 8080 assembler writes</source>
        <translation>для исходного текста на ассемблере нужен ассемблер, которого в этой сборке нет; укажите файл Intel HEX, который пишет ассемблер 8080</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1, expectation met</source>
        <translation>%1, ожидание выполнено</translation>
    </message>
    <message>
        <source>%1, expectation not met: %2</source>
        <translation>%1, ожидание не выполнено: %2</translation>
    </message>
    <message>
        <source>Try &apos;tavelin run --help&apos;.</source>
        <translation>Подробнее: &apos;tavelin run --help&apos;.</translation>
    </message>
    <message>
        <source>an address 8000..87FF in hex, such as 8200</source>
        <translation>адрес 8000..87FF в шестнадцатеричном виде, например 8200</translation>
    </message>
    <message>
        <source>a whole number 1..1000000000000000</source>
        <translation>целое число 1..1000000000000000</translation>
    </message>
    <message>
        <source>a whole number 0..18446744073709551615</source>
        <translation>целое число 0..18446744073709551615</translation>
    </message>
    <message>
        <source>a board key: 0..F, NEXT, MEM, REG, ADDR, CLR, BRK, STEP or RUN (RST would end the run)</source>
        <translation>клавиша платы: 0..F, NEXT, MEM, REG, ADDR, CLR, BRK, STEP или RUN (RST завершил бы прогон)</translation>
    </message>
    <message>
        <source>a JSON object</source>
        <translation>объект JSON</translation>
    </message>
    <message>
        <source>a whole number 1..1024</source>
        <translation>целое число 1..1024</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 указан дважды</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>%1 needs a value: %2</source>
        <translation>для %1 нужно значение: %2</translation>
    </message>
    <message>
        <source>%1 %2: this is not %3</source>
        <translation>%1 %2: это не %3</translation>
    </message>
    <message>
        <source>--json and --csv exclude each other</source>
        <translation>--json и --csv исключают друг друга</translation>
    </message>
    <message>
        <source>no program file given</source>
        <translation>не указан ни один файл программы</translation>
    </message>
    <message>
        <source>the output stream failed</source>
        <translation>поток вывода дал сбой</translation>
    </message>
    <message>
        <source>cannot write the results: %1</source>
        <translation>не удаётся записать результаты: %1</translation>
    </message>
    <message>
        <source>interrupted: the results of the first %1 of %2 files are written</source>
        <translation>прервано: записаны результаты первых %1 файлов из %2</translation>
    </message>
    <message>
        <source>%1 must be %2, not %3</source>
        <translation>%1 должно быть: %2, а не %3</translation>
    </message>
    <message>
        <source>%1 must be &quot;monitor&quot;, &quot;end of memory&quot;, &quot;self-jump&quot; or &quot;budget&quot;, not %2</source>
        <translation>%1 должно быть &quot;monitor&quot;, &quot;end of memory&quot;, &quot;self-jump&quot; или &quot;budget&quot;, а не %2</translation>
    </message>
    <message>
        <source>%1 has no field %2 (registers are A, B, C, D, E, H, L, F)</source>
        <translation>%1: нет поля %2 (регистры: A, B, C, D, E, H, L, F)</translation>
    </message>
    <message>
        <source>%1 has no field %2 (flags are CY, Z, S, P)</source>
        <translation>%1: нет поля %2 (флаги: CY, Z, S, P)</translation>
    </message>
    <message>
        <source>%1: a cell is named by four hex digits 8000..87FF</source>
        <translation>%1: ячейка задаётся четырьмя шестнадцатеричными цифрами 8000..87FF</translation>
    </message>
    <message>
        <source>%1 names the cell %2 twice</source>
        <translation>в %1 ячейка %2 названа дважды</translation>
    </message>
    <message>
        <source>--expect&apos;s %1</source>
        <translation>поле %1 в --expect</translation>
    </message>
    <message>
        <source>%1 names the field %2, which no result has (file, stop, pc, sp, registers, flags, display, memory, instructions, states)</source>
        <translation>%1 называет поле %2, которого в результате нет (file, stop, pc, sp, registers, flags, display, memory, instructions, states)</translation>
    </message>
    <message>
        <source>%1: %2 at %3, display &quot;%4&quot; (%5), A=%6, 1 instruction</source>
        <translation>%1: %2 по адресу %3, индикаторы «%4» (%5), A=%6, выполнено команд: 1</translation>
    </message>
    <message>
        <source>%1: %2 at %3, display &quot;%4&quot; (%5), A=%6, %7 instructions</source>
        <translation>%1: %2 по адресу %3, индикаторы «%4» (%5), A=%6, выполнено команд: %7</translation>
    </message>
    <message>
        <source>a task file</source>
        <translation>файл задания</translation>
    </message>
    <message>
        <source>--task excludes %1: each case of the task sets it</source>
        <translation>--task исключает %1: это задаёт каждый случай задания</translation>
    </message>
    <message>
        <source>four hex digits such as &quot;8202&quot;</source>
        <translation>четыре шестнадцатеричные цифры, например &quot;8202&quot;</translation>
    </message>
    <message>
        <source>two hex digits such as &quot;3F&quot;</source>
        <translation>две шестнадцатеричные цифры, например &quot;3F&quot;</translation>
    </message>
    <message>
        <source>two hex digits such as &quot;0C&quot;, or null</source>
        <translation>две шестнадцатеричные цифры, например &quot;0C&quot;, или null</translation>
    </message>
    <message>
        <source>two hex digits such as &quot;46&quot;</source>
        <translation>две шестнадцатеричные цифры, например &quot;46&quot;</translation>
    </message>
    <message>
        <source>the file did not load</source>
        <translation>файл не загрузился</translation>
    </message>
    <message>
        <source>%1: not loaded</source>
        <translation>%1: не загружен</translation>
    </message>
    <message>
        <source>%1, expectation not met</source>
        <translation>%1, ожидание не выполнено</translation>
    </message>
    <message>
        <source>%1: the start address %2 lies outside memory 8000..87FF and is ignored; the run starts at %3</source>
        <translation>%1: адрес запуска %2 из файла лежит вне памяти 8000..87FF и не учитывается; прогон начинается с %3</translation>
    </message>
    <message>
        <source>usage: tavelin run FILE... [--from ADDR] [--max-instructions N] [--seed N] [--hold KEY]
                  [--json | --csv] [--expect JSON] [--jobs N]
       tavelin run --task TASK.json FILE... [--seed N] [--json | --csv] [--jobs N]

Runs each program file (Intel HEX, or assembly source .asm assembled as &apos;tavelin asm&apos; does it)
on a fresh board without a window: switched on, the file loaded as Open loads it, RST, the start
address typed, RUN. A run stops at the program&apos;s E7 (&quot;monitor&quot;), when pc passes 87FF (&quot;end of
memory&quot;), at a JMP to itself (&quot;self-jump&quot;) or when the instruction budget runs out (&quot;budget&quot;).

  --from ADDR             start address (default: the file&apos;s start address record or END&apos;s
                          label, else the address of its first byte)
  --max-instructions N    instruction budget of each run (default 10000000)
  --seed N                seed of the random memory fill (default 1)
  --hold KEY              hold a board key for the whole run: 0..F, NEXT, MEM, REG, ADDR, CLR,
                          BRK, STEP or RUN
  --json                  one JSON object per file and line
  --csv                   a header row and one CSV row per file
  --expect JSON           fields the results must have, e.g. &apos;{&quot;stop&quot;: &quot;self-jump&quot;,
                          &quot;registers&quot;: {&quot;A&quot;: &quot;05&quot;}, &quot;memory&quot;: {&quot;8302&quot;: &quot;46&quot;}}&apos;
  --task TASK.json        run each file once per case of the task: its memory typed in, keys
                          pressed, start, budget and expectation (not with --expect, --hold,
                          --from, --max-instructions); one row per file and case
  --jobs N                files run at once (default: the number of cores)
  --lang ru|en            the language of the messages and of the readable lines

A file that does not load (unreadable, no sound HEX, assembly errors) gets a row with the stop
&quot;not loaded&quot; and its error, and the other files run.

Exit status: 2 a bad command line (nothing runs) or a file that did not load, else 1 an
expectation was not met, else 3 a budget ran out where no expectation names &quot;stop&quot;, else 0.
</source>
        <translation>вызов: tavelin run ФАЙЛ... [--from АДРЕС] [--max-instructions N] [--seed N] [--hold КЛАВИША]
                  [--json | --csv] [--expect JSON] [--jobs N]
       tavelin run --task ЗАДАНИЕ.json ФАЙЛ... [--seed N] [--json | --csv] [--jobs N]

Выполняет каждый файл программы (Intel HEX или исходный текст .asm, собранный так же, как его
собирает «tavelin asm») на новой плате без окна: питание включено, файл загружен, как его
загружает «Открыть», RST, набран начальный адрес, RUN. Прогон останавливается на команде
программы E7 («monitor»), когда pc выходит за 87FF («end of memory»), на JMP на самого себя
(«self-jump») или когда исчерпан запас команд («budget»).

  --from АДРЕС            начальный адрес (по умолчанию: запись начального адреса в файле или
                          метка в END, иначе адрес первого байта)
  --max-instructions N    запас команд на каждый прогон (по умолчанию 10000000)
  --seed N                начальное число случайного заполнения памяти (по умолчанию 1)
  --hold КЛАВИША          держать клавишу платы весь прогон: 0..F, NEXT, MEM, REG, ADDR, CLR,
                          BRK, STEP или RUN
  --json                  по одному объекту JSON на файл, по строке на каждый
  --csv                   строка заголовка и по строке CSV на файл
  --expect JSON           поля, которые должны быть в результатах, например &apos;{&quot;stop&quot;: &quot;self-jump&quot;,
                          &quot;registers&quot;: {&quot;A&quot;: &quot;05&quot;}, &quot;memory&quot;: {&quot;8302&quot;: &quot;46&quot;}}&apos;
  --task ЗАДАНИЕ.json     выполнить каждый файл по разу на каждый случай задания: его память
                          введена, клавиши нажаты, свой начальный адрес, запас и ожидание (не
                          вместе с --expect, --hold, --from, --max-instructions); по строке на
                          файл и случай
  --jobs N                сколько файлов выполнять одновременно (по умолчанию: число ядер)
  --lang ru|en            язык сообщений и читаемых строк

Файл, который не загружается (не читается, неверный HEX, ошибки в исходном тексте), получает
строку с остановкой «not loaded» и своей ошибкой, а остальные файлы выполняются.

Код выхода: 2 неверная командная строка (ничего не выполняется) или файл не загрузился, иначе
1 ожидание не выполнено, иначе 3 исчерпан запас команд там, где ни одно ожидание не называет
«stop», иначе 0.
</translation>
    </message>
</context>
<context>
    <name>step_switch_hints</name>
    <message>
        <source>Step/auto switch: ОТЛАДКА. STEP (F10) executes one instruction at a time.
Click to switch to ПРОГОН (with the power on).</source>
        <translation>Переключатель шаг/автомат: ОТЛАДКА. STEP (F10) выполняет по одной команде.
Щелчок переводит его в ПРОГОН (при включённом питании).</translation>
    </message>
    <message>
        <source>Step/auto switch: ПРОГОН. STEP does nothing here; RUN (F5) runs the program.
Click to switch to ОТЛАДКА (with the power on) to step.</source>
        <translation>Переключатель шаг/автомат: ПРОГОН. STEP здесь ничего не делает; RUN (F5) запускает программу.
Щелчок переводит его в ОТЛАДКА (при включённом питании), чтобы выполнять по шагам.</translation>
    </message>
    <message>
        <source>STEP works in ОТЛАДКА:
click the switch to move its lever down.</source>
        <translation>STEP работает в положении ОТЛАДКА:
щёлкните переключатель, чтобы опустить рычажок.</translation>
    </message>
</context>
<context>
    <name>task</name>
    <message>
        <source>%1: line %2, column %3: %4</source>
        <translation>%1: строка %2, столбец %3: %4</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>a task is a JSON object with &quot;cases&quot;, not %1</source>
        <translation>задание — это объект JSON с полем &quot;cases&quot;, а не %1</translation>
    </message>
    <message>
        <source>the task has no &quot;cases&quot;</source>
        <translation>в задании нет поля &quot;cases&quot;</translation>
    </message>
    <message>
        <source>a list of cases</source>
        <translation>список случаев</translation>
    </message>
    <message>
        <source>cases: a task needs at least one case</source>
        <translation>cases: в задании нужен хотя бы один случай</translation>
    </message>
    <message>
        <source>%1 has no &quot;%2&quot;</source>
        <translation>у %1 нет поля &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: the name %2 is given twice</source>
        <translation>%1: имя %2 указано дважды</translation>
    </message>
    <message>
        <source>%1: hold and keys exclude each other</source>
        <translation>%1: hold и keys исключают друг друга</translation>
    </message>
    <message>
        <source>an address 8000..87FF of four hex digits, such as &quot;8200&quot;</source>
        <translation>адрес 8000..87FF из четырёх шестнадцатеричных цифр, например &quot;8200&quot;</translation>
    </message>
    <message>
        <source>a text that is not empty</source>
        <translation>непустой текст</translation>
    </message>
    <message>
        <source>%1 is no field of a task (title, cases, memory, keys, hold, from, max_instructions, expect)</source>
        <translation>%1 — не поле задания (title, cases, memory, keys, hold, from, max_instructions, expect)</translation>
    </message>
    <message>
        <source>%1 is no field of a case (name, memory, keys, hold, from, max_instructions, expect)</source>
        <translation>%1 — не поле случая (name, memory, keys, hold, from, max_instructions, expect)</translation>
    </message>
    <message>
        <source>hex bytes separated by spaces, such as &quot;12 34&quot;</source>
        <translation>шестнадцатеричные байты через пробел, например &quot;12 34&quot;</translation>
    </message>
    <message>
        <source>%1: the bytes run past 87FF</source>
        <translation>%1: байты выходят за 87FF</translation>
    </message>
    <message>
        <source>%1: the display buffer 83F8..83FF cannot be typed into here, since RST&apos;s echo rewrites it</source>
        <translation>%1: в буфер индикаторов 83F8..83FF здесь вводить нельзя, его переписывает эхо RST</translation>
    </message>
    <message>
        <source>a list such as [{&quot;key&quot;: &quot;5&quot;, &quot;at&quot;: 50, &quot;until&quot;: 100000}]</source>
        <translation>список вида [{&quot;key&quot;: &quot;5&quot;, &quot;at&quot;: 50, &quot;until&quot;: 100000}]</translation>
    </message>
    <message>
        <source>%1 is no field of a key window (key, at, until)</source>
        <translation>%1 — не поле окна клавиши (key, at, until)</translation>
    </message>
    <message>
        <source>a whole number 0 or more</source>
        <translation>целое число от 0</translation>
    </message>
    <message>
        <source>%1 must be a whole number greater than at (%2), not %3</source>
        <translation>%1 должно быть целым числом больше at (%2), а не %3</translation>
    </message>
    <message>
        <source>%1 is pressed at %2, before %3 is let go of at %4: windows may not overlap</source>
        <translation>%1 нажимается на %2, раньше, чем %3 отпускается на %4: окна не должны перекрываться</translation>
    </message>
    <message>
        <source>%1 met</source>
        <translation>%1 выполнен</translation>
    </message>
    <message>
        <source>%1 not met (%2)</source>
        <translation>%1 не выполнен (%2)</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>%1  %2/%3</source>
        <translation>%1  %2/%3</translation>
    </message>
    <message>
        <source>%1 file(s) met every case, %2 missed some, %3 did not load</source>
        <translation>файлов, выполнивших все случаи: %1; выполнивших не все: %2; не загрузившихся: %3</translation>
    </message>
    <message>
        <source>%1  not loaded  0/%2</source>
        <translation>%1  не загружен  0/%2</translation>
    </message>
</context>
<context>
    <name>tavelin::help_window</name>
    <message>
        <source>Help — Tavelin</source>
        <translation>Справка — Тавелин</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Назад</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Вперёд</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Содержание</translation>
    </message>
</context>
<context>
    <name>tavelin::inspector::code_pane</name>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>On this board</source>
        <translation>На этом устройстве</translation>
    </message>
</context>
<context>
    <name>tavelin::inspector::inspector_window</name>
    <message>
        <source>Inspector — Tavelin</source>
        <translation>Инспектор — Тавелин</translation>
    </message>
    <message>
        <source>&amp;Inspector</source>
        <translation>&amp;Инспектор</translation>
    </message>
    <message>
        <source>Toggle breakpoint</source>
        <translation>Поставить или снять точку останова</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Step over</source>
        <translation>Шаг с обходом вызова</translation>
    </message>
    <message>
        <source>Copy state line</source>
        <translation>Копировать строку состояния</translation>
    </message>
    <message>
        <source>The board is switched off.</source>
        <translation>Устройство выключено.</translation>
    </message>
    <message>
        <source>Registers</source>
        <translation>Регистры</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Память</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Стек</translation>
    </message>
    <message>
        <source>Step back (%1)</source>
        <translation>Шаг назад (%1)</translation>
    </message>
    <message>
        <source>Replay (%1)</source>
        <translation>Повторить (%1)</translation>
    </message>
    <message>
        <source>Breakpoints: %1</source>
        <translation>Точек останова: %1</translation>
    </message>
    <message>
        <source>Two hex digits, such as 3E.</source>
        <translation>Две шестнадцатеричные цифры, например 3E.</translation>
    </message>
    <message>
        <source>Memory can be changed only with the power on and no program running.</source>
        <translation>Память можно менять только при включённом питании, когда программа не выполняется.</translation>
    </message>
    <message>
        <source>Registers can be changed only with the power on and no program running.</source>
        <translation>Регистры можно менять только при включённом питании, когда программа не выполняется.</translation>
    </message>
    <message>
        <source>One to four hex digits, such as 87FF.</source>
        <translation>От одной до четырёх шестнадцатеричных цифр, например 87FF.</translation>
    </message>
    <message>
        <source>One or two hex digits, such as 3E.</source>
        <translation>Одна или две шестнадцатеричные цифры, например 3E.</translation>
    </message>
    <message>
        <source>0 or 1.</source>
        <translation>0 или 1.</translation>
    </message>
    <message>
        <source>Flags can be changed only with the power on and no program running.</source>
        <translation>Флаги можно менять только при включённом питании, когда программа не выполняется.</translation>
    </message>
    <message>
        <source>Go to address…</source>
        <translation>Перейти к адресу…</translation>
    </message>
</context>
<context>
    <name>tavelin::inspector::register_pane</name>
    <message>
        <source>Next:</source>
        <translation>Следующий адрес:</translation>
    </message>
    <message>
        <source>Current register:</source>
        <translation>Текущий регистр:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Режим:</translation>
    </message>
    <message>
        <source>Key code:</source>
        <translation>Код клавиши:</translation>
    </message>
</context>
<context>
    <name>tavelin::inspector::stack_pane</name>
    <message>
        <source>Cells</source>
        <translation>Ячейки</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Слово</translation>
    </message>
</context>
<context>
    <name>tavelin::main_window</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Program &amp;editor…</source>
        <translation>&amp;Редактор программы…</translation>
    </message>
</context>
<context>
    <name>tavelin::program_editor</name>
    <message>
        <source>Open source</source>
        <translation>Открыть исходный текст</translation>
    </message>
    <message>
        <source>Save source</source>
        <translation>Сохранить исходный текст</translation>
    </message>
    <message>
        <source>Program editor — Tavelin</source>
        <translation>Редактор программы — Тавелин</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Сохранить изменения в %1?</translation>
    </message>
    <message>
        <source>F7 assembles the program and loads it into the board.</source>
        <translation>F7 транслирует программу и загружает её в плату.</translation>
    </message>
    <message>
        <source>the program in the editor</source>
        <translation>программу из редактора</translation>
    </message>
    <message>
        <source>%1:%2: %3: %4</source>
        <translation>%1:%2: %3: %4</translation>
    </message>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>%1 error(s): nothing was loaded.</source>
        <translation>Ошибок: %1; ничего не загружено.</translation>
    </message>
    <message>
        <source>Not loaded.</source>
        <translation>Не загружено.</translation>
    </message>
    <message>
        <source>Loaded %1 bytes; the panel shows %2, press RUN.</source>
        <translation>Загружено байтов: %1; панель показывает %2, нажмите RUN.</translation>
    </message>
    <message>
        <source>%1 was not opened: %2.</source>
        <translation>%1 не открыт: %2.</translation>
    </message>
    <message>
        <source>%1 was not saved: %2. The file there is unchanged.</source>
        <translation>%1 не сохранён: %2. Прежний файл не изменился.</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Сохранено в %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Новый</translation>
    </message>
    <message>
        <source>&amp;Open source…</source>
        <translation>&amp;Открыть исходный текст…</translation>
    </message>
    <message>
        <source>&amp;Save source</source>
        <translation>&amp;Сохранить исходный текст</translation>
    </message>
    <message>
        <source>Save source &amp;as…</source>
        <translation>Сохранить исходный текст &amp;как…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Программа</translation>
    </message>
    <message>
        <source>&amp;Assemble and load</source>
        <translation>&amp;Оттранслировать и загрузить</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Пуск</translation>
    </message>
    <message>
        <source>S&amp;tep</source>
        <translation>&amp;Шаг</translation>
    </message>
    <message>
        <source>Toggle &amp;breakpoint</source>
        <translation>&amp;Точка останова</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>Про&amp;должить</translation>
    </message>
    <message>
        <source>Step &amp;over</source>
        <translation>Шаг с &amp;обходом вызова</translation>
    </message>
    <message>
        <source>Step &amp;back</source>
        <translation>Шаг &amp;назад</translation>
    </message>
    <message>
        <source>Re&amp;play</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>The assembler and the &amp;editor</source>
        <translation>&amp;Ассемблер и редактор</translation>
    </message>
    <message>
        <source>The text was changed after it was loaded: assemble with F7 first.</source>
        <translation>Текст изменён после загрузки: сначала оттранслируйте его по F7.</translation>
    </message>
    <message>
        <source>The program is not loaded: assemble with F7 first.</source>
        <translation>Программа не загружена: сначала оттранслируйте её по F7.</translation>
    </message>
    <message>
        <source>Line %1 holds no instruction or data: a breakpoint goes on a line that does.</source>
        <translation>В строке %1 нет ни команды, ни данных: точку останова ставят на строку, где они есть.</translation>
    </message>
    <message>
        <source>Breakpoint at %1, line %2.</source>
        <translation>Точка останова на %1, строка %2.</translation>
    </message>
    <message>
        <source>Breakpoint at %1, line %2, cleared.</source>
        <translation>Точка останова на %1, строка %2, снята.</translation>
    </message>
    <message>
        <source>The board is switched off: breakpoints need it on.</source>
        <translation>Плата выключена: для точек останова её нужно включить.</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Окно</translation>
    </message>
    <message>
        <source>No errors, %1 warning(s): the program is ready to load.</source>
        <translation>Ошибок нет, предупреждений: %1; программа готова к загрузке.</translation>
    </message>
    <message>
        <source>No errors: the program is ready to load.</source>
        <translation>Ошибок нет: программа готова к загрузке.</translation>
    </message>
</context>
<context>
    <name>tavelin::program_files</name>
    <message>
        <source>Intel HEX (*.hex *.ihx)</source>
        <translation>Intel HEX (*.hex *.ihx)</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1..%2, %3 bytes; the panel then opens %4.</source>
        <translation>%1..%2, байтов: %3; затем панель откроет %4.</translation>
    </message>
    <message>
        <source>The file&apos;s start address %1 lies outside memory and is ignored.</source>
        <translation>Адрес запуска %1 из файла лежит вне памяти и не учитывается.</translation>
    </message>
    <message>
        <source>Open program</source>
        <translation>Открыть программу</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Save program</source>
        <translation>Сохранить программу</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Tavelin</source>
        <translation>Тавелин</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>такого файла нет</translation>
    </message>
    <message>
        <source>it is no file</source>
        <translation>это не файл</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <source>&amp;Save…</source>
        <translation>&amp;Сохранить…</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Вставить</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>A program is running. Press RST to stop it, then %1 again.</source>
        <translation>Работает программа. Нажмите RST, чтобы остановить её, и снова %1.</translation>
    </message>
    <message>
        <source>open the file</source>
        <translation>откройте файл</translation>
    </message>
    <message>
        <source>%1 was not loaded: %2. Memory is unchanged.</source>
        <translation>%1 не загружен: %2. Память не изменилась.</translation>
    </message>
    <message>
        <source>Load %1 into memory? The cells it names are overwritten.</source>
        <translation>Загрузить %1 в память? Ячейки, которые он называет, будут перезаписаны.</translation>
    </message>
    <message>
        <source>save</source>
        <translation>сохраните</translation>
    </message>
    <message>
        <source>Nothing was saved: %1.</source>
        <translation>Ничего не сохранено: %1.</translation>
    </message>
    <message>
        <source>%1 was not saved: %2.</source>
        <translation>%1 не сохранён: %2.</translation>
    </message>
    <message>
        <source>Switch the board on first (СЕТЬ), then paste again.</source>
        <translation>Сначала включите плату (СЕТЬ), затем вставьте снова.</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>вставьте</translation>
    </message>
    <message>
        <source>Nothing was pasted: the clipboard holds no text.</source>
        <translation>Ничего не вставлено: в буфере обмена нет текста.</translation>
    </message>
    <message>
        <source>Nothing was pasted: the clipboard&apos;s text is larger than %1.</source>
        <translation>Ничего не вставлено: текст в буфере обмена больше %1.</translation>
    </message>
    <message>
        <source>Nothing was pasted: %1. Memory is unchanged.</source>
        <translation>Ничего не вставлено: %1. Память не изменилась.</translation>
    </message>
    <message>
        <source>Nothing was pasted: %1 bytes are more than the %2 cells of memory. Memory is unchanged.</source>
        <translation>Ничего не вставлено: байтов (%1) больше, чем ячеек памяти (%2). Память не изменилась.</translation>
    </message>
    <message>
        <source>Nothing was pasted: the open cell %1 is outside memory. Memory is unchanged.</source>
        <translation>Ничего не вставлено: открытая ячейка %1 лежит вне памяти. Память не изменилась.</translation>
    </message>
    <message>
        <source>Nothing was copied: the open cell %1 is outside memory.</source>
        <translation>Ничего не скопировано: открытая ячейка %1 лежит вне памяти.</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>именованный канал (FIFO)</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>символьное устройство</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>блочное устройство</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>сокет</translation>
    </message>
    <message>
        <source>something other than a regular file</source>
        <translation>не обычный файл</translation>
    </message>
    <message>
        <source>it is %1, no file</source>
        <translation>это %1, а не файл</translation>
    </message>
    <message>
        <source>it has %1, more than the %2 a program file may have (all of memory takes under 6 KB)</source>
        <translation>его размер %1, а файл программы может занимать не больше %2 (вся память занимает меньше 6 КБ)</translation>
    </message>
    <message>
        <source>its name could not be represented (it holds bytes that are no UTF-8); rename the file, or give it on the command line</source>
        <translation>его имя невозможно представить (в нём есть байты не в UTF-8); переименуйте файл или укажите его в командной строке</translation>
    </message>
    <message>
        <source>%1 was not saved: it is %2, not a file; nothing there was changed.</source>
        <translation>%1 не сохранён: это %2, а не файл; там ничего не изменилось.</translation>
    </message>
    <message>
        <source>%1 was not saved: %2. The file there is unchanged.</source>
        <translation>%1 не сохранён: %2. Прежний файл не изменился.</translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 уже есть. Заменить его?</translation>
    </message>
    <message>
        <source>&amp;Restore kept memory</source>
        <translation>&amp;Вернуть сохранённую память</translation>
    </message>
    <message>
        <source>restore kept memory</source>
        <translation>верните сохранённую память</translation>
    </message>
    <message>
        <source>No memory has been kept yet. It is kept when the window closes, when the board is switched off and every 30 seconds after a change, in %1.</source>
        <translation>Память ещё не сохранялась. Она сохраняется при закрытии окна, при выключении платы и каждые 30 секунд после изменения, в %1.</translation>
    </message>
    <message>
        <source>Programs (*.hex *.ihx *.asm *.s *.a80 *.mac)</source>
        <translation>Программы (*.hex *.ihx *.asm *.s *.a80 *.mac)</translation>
    </message>
    <message>
        <source>8080 assembly (*.asm *.s *.a80 *.mac)</source>
        <translation>Ассемблер 8080 (*.asm *.s *.a80 *.mac)</translation>
    </message>
    <message>
        <source>Cells to save, first-last, several ranges separated by blanks
(such as 8200-820B 8300-8302; 8000-87FF is the whole memory):</source>
        <translation>Сохраняемые ячейки, первая-последняя, несколько диапазонов через пробел
(например, 8200-820B 8300-8302; 8000-87FF — вся память):</translation>
    </message>
    <message>
        <source>Load program</source>
        <translation>Загрузка программы</translation>
    </message>
    <message>
        <source>Saved %1 to %2</source>
        <translation>Сохранено %1 в %2</translation>
    </message>
    <message>
        <source>%1, … (%2 ranges in all)</source>
        <translation>%1, … (всего диапазонов: %2)</translation>
    </message>
    <message>
        <source>Saved to %1:
%2</source>
        <translation>Сохранено в %1:
%2</translation>
    </message>
</context>
<context>
    <name>tavelin::step_back_actions</name>
    <message>
        <source>Step back</source>
        <translation>Шаг назад</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>A program is running. Press RST to stop it first.</source>
        <translation>Выполняется программа. Сначала остановите её клавишей RST.</translation>
    </message>
    <message>
        <source>Nothing to step back: no instruction was executed since memory or a register last changed, or the oldest one kept has been reached.</source>
        <translation>Отменять нечего: после последнего изменения памяти или регистра не выполнено ни одной команды, или достигнута самая старая из сохранённых.</translation>
    </message>
    <message>
        <source>Nothing to replay: no instruction has been stepped back.</source>
        <translation>Повторять нечего: ни одна команда не была отменена.</translation>
    </message>
</context>
<context>
    <name>tavelin::view_options</name>
    <message>
        <source>View &amp;size</source>
        <translation>&amp;Размер</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>&amp;Fit to screen</source>
        <translation>&amp;По размеру экрана</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Крупнее</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Мельче</translation>
    </message>
    <message>
        <source>&amp;Actual size</source>
        <translation>&amp;Исходный размер</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
</context>
<context>
    <name>tavelin::window_arranger</name>
    <message>
        <source>&amp;Arrange windows</source>
        <translation>&amp;Упорядочить окна</translation>
    </message>
</context>
<context>
    <name>web_page</name>
    <message>
        <source>This page needs to be served over http(s): run ./scripts/web and open http://127.0.0.1:8080/, or put the folder on a web server.</source>
        <translation>Эту страницу нужно открывать с веб-сервера (http или https): запустите ./scripts/web и откройте http://127.0.0.1:8080/ или разместите папку на веб-сервере.</translation>
    </message>
    <message>
        <source>The browser keeps this page from sharing memory with its worker (cross-origin isolation). Reload the page; if this stays, serve it with ./scripts/web.</source>
        <translation>Браузер не даёт этой странице общую память с её фоновым потоком (изоляция от других источников). Перезагрузите страницу; если сообщение останется, откройте её через ./scripts/web.</translation>
    </message>
    <message>
        <source>Calibrating the speed…</source>
        <translation>Калибровка скорости…</translation>
    </message>
    <message>
        <source>Русский</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Program editor</source>
        <translation>Редактор программ</translation>
    </message>
    <message>
        <source>Assemble and load (F7)</source>
        <translation>Ассемблировать и загрузить (F7)</translation>
    </message>
    <message>
        <source>Loaded %1 bytes at %2: press RUN (F5).</source>
        <translation>Загружено байтов: %1 с адреса %2; нажмите RUN (F5).</translation>
    </message>
    <message>
        <source>Not loaded: %1 errors.</source>
        <translation>Не загружено: ошибок: %1.</translation>
    </message>
    <message>
        <source>Switch the board on first.</source>
        <translation>Сначала включите устройство.</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Инспектор</translation>
    </message>
    <message>
        <source>Registers</source>
        <translation>Регистры</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Флаги</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Память</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>Открыть…</translation>
    </message>
    <message>
        <source>Save source…</source>
        <translation>Сохранить исходный текст…</translation>
    </message>
    <message>
        <source>Save HEX…</source>
        <translation>Сохранить HEX…</translation>
    </message>
    <message>
        <source>Cells to save, for example 8200-82FF:</source>
        <translation>Какие ячейки сохранить, например 8200-82FF:</translation>
    </message>
    <message>
        <source>Step back (Ctrl+Z)</source>
        <translation>Шаг назад (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Replay (Ctrl+Shift+Z)</source>
        <translation>Повторить (Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>Continue (F8)</source>
        <translation>Продолжить (F8)</translation>
    </message>
    <message>
        <source>Breakpoint (F9)</source>
        <translation>Точка останова (F9)</translation>
    </message>
    <message>
        <source>Breakpoints</source>
        <translation>Точки останова</translation>
    </message>
    <message>
        <source>%1 loaded: press RUN (F5).</source>
        <translation>%1 загружен; нажмите RUN (F5).</translation>
    </message>
    <message>
        <source>Step over (Shift+F8)</source>
        <translation>Шаг с обходом вызова (Shift+F8)</translation>
    </message>
    <message>
        <source>No memory has been kept yet. The cells you change are kept in this browser while no program runs and before the board is switched off.</source>
        <translation>Память ещё не сохранялась. Изменённые вами ячейки сохраняются в этом браузере, пока не работает программа, и перед выключением платы.</translation>
    </message>
    <message>
        <source>Load the memory kept in this browser? The cells it names are overwritten.</source>
        <translation>Загрузить память, сохранённую в этом браузере? Ячейки, которые она называет, будут перезаписаны.</translation>
    </message>
    <message>
        <source>The kept memory is loaded: press RUN (F5).</source>
        <translation>Сохранённая память загружена; нажмите RUN (F5).</translation>
    </message>
</context>
</TS>
