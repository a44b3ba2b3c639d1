# Installing CURVARIUM like any other desktop program, and the Debian package made with CPack.

include(GNUInstallDirs)

set(CURVARIUM_APP_ID org.curvarium.Curvarium)
if(CURVARIUM_WINDOW)
    # The window's class is the desktop entry's name, so that docks group it under its icon.
    target_compile_definitions(curvarium_window_program PRIVATE CURVARIUM_APP_ID="${CURVARIUM_APP_ID}")
endif()
set(CURVARIUM_ICON_SIZES 16 24 32 48 64 128 256)

# The icon, drawn by the PC's own renderer at build time.
add_executable(curvarium-icon tools/icon/icon_main.cpp)
target_link_libraries(curvarium-icon PRIVATE curvarium_pc)
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon_files)
foreach(size ${CURVARIUM_ICON_SIZES})
    list(APPEND icon_files ${icon_dir}/${size}x${size}.png)
endforeach()
add_custom_command(
    OUTPUT ${icon_files}
    COMMAND curvarium-icon ${icon_dir} ${CURVARIUM_ICON_SIZES}
    DEPENDS curvarium-icon
    COMMENT "Drawing the icon")

# Man pages and metainfo carry the version (man/*.1.in are their templates); the man pages are
# installed compressed.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_files)
foreach(page curvarium curvarium-script)
    configure_file(man/${page}.1.in ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1 @ONLY)
    add_custom_command(
        OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1.gz
        COMMAND ${GZIP_PROGRAM} -9nf -k ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1
        COMMENT "Compressing ${page}.1")
    list(APPEND man_files ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1.gz)
endforeach()
configure_file(data/${CURVARIUM_APP_ID}.metainfo.xml
               ${CMAKE_CURRENT_BINARY_DIR}/${CURVARIUM_APP_ID}.metainfo.xml @ONLY)
add_custom_target(curvarium_desktop_files ALL DEPENDS ${icon_files} ${man_files})

install(TARGETS curvarium-script RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(CURVARIUM_WINDOW)
    install(TARGETS curvarium RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES data/${CURVARIUM_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The exercise files' own MIME type (*.curvarium), which the desktop entry opens.
install(FILES data/${CURVARIUM_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${CURVARIUM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${CURVARIUM_ICON_SIZES})
    install(FILES ${icon_dir}/${size}x${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${CURVARIUM_APP_ID}.png)
endforeach()
install(FILES ${man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME curvarium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Who answers for the package, and the project's page (the README names it); a distributor who
# builds the package sets their own.
set(CURVARIUM_MAINTAINER "CURVARIUM maintainers <maintainers@curvarium.org>"
    CACHE STRING "The Debian package's Maintainer field: a name and an address")
set(CURVARIUM_HOMEPAGE "https://curvarium.org/" CACHE STRING "The project's page")
set(CPACK_PACKAGE_CONTACT "${CURVARIUM_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CURVARIUM_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CURVARIUM_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "function plotter and calculus study tool for school")
# One text (several quoted pieces would be a list, joined by ";" in the package's description).
set(CPACK_PACKAGE_DESCRIPTION "CURVARIUM plots up to five functions and studies them: roots, \
discontinuities, extrema,
inflection points, derivatives, integrals, arc length, monotonicity and concavity,
intersections and areas. Keyboard-driven, Spanish screens, reports as PDF documents.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The libraries the programs link come from dpkg-shlibdeps; the PDF printer's font is a file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
