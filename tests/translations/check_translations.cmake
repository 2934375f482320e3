# cmake -DLUPDATE=... -DSOURCES=dir -DTS_FILE=file.ts -DWORK_DIR=dir -DOPTIONS=... -P check_translations.cmake
get_filename_component(name ${TS_FILE} NAME)
set(copy ${WORK_DIR}/${name})
file(COPY_FILE ${TS_FILE} ${copy})
execute_process(
    COMMAND ${LUPDATE} ${OPTIONS} -extensions cpp,h ${SOURCES} -ts ${copy}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed:\n${output}")
endif()

file(READ ${copy} ts)
# Semicolons would split the list of messages.
string(REPLACE ";" "&#59;" ts "${ts}")
# One match per message: its source text and whether the translation is unfinished or empty.
string(REGEX MATCHALL "<message[^>]*>[^<]*<source>[^<]*</source>([^<]|<[^/]|</[^m])*</message>" messages "${ts}")
set(missing "")
foreach(message IN LISTS messages)
    if(message MATCHES "type=\"unfinished\"" OR message MATCHES "<translation></translation>" OR
       message MATCHES "<translation/>")
        string(REGEX REPLACE ".*<source>([^<]*)</source>.*" "\\1" source "${message}")
        string(APPEND missing "\n  ${source}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "Texts without a Russian translation in ${name} (run the update_translations target, "
                        "then translate them):${missing}")
endif()
list(LENGTH messages count)
message(STATUS "${count} texts, all translated")
