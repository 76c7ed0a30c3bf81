# The source folders from the bottom layer to the top one. A folder may include its own headers and
# those of the folders before it, never one after it.
set(TRESSARO_LAYERS storage ui output checks customers appointments agenda app)

# Checks every source of src/ against the order above (and storage against Qt Core) each time a
# source changes; a wrong include stops the build with the file, the line and the rule broken.
file(GLOB_RECURSE TRESSARO_ALL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp
    ${CMAKE_SOURCE_DIR}/src/*.h)
get_target_property(_tressaro_qtcore_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
set(TRESSARO_QTCORE_HEADERS "")
foreach(_dir ${_tressaro_qtcore_includes})
    if(_dir MATCHES "QtCore$" AND EXISTS ${_dir})
        set(TRESSARO_QTCORE_HEADERS ${_dir})
    endif()
endforeach()
string(REPLACE ";" "," _tressaro_layers_argument "${TRESSARO_LAYERS}")
set(TRESSARO_LAYER_CHECK_COMMAND ${CMAKE_COMMAND} -DLAYERS=${_tressaro_layers_argument}
    -DQTCORE_HEADERS=${TRESSARO_QTCORE_HEADERS})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
    COMMAND ${TRESSARO_LAYER_CHECK_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src
        -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.checked
    DEPENDS ${TRESSARO_ALL_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that no source includes a layer above its own"
    VERBATIM)
add_custom_target(tressaro_layer_check DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)

# tressaro_layer(folder dependencies... [EXCEPT names...]): the static library tressaro_<folder> of
# src/<folder>, without the named files (each name stands for its .h and its .cpp), which go to a
# library of their own (tressaro_layer_part).
function(tressaro_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 _layer "" "" "EXCEPT")
    file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
        ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    foreach(_name ${_layer_EXCEPT})
        list(REMOVE_ITEM _sources ${CMAKE_SOURCE_DIR}/src/${folder}/${_name}.h
            ${CMAKE_SOURCE_DIR}/src/${folder}/${_name}.cpp)
    endforeach()
    tressaro_library(tressaro_${folder} "${_sources}" ${_layer_UNPARSED_ARGUMENTS})
endfunction()

# tressaro_layer_part(target folder SOURCES names... DEPENDS dependencies...): a static library made
# of the named files of src/<folder> (each name stands for its .h and its .cpp, where they exist), for
# a folder whose files go to more than one library.
function(tressaro_layer_part target folder)
    cmake_parse_arguments(PARSE_ARGV 2 _part "" "" "SOURCES;DEPENDS")
    set(_sources "")
    foreach(_name ${_part_SOURCES})
        foreach(_extension h cpp)
            if(EXISTS ${CMAKE_SOURCE_DIR}/src/${folder}/${_name}.${_extension})
                list(APPEND _sources ${CMAKE_SOURCE_DIR}/src/${folder}/${_name}.${_extension})
            endif()
        endforeach()
    endforeach()
    tressaro_library(${target} "${_sources}" ${_part_DEPENDS})
endfunction()

function(tressaro_library _target _sources)
    add_library(${_target} STATIC ${_sources})
    target_include_directories(${_target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${_target} PRIVATE ${TRESSARO_WARNINGS})
    target_link_libraries(${_target} PUBLIC ${ARGN})
    add_dependencies(${_target} tressaro_layer_check)
    # Moc must run again when a source joins or leaves the library: it does not notice new headers
    # by itself in an existing build folder, so forget its timestamp whenever the list changes.
    set(_list ${CMAKE_BINARY_DIR}/${_target}_sources.txt)
    set(_old "")
    if(EXISTS ${_list})
        file(READ ${_list} _old)
    endif()
    if(NOT _old STREQUAL "${_sources}")
        file(REMOVE ${CMAKE_BINARY_DIR}/${_target}_autogen/timestamp)
        file(WRITE ${_list} "${_sources}")
    endif()
endfunction()
