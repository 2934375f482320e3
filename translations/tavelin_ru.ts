<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
        <source>An Intel HEX program to load into memory at start; switch the board on and press RUN.</source>
        <translation>Программа в формате Intel HEX, загружаемая в память при запуске; включите плату и нажмите RUN.</translation>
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
        <source>Cells to save, first-last (8000-87FF is the whole memory):</source>
        <translation>Сохраняемые ячейки, первая-последняя (8000-87FF — вся память):</translation>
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
        <source>Saved %1..%2 to %3</source>
        <translation>Ячейки %1..%2 сохранены в %3</translation>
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
</TS>
