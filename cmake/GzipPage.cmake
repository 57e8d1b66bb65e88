# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a compressed copy of a text file for the package:
#   cmake -DINPUT=<file> -DOUTPUT=<file.gz> [-DMANPAGE=ON] -P GzipPage.cmake
# A manual page has its Finnish letters written as groff escapes first, so
# that groff reads it the same way whatever input encoding it assumes.
# gzip -9n: best compression, no name or time stamp in the header, so the
# same input gives the same bytes.
file(READ "${INPUT}" text)
if(MANPAGE)
    foreach(pair "ä|\\[:a]" "ö|\\[:o]" "å|\\[oa]" "Ä|\\[:A]" "Ö|\\[:O]" "Å|\\[oA]" "é|\\['e]")
        string(FIND "${pair}" "|" bar)
        string(SUBSTRING "${pair}" 0 ${bar} letter)
        math(EXPR bar "${bar} + 1")
        string(SUBSTRING "${pair}" ${bar} -1 escape)
        string(REPLACE "${letter}" "${escape}" text "${text}")
    endforeach()
    # Byte by byte, so that no pattern has to repeat over the whole page
    # (a long page overflowed CMake's stack): a byte above 7f is not ASCII.
    string(HEX "${text}" hex)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
    if(bytes MATCHES "(^| )[89a-f]")
        message(FATAL_ERROR "${INPUT}: a character other than ASCII has no groff escape here")
    endif()
endif()
get_filename_component(name "${OUTPUT}" NAME_WLE)
get_filename_component(dir "${OUTPUT}" DIRECTORY)
file(WRITE "${dir}/${name}" "${text}")
execute_process(COMMAND gzip -9nf "${dir}/${name}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${dir}/${name}")
endif()
