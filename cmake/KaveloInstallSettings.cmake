# Run by cmake --install: writes the delivered settings file into the program folder from its
# scripts, as the build writes it. Set before: KAVELO_SQLITE3, KAVELO_SETTINGS_SCRIPTS, KAVELO_SETTINGS_FILE.
set(reads)
foreach(script ${KAVELO_SETTINGS_SCRIPTS})
  list(APPEND reads ".read '${script}'")
endforeach()
message(STATUS "Installing: ${KAVELO_SETTINGS_FILE}")
file(REMOVE "${KAVELO_SETTINGS_FILE}" "${KAVELO_SETTINGS_FILE}.tmp")
execute_process(COMMAND ${KAVELO_SQLITE3} -bail "${KAVELO_SETTINGS_FILE}.tmp" ${reads} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Cannot write ${KAVELO_SETTINGS_FILE}")
endif()
file(RENAME "${KAVELO_SETTINGS_FILE}.tmp" "${KAVELO_SETTINGS_FILE}")
