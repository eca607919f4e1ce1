# Where `cmake --install` and `cpack -G DEB` put the program. The three
# executables carry their own install(TARGETS) lines in their folders.
include(GNUInstallDirs)

# The Chinese translation is built by its own target; a build without it
# still installs, and the program then stays in English.
install(FILES ${CMAKE_BINARY_DIR}/resources/lang_zh.qm
        DESTINATION ${CMAKE_INSTALL_DATADIR}/multiprobe OPTIONAL)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/multiprobe.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# PNGs cut from resources/images/tubiao.ico, one per size it holds, so the
# desktop menu shows the program's own icon at every size.
foreach(size 16 24 32 48 64)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/multiprobe-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME multiprobe.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/multiprobe-64.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps RENAME multiprobe.png)

# --- Debian package -------------------------------------------------------
set(CPACK_PACKAGE_NAME multiprobe)
set(CPACK_PACKAGE_VENDOR "multiprobe")
set(CPACK_PACKAGE_CONTACT "multiprobe maintainers <multiprobe@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Set up and calibrate a multi-parameter water-quality probe")
set(CPACK_PACKAGE_DESCRIPTION
    "multiprobe is the Modbus RTU master for a combined water-quality probe\n(conductivity/TDS, depth, pH, ORP, turbidity or suspended solids,\ndissolved oxygen, temperature) on a serial line: it reads the live\nvalues, sets the probe's address, baud rate and parameters, and runs its\ncalibrations. Also ships multiprobe-cli, the same link from a terminal,\nand multiprobe-sim, a virtual probe on a pseudo-terminal.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY multiprobe)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/multiprobe")

# Loaded at run time, so no linker step can name them: the SQLite driver for
# the settings store, Arial's metric twin for the global font, a font with
# Chinese glyphs for the translation, and Qt's own Chinese texts (dialog buttons).
set(multiprobe_runtime_depends "libqt5sql5-sqlite, fonts-liberation, fonts-wqy-microhei, qttranslations5-l10n")
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  # Debian's own tool names the Qt, Qwt and C++ library packages with their versions.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${multiprobe_runtime_depends}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt5core5a (>= 5.15), libqt5gui5 (>= 5.15), libqt5widgets5 (>= 5.15), libqt5network5 (>= 5.15), libqt5sql5 (>= 5.15), libqt5serialport5 (>= 5.15), libqwt-qt5-6, ${multiprobe_runtime_depends}")
endif()

include(CPack)
