# Files delivered beside the program, produced by the build so that the build folder is itself a
# working program folder, and installed with it into the portable folder:
#   unins000.dll  the password file with the initial password; never overwritten where it exists,
#                 since it holds the password of a program folder in use;
#   Guida.pdf     the manual, one section per help topic of resources/help (rebuilt when a topic is
#                 added or changed);
#   Avviso.mp3    the agenda's alert sound, synthesised by tools/make_alert_sound and encoded with lame.

add_executable(make_runtime_files ${CMAKE_SOURCE_DIR}/tools/make_runtime_files.cpp)
target_compile_options(make_runtime_files PRIVATE ${TRESSARO_WARNINGS})
target_link_libraries(make_runtime_files PRIVATE tressaro_lib)

get_target_property(TRESSARO_PROGRAM_DIR tressaro RUNTIME_OUTPUT_DIRECTORY)
if(NOT TRESSARO_PROGRAM_DIR)
    set(TRESSARO_PROGRAM_DIR ${CMAKE_BINARY_DIR})
endif()

set(_tressaro_run_tool ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make_runtime_files>)
set(_tressaro_initial_password ${CMAKE_BINARY_DIR}/runtime/unins000.dll)
set(_tressaro_manual ${TRESSARO_PROGRAM_DIR}/Guida.pdf)

# The pristine password file that installations receive.
add_custom_command(OUTPUT ${_tressaro_initial_password}
    COMMAND ${_tressaro_run_tool} password ${_tressaro_initial_password}
    DEPENDS make_runtime_files
    COMMENT "Writing the initial password file"
    VERBATIM)

# The manual. The help texts are compiled into the tool, so the tool is rebuilt when one changes;
# listing them here also reruns the manual when a topic file is added.
file(GLOB _tressaro_help_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/help/*)
add_custom_command(OUTPUT ${_tressaro_manual}
    COMMAND ${_tressaro_run_tool} manual ${_tressaro_manual}
    DEPENDS make_runtime_files ${_tressaro_help_texts}
    COMMENT "Writing the manual Guida.pdf"
    VERBATIM)

# The alert sound: our own chime, written as WAV and encoded to MP3 by a real encoder.
find_program(TRESSARO_LAME lame REQUIRED)
add_executable(make_alert_sound ${CMAKE_SOURCE_DIR}/tools/make_alert_sound.cpp)
target_compile_options(make_alert_sound PRIVATE ${TRESSARO_WARNINGS})
set(_tressaro_alert_wave ${CMAKE_BINARY_DIR}/runtime/Avviso.wav)
set(_tressaro_alert_sound ${TRESSARO_PROGRAM_DIR}/Avviso.mp3)
add_custom_command(OUTPUT ${_tressaro_alert_sound}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/runtime
    COMMAND $<TARGET_FILE:make_alert_sound> ${_tressaro_alert_wave}
    COMMAND ${TRESSARO_LAME} --quiet -m m -b 128 ${_tressaro_alert_wave} ${_tressaro_alert_sound}
    DEPENDS make_alert_sound
    COMMENT "Writing the alert sound Avviso.mp3"
    VERBATIM)

# The build folder's own password file: written once, then left to the user's changes.
add_custom_target(tressaro_runtime_files ALL
    COMMAND ${_tressaro_run_tool} password ${TRESSARO_PROGRAM_DIR}/unins000.dll --keep-existing
    DEPENDS ${_tressaro_initial_password} ${_tressaro_manual} ${_tressaro_alert_sound}
    VERBATIM)

install(FILES ${_tressaro_manual} ${_tressaro_alert_sound} DESTINATION .)
install(CODE "
    set(_password \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/unins000.dll\")
    if(EXISTS \"\${_password}\")
        message(STATUS \"Keeping the password file in use: \${_password}\")
    else()
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}\" TYPE FILE FILES \"${_tressaro_initial_password}\")
    endif()
")

# The tests of the manual and of the alert sound read the files above: build them before those tests.
function(_tressaro_runtime_test_dependencies)
    if(TARGET tst_manual)
        add_dependencies(tst_manual tressaro_runtime_files tressaro)
    endif()
    if(TARGET tst_alert_sound)
        add_dependencies(tst_alert_sound tressaro_runtime_files)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tressaro_runtime_test_dependencies)
