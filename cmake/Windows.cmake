# SPDX-License-Identifier: GPL-3.0-or-later
# Kovra for Windows: one self-contained kovra.exe (static Qt, the platform
# and image format plugins linked in, no DLLs beside it) with its icon and
# version information, the zip that carries it with the picture files, and
# the installer built from the same files.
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
    # the picture files, LUEMINUT.txt, the licence (LICENSE) and the parts of
    # others built into the program with their licences (THIRD-PARTY.txt) in
    # one folder.
    set(kovra_zip_name kovra-${PROJECT_VERSION}-windows-x86_64)
    set(kovra_zip_dir ${CMAKE_BINARY_DIR}/zip/kovra-${PROJECT_VERSION})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/LUEMINUT.txt
                   ${CMAKE_BINARY_DIR}/LUEMINUT.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/THIRD-PARTY.txt
                   ${CMAKE_BINARY_DIR}/THIRD-PARTY.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE @ONLY
                   NEWLINE_STYLE CRLF)
    set(kovra_zip_files)
    foreach(picture pas6dbali sarjaresonanssi inpedanssitasaus)
        list(APPEND kovra_zip_files ${CMAKE_BINARY_DIR}/${picture}.gif
                                    ${CMAKE_BINARY_DIR}/${picture}@2x.gif)
    endforeach()
    list(APPEND kovra_zip_files ${CMAKE_BINARY_DIR}/LUEMINUT.txt ${CMAKE_BINARY_DIR}/LICENSE
                                ${CMAKE_BINARY_DIR}/THIRD-PARTY.txt)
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

    # build-windows/kovra-<version>-x64.msi: the installer, built by wixl from
    # packaging/windows/kovra.wxs out of the zip's folder. Its ProductCode
    # comes from the UpgradeCode and the version: a package rebuilt for the
    # same version is the same product, a new version a new one.
    find_program(KOVRA_WIXL wixl)
    if(NOT KOVRA_WIXL)
        message(FATAL_ERROR "The Windows installer needs wixl (Debian package wixl)")
    endif()
    set(kovra_wxs ${PROJECT_SOURCE_DIR}/packaging/windows/kovra.wxs)
    file(STRINGS ${kovra_wxs} kovra_upgrade_code REGEX "UpgradeCode=")
    string(REGEX REPLACE ".*UpgradeCode=\"([0-9A-Fa-f-]+)\".*" "\\1" kovra_upgrade_code "${kovra_upgrade_code}")
    string(UUID kovra_product_code NAMESPACE ${kovra_upgrade_code}
           NAME "Kovra ${PROJECT_VERSION}" TYPE SHA1 UPPER)
    set(kovra_msi ${CMAKE_BINARY_DIR}/kovra-${PROJECT_VERSION}-x64.msi)
    # wixl looks for the files relative to the folder it runs in.
    add_custom_command(
        OUTPUT ${kovra_msi}
        COMMAND ${KOVRA_WIXL} -a x64 -D Version=${PROJECT_VERSION}
                -D ProductCode=${kovra_product_code}
                -D SourceDir=zip/kovra-${PROJECT_VERSION} -D Icon=kovra.ico
                -o ${kovra_msi} ${kovra_wxs}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DEPENDS ${CMAKE_BINARY_DIR}/${kovra_zip_name}.zip ${KOVRA_ICO_FILE} ${kovra_wxs}
        COMMENT "Building the installer kovra-${PROJECT_VERSION}-x64.msi"
        VERBATIM
    )
    add_custom_target(kovra_msi ALL DEPENDS ${kovra_msi})
    add_dependencies(kovra_msi kovra_zip kovra_windows_icon)
endmacro()
