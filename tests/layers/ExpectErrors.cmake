# Runs the layer check on the small tree and compares the lines it names with the expected ones.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DLAYERS=${LAYERS}
    -DQTCORE_HEADERS=${QTCORE_HEADERS} -P ${CHECK_COMMAND}
    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the check accepted wrong includes")
endif()
set(expected
    "storage/Archive.h: #include \"ui/Messages.h\"  \\(storage/ must not know ui/\\)"
    "storage/Archive.h: #include <QWidget>  \\(storage/ uses Qt Core only\\)"
    "storage/Archive.h: #include <QtGui/QColor>  \\(storage/ uses Qt Core only\\)"
    "ui/Frame.h: #include \"customers/Clienti.h\"  \\(ui/ must not know customers/\\)")
foreach(line ${expected})
    if(NOT output MATCHES "${line}")
        message(FATAL_ERROR "not named: ${line}\n${output}")
    endif()
endforeach()
foreach(allowed "storage/Record.h\"  \\(" "QString>" "Card.cpp")
    if(output MATCHES "${allowed}")
        message(FATAL_ERROR "named although allowed: ${allowed}\n${output}")
    endif()
endforeach()
