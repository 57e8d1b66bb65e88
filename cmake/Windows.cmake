# Kovra for Windows: one self-contained kovra.exe (static Qt, the platform
# and image format plugins linked in, no DLLs beside it) with its icon and
# version information, and the zip that carries it with the picture files.
#
# When cross-compiling, the programs that run during the build are built for
# the build machine beforehand and named here:
#   KOVRA_HOST_PICTURE_TOOL  kovra_picture_tool (writes the GIF files and icons)
#   KOVRA_HOST_ICON_PACK     kovra_icon_pack (packs the icons into kovra.ico)

set(KOVRA_HOST_PICTURE_TOOL "" CACHE FILEPATH "kovra_picture_tool built for the build machine")
set(KOVRA_HOST_ICON_PACK "" CACHE FILEPATH "kovra_icon_pack built for the build machine")

# Called before the sources are added: the picture tool comes from the host.
macro(kovra_windows_host_tools)
    if(CMAKE_CROSSCOMPILING)
        foreach(tool KOVRA_HOST_PICTURE_TOOL KOVRA_HOST_ICON_PACK)
            if(NOT EXISTS "${${tool}}")
                message(FATAL_ERROR "Cross-compiling for Windows needs ${tool}: "
                        "the program built for this machine (scripts/windows builds it)")
            endif()
        endforeach()
        add_executable(kovra_picture_tool IMPORTED GLOBAL)
        set_target_properties(kovra_picture_tool PROPERTIES IMPORTED_LOCATION ${KOVRA_HOST_PICTURE_TOOL})
        add_executable(kovra_icon_pack IMPORTED GLOBAL)
        set_target_properties(kovra_icon_pack PROPERTIES IMPORTED_LOCATION ${KOVRA_HOST_ICON_PACK})
    endif()
    # Qt's Finnish texts are carried inside the program; the cross build takes
    # them from this machine's Qt (qt6-translations-l10n).
    find_file(KOVRA_QTBASE_FI qtbase_fi.qm PATHS /usr/share/qt6/translations
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    # No libgcc, libstdc++ or winpthread DLLs beside the program.
    add_link_options(-static)
endmacro()

# Called once the kovra target exists.
macro(kovra_windows_program)
    set(KOVRA_ICO_FILE ${CMAKE_BINARY_DIR}/kovra.ico)
    set(kovra_icon_pngs)
    foreach(size 16 32 48 64 128 256)
        list(APPEND kovra_icon_pngs ${CMAKE_BINARY_DIR}/icons/kovra-${size}.png)
    endforeach()
    add_custom_command(
        OUTPUT ${KOVRA_ICO_FILE}
        COMMAND $<TARGET_FILE:kovra_icon_pack> ${KOVRA_ICO_FILE} ${kovra_icon_pngs}
        DEPENDS ${kovra_icon_pngs} kovra_icon_pack
        COMMENT "Packing the icon kovra.ico"
        VERBATIM
    )
    add_custom_target(kovra_windows_icon DEPENDS ${KOVRA_ICO_FILE})
    add_dependencies(kovra_windows_icon kovra_picture_files)

    set(KOVRA_MANIFEST_FILE ${CMAKE_BINARY_DIR}/kovra.exe.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kovra.manifest
                   ${KOVRA_MANIFEST_FILE} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kovra.rc.in
                   ${CMAKE_BINARY_DIR}/kovra.rc @ONLY)
    set_source_files_properties(${CMAKE_BINARY_DIR}/kovra.rc PROPERTIES
        OBJECT_DEPENDS "${KOVRA_ICO_FILE};${KOVRA_MANIFEST_FILE}")
    target_sources(kovra PRIVATE ${CMAKE_BINARY_DIR}/kovra.rc)
    add_dependencies(kovra kovra_windows_icon)

    set_target_properties(kovra PROPERTIES WIN32_EXECUTABLE ON)
    # The Windows platform plugin and the image formats come with the static
    # Qt by default; offscreen is there for headless runs (-platform offscreen).
    qt_import_plugins(kovra INCLUDE Qt6::QOffscreenIntegrationPlugin)

    # build-windows/kovra-<version>-windows-x86_64.zip: the program (stripped),
    # the picture files and LUEMINUT.txt in one folder.
    set(kovra_zip_name kovra-${PROJECT_VERSION}-windows-x86_64)
    set(kovra_zip_dir ${CMAKE_BINARY_DIR}/zip/kovra-${PROJECT_VERSION})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/LUEMINUT.txt
                   ${CMAKE_BINARY_DIR}/LUEMINUT.txt @ONLY NEWLINE_STYLE CRLF)
    set(kovra_zip_files)
    foreach(picture pas6dbali sarjaresonanssi inpedanssitasaus)
        list(APPEND kovra_zip_files ${CMAKE_BINARY_DIR}/${picture}.gif
                                    ${CMAKE_BINARY_DIR}/${picture}@2x.gif)
    endforeach()
    list(APPEND kovra_zip_files ${CMAKE_BINARY_DIR}/LUEMINUT.txt)
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/${kovra_zip_name}.zip
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
        COMMAND ${CMAKE_COMMAND} -E make_directory ${kovra_zip_dir}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kovra> ${kovra_zip_files} ${kovra_zip_dir}
        COMMAND ${CMAKE_STRIP} ${kovra_zip_dir}/kovra.exe
        COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/${kovra_zip_name}.zip
        COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
                ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${kovra_zip_name}.zip --format=zip
                kovra-${PROJECT_VERSION}
        DEPENDS kovra ${kovra_zip_files}
        COMMENT "Packing ${kovra_zip_name}.zip"
        VERBATIM
    )
    add_custom_target(kovra_zip ALL DEPENDS ${CMAKE_BINARY_DIR}/${kovra_zip_name}.zip)
endmacro()
