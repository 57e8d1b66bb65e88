# Install layout: the program and its picture files in lib/kovra, a launcher
# in bin that starts it there, the desktop entry and the icons.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/kovra.sh
        DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kovra)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kovra.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kovra)
set(CPACK_PACKAGE_VENDOR "Kovra")
set(CPACK_PACKAGE_CONTACT "kovra@example.com")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Loudspeaker design tool (Finnish)")
set(CPACK_PACKAGE_DESCRIPTION
    "Kovra computes passive and active crossover filters, driver impedance compensation networks, closed, bass-reflex and bandpass enclosures with their response curves, and box dimensions, and keeps driver parameter sets in speaker files.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.example.com/kovra")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), qt6-qpa-plugins, fonts-liberation2")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
