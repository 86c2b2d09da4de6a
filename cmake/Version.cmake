# The version is set once, in project(); this makes it a header for the programs
# (corvane/version.h) and a target that carries the header's folder.
if(PROJECT_VERSION_MINOR LESS 10)
    set(CORVANE_VERSION_SHOWN "${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR}")
else()
    set(CORVANE_VERSION_SHOWN "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
endif()

# The date of this version's release, for the AppStream metainfo. Change it with the
# version in project().
set(CORVANE_RELEASE_DATE "2026-12-20")

# Who makes Corvane: the package's vendor and maintainer, the Windows programs' company.
set(CORVANE_VENDOR "Corvane Software Works")
set(CORVANE_CONTACT "${CORVANE_VENDOR} <packages@corvane.example>")
set(CORVANE_HOMEPAGE "https://www.corvane.example/")
# The copyright line, as LICENSE states it.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE CORVANE_COPYRIGHT LIMIT_COUNT 1 REGEX "^Copyright ")

set(CORVANE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${CORVANE_GENERATED_DIR}/corvane/version.h @ONLY)
add_library(corvane_version INTERFACE)
target_include_directories(corvane_version INTERFACE ${CORVANE_GENERATED_DIR})
