# SPDX-License-Identifier: GPL-3.0-or-later
# Install layout and the Debian package.
#
#   /usr/bin/kovra                       launcher: runs lib/kovra/kovra where
#                                        the user started it
#   /usr/lib/kovra/                      the program and its picture files
#   /usr/share/applications/             desktop entry (opens speaker files)
#   /usr/share/metainfo/                 AppStream metadata for software centres
#   /usr/share/mime/packages/kovra.xml   the speaker file type, *.spf
#   /usr/share/man/man1/kovra.1.gz       manual page (Finnish)
#   /usr/share/doc/kovra/                changelog.gz and copyright
#
# The desktop, MIME, icon and manual databases are brought up to date by the
# file triggers of the packages that own them; the package needs no scripts.

set(KOVRA_APP_ID fi.kovra.Kovra)
set(KOVRA_MIME_TYPE application/x-kovra-speaker)
# The project has no web site and no mailbox of its own: the address names
# the project and says so by its reserved ".invalid" domain.
set(KOVRA_MAINTAINER "Kovra developers <kovra@users.noreply.invalid>")

install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/kovra.sh
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kovra)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KOVRA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KOVRA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kovra.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The manual page and the changelog are shipped compressed.
set(kovra_gzip_script ${PROJECT_SOURCE_DIR}/cmake/GzipPage.cmake)
set(kovra_man_gz ${CMAKE_BINARY_DIR}/packaging/kovra.1.gz)
set(kovra_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
    OUTPUT ${kovra_man_gz}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/packaging/kovra.1
            -DOUTPUT=${kovra_man_gz} -DMANPAGE=ON -P ${kovra_gzip_script}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/kovra.1 ${kovra_gzip_script}
    COMMENT "Compressing the manual page"
    VERBATIM)
add_custom_command(
    OUTPUT ${kovra_changelog_gz}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/packaging/changelog
            -DOUTPUT=${kovra_changelog_gz} -P ${kovra_gzip_script}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog ${kovra_gzip_script}
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(kovra_package_pages ALL DEPENDS ${kovra_man_gz} ${kovra_changelog_gz})
install(FILES ${kovra_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${kovra_changelog_gz} ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kovra)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovra)
set(CPACK_PACKAGE_VENDOR "Kovra developers")
set(CPACK_PACKAGE_CONTACT "${KOVRA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOVRA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loudspeaker design tool (Finnish)")
# Extended description: lines of at most 80 characters, kept as written.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Kovra is a Finnish-language desktop tool for people who build their own"
    "loudspeakers. From a few typed numbers it computes:"
    "  - passive and active crossover filters (Butterworth, Bessel,"
    "    Linkwitz-Riley; 6 to 24 dB per octave);"
    "  - networks that flatten a driver's impedance;"
    "  - closed, bass-reflex and bandpass enclosures from Thiele-Small"
    "    parameters, with their response curves;"
    "  - box dimensions."
    "Driver parameters are kept in speaker files (*.spf), which open in Kovra"
    "from the file manager.")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Shared libraries (libc6, libstdc++6, the Qt libraries) come from the
# program itself through dpkg-shlibdeps; what it loads at run time without
# linking is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_program(KOVRA_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(NOT KOVRA_DPKG_SHLIBDEPS)
        message(WARNING "dpkg-shlibdeps (Debian package dpkg-dev) is missing: a Debian "
                        "package made now would not depend on the libraries it needs.")
    endif()
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
