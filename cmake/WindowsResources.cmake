# The Windows programs' resources, compiled by mingw's windres into each exe: the
# application icon, the version information (from project()) and the application
# manifest (per-monitor DPI awareness, common controls 6).
enable_language(RC)

set(CORVANE_WINDOWS_ICON "" CACHE FILEPATH
    "The application icon for the Windows programs: corvane.ico from the host's corvane-pictures --icons")

set(CORVANE_RC_VERSION_DOTTED "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(CORVANE_RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")

# corvane_windows_resources(TARGET DESCRIPTION): gives the program its resources;
# DESCRIPTION is what Explorer shows as the file's description.
function(corvane_windows_resources target description)
    set(CORVANE_RC_DESCRIPTION "${description}")
    set(CORVANE_RC_FILE_NAME "${target}.exe")
    set(CORVANE_RC_INTERNAL_NAME "${target}")
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/resources)
    set(CORVANE_RC_MANIFEST ${folder}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/corvane.manifest.in
                   ${CORVANE_RC_MANIFEST} @ONLY)
    set(depends ${CORVANE_RC_MANIFEST})
    if(CORVANE_WINDOWS_ICON)
        set(CORVANE_RC_ICON_LINE "IDI_ICON1 ICON \"${CORVANE_WINDOWS_ICON}\"")
        list(APPEND depends ${CORVANE_WINDOWS_ICON})
    else()
        set(CORVANE_RC_ICON_LINE "// no icon: CORVANE_WINDOWS_ICON was not given")
        message(WARNING "${target}.exe gets no icon: set CORVANE_WINDOWS_ICON (scripts/windows.sh does)")
    endif()
    set(rc ${folder}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/resources.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${depends}")
    target_sources(${target} PRIVATE ${rc})
endfunction()
