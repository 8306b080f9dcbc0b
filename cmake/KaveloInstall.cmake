# cmake --install: where Kavelo goes on the system.
#
#   <prefix>/lib/kavelo/              the program folder: kavelo, kavelo-run and the files they
#                                     read; marked read-only for Kavelo by installed.txt
#   <prefix>/bin/kavelo, kavelo-run   relative links into the program folder. The kernel names the
#                                     link's target as the running executable (/proc/self/exe), so
#                                     the program folder is found wherever the prefix lies.
#   <prefix>/share/applications/kavelo.desktop
#   <prefix>/share/icons/hicolor/scalable/apps/kavelo.svg
#
# Installed, Kavelo keeps the user's settings, saved queries and exports in the user's data
# folder, seeded from the copies installed here (common/program_folder.h).

set(KAVELO_INSTALL_FOLDER lib/kavelo)
set(KAVELO_PROGRAMS kavelo-run)
if(KAVELO_BUILD_UI)
  list(APPEND KAVELO_PROGRAMS kavelo)
endif()

install(TARGETS ${KAVELO_PROGRAMS} RUNTIME DESTINATION ${KAVELO_INSTALL_FOLDER})
foreach(program ${KAVELO_PROGRAMS})
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"../${KAVELO_INSTALL_FOLDER}/${program}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Linking: \${link}\")")
endforeach()

# The runtime files. Those the program may have changed in the build folder (the settings a
# developer's session wrote to) are installed as the build delivers them: from their sources.
install(FILES "${KAVELO_BIN_DIR}/DemoDB Deutsch.db3" "${KAVELO_BIN_DIR}/DemoDB English.db3"
              ${PROJECT_SOURCE_DIR}/data/installed.txt
        DESTINATION ${KAVELO_INSTALL_FOLDER})
install(CODE "
  set(KAVELO_SQLITE3 \"${SQLITE3_SHELL}\")
  set(KAVELO_SETTINGS_SCRIPTS \"${PROJECT_SOURCE_DIR}/data/settings/schema.sql;${PROJECT_SOURCE_DIR}/data/settings/demo_rows.sql\")
  set(KAVELO_SETTINGS_FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KAVELO_INSTALL_FOLDER}/Kavelo Settings.settings\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KaveloInstallSettings.cmake)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ConnectionFields DESTINATION ${KAVELO_INSTALL_FOLDER}
        FILES_MATCHING PATTERN "*.txt")
install(FILES ${PROJECT_SOURCE_DIR}/data/charts/chartTemplate.html ${KAVELO_CHART_JS}
        DESTINATION ${KAVELO_INSTALL_FOLDER}/charts)
if(KAVELO_BUILD_UI)
  install(FILES ${KAVELO_HELP_DOCUMENTS} DESTINATION ${KAVELO_INSTALL_FOLDER})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/data/kavelo.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/kavelo.svg DESTINATION share/icons/hicolor/scalable/apps)
