# SPDX-License-Identifier: GPL-3.0-or-later
# Run by the test test_layers: cmake -DLAYERS=<build>/tests/layers.cmake -P CheckLayers.cmake
#
# kovra_core, the calculations, files and pictures, sits below the form
# toolkit, the windows and the application. This fails when
#   - a source of kovra_core includes a project header that is not itself a
#     source of kovra_core (a header of src/ui, src/app or a window),
#   - a source of kovra_core includes a header of Qt's widgets or printing,
#   - kovra_core links a library of a layer above it.
# The layers.cmake file, written by tests/CMakeLists.txt, lists the sources
# and links as the build has them.
cmake_minimum_required(VERSION 3.25)
if(NOT LAYERS OR NOT EXISTS "${LAYERS}")
    message(FATAL_ERROR "CheckLayers.cmake: pass -DLAYERS=<the generated layers.cmake>")
endif()
include("${LAYERS}")

set(problems)

foreach(link IN LISTS core_links)
    if(link IN_LIST upper_libraries)
        list(APPEND problems "kovra_core links ${link}, a library of a layer above it")
    endif()
endforeach()

set(widget_dirs)
foreach(dir IN LISTS widget_include_dirs)
    if(dir MATCHES "/(QtWidgets|QtPrintSupport)$")
        list(APPEND widget_dirs "${dir}")
    endif()
endforeach()
if(NOT widget_dirs)
    message(FATAL_ERROR "CheckLayers.cmake: Qt's widget headers were not found in "
                        "'${widget_include_dirs}'")
endif()

# The sources of kovra_core as absolute, normal paths.
set(core)
foreach(file IN LISTS core_sources)
    if(NOT IS_ABSOLUTE "${file}")
        set(file "${source_dir}/${file}")
    endif()
    cmake_path(NORMAL_PATH file)
    list(APPEND core "${file}")
endforeach()

set(src_dir "${source_dir}/src")
set(files 0)
set(checked 0)
foreach(file IN LISTS core)
    # The files of the project; not what the build writes for Qt (moc).
    if(NOT file MATCHES "\\.(h|hpp|cpp)$" OR NOT EXISTS "${file}")
        continue()
    endif()
    cmake_path(IS_PREFIX generated_dir "${file}" generated)
    cmake_path(IS_PREFIX src_dir "${file}" in_src)
    if(NOT generated AND NOT in_src)
        continue()
    endif()
    math(EXPR files "${files} + 1")
    cmake_path(GET file PARENT_PATH here)
    file(RELATIVE_PATH shown "${source_dir}" "${file}")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        math(EXPR checked "${checked} + 1")
        if(line MATCHES "include[ \t]*\"([^\"]+)\"")
            set(name "${CMAKE_MATCH_1}")
            # Looked for as the compiler does: beside the file, then in the
            # include folders of kovra_core.
            set(found "")
            foreach(dir IN ITEMS "${here}" "${source_dir}/src" "${generated_dir}")
                if(EXISTS "${dir}/${name}")
                    set(found "${dir}/${name}")
                    cmake_path(NORMAL_PATH found)
                    break()
                endif()
            endforeach()
            if(found AND NOT found IN_LIST core)
                file(RELATIVE_PATH where "${source_dir}" "${found}")
                list(APPEND problems "${shown} includes \"${name}\" (${where}), which is not part of kovra_core")
            endif()
        elseif(line MATCHES "include[ \t]*<([^>]+)>")
            set(name "${CMAKE_MATCH_1}")
            if(name MATCHES "^(QtWidgets|QtPrintSupport)/")
                list(APPEND problems "${shown} includes <${name}>, a header of Qt's widgets")
                continue()
            endif()
            foreach(dir IN LISTS widget_dirs)
                if(EXISTS "${dir}/${name}" AND NOT IS_DIRECTORY "${dir}/${name}")
                    list(APPEND problems "${shown} includes <${name}>, a header of Qt's widgets")
                    break()
                endif()
            endforeach()
        endif()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "kovra_core reaches above its layer:\n  ${text}")
endif()
message(STATUS "kovra_core: ${files} files, ${checked} includes, none above its layer")
