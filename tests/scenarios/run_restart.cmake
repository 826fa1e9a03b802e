# Plays two scenarios one after the other as two runs of the program sharing one progress file,
# as a player who quits and starts the game again.
#   -DPLAYER=<platformer> -DDIR=<folder with first.script and second.script> -DASSETS=<assets dir>
#   -DWORK=<scratch dir>
# Each script is checked against the .expect beside it; an optional `args` file in the folder
# holds extra program options for both runs.
get_filename_component(name ${DIR} NAME)
file(MAKE_DIRECTORY ${WORK})
set(extra "")
if(EXISTS ${DIR}/args)
  file(READ ${DIR}/args extra_text)
  string(STRIP "${extra_text}" extra_text)
  separate_arguments(extra UNIX_COMMAND "${extra_text}")
endif()
set(prefs ${WORK}/restart.${name}.prefs)
file(REMOVE ${prefs} ${prefs}-wal ${prefs}-shm)
include(${CMAKE_CURRENT_LIST_DIR}/check_expected.cmake)
foreach(run first second)
  execute_process(
    COMMAND ${PLAYER} --headless --assets ${ASSETS} --prefs ${prefs} --script ${DIR}/${run}.script ${extra}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
    TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${run} run exited with ${rc}\n--- stdout\n${out}\n--- stderr\n${err}")
  endif()
  file(WRITE ${WORK}/restart.${name}.${run}.out "${out}")
  check_expected("${out}" "${err}" ${DIR}/${run}.expect)
endforeach()
message(STATUS "restart scenario ${name} passed")
