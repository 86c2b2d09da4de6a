# The Debian package (cpack in the build folder, or scripts/package.sh): everything
# `cmake --install` puts in place, under /usr, with its library dependencies found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "${CORVANE_VENDOR}")
set(CPACK_PACKAGE_CONTACT "${CORVANE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "SQL to VBA code generator")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Corvane turns a query's SQL into the source of a Visual Basic or VBA Sub or\n"
    "Function that assigns the SQL to a string variable one clause per line, with\n"
    "optional declarations, ADO/DAO connection code, a recordset skeleton or an\n"
    "Execute line, an error handler, and criteria placeholders turned into\n"
    "variables. The package holds the desktop program corvane and the command-line\n"
    "tool corvane-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CORVANE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CORVANE_BUILD_UI)
    # Qt finds its window-system plugins at run time, so no library link names them;
    # the Liberation fonts stand in for the Times New Roman and Arial of the windows,
    # DejaVu Sans Mono shows the code.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core")
endif()

include(CPack)
