# Fails when the program folder's settings file no longer holds exactly what its
# scripts deliver: a test session wrote to it instead of to its own copy.
# Usage: cmake -DSQLITE3=... -DDELIVERED=... -DSCRIPTS="a.sql|b.sql" -P delivered_settings_check.cmake
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(reads)
foreach(script ${scripts})
  list(APPEND reads ".read '${script}'")
endforeach()
execute_process(COMMAND ${SQLITE3} -bail :memory: ${reads} .dump
  OUTPUT_VARIABLE expected RESULT_VARIABLE built)
execute_process(COMMAND ${SQLITE3} -readonly ${DELIVERED} .dump
  OUTPUT_VARIABLE actual RESULT_VARIABLE read)
if(NOT built EQUAL 0 OR NOT read EQUAL 0)
  message(FATAL_ERROR "Cannot compare ${DELIVERED} with its scripts.")
endif()
if(NOT expected STREQUAL actual)
  message(FATAL_ERROR "A test changed ${DELIVERED}: it no longer holds what its scripts deliver "
                      "(see: sqlite3 '${DELIVERED}' .dump). Delete it and build again to restore it.")
endif()
