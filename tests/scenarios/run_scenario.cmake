# Plays one scenario headless and checks its output.
#   -DPLAYER=<platformer> -DSCRIPT=<x.script> -DASSETS=<assets dir> -DWORK=<scratch dir>
# Beside x.script, x.expect lists lines that must appear in the output, in this order; each is
# matched as a substring of one output line. In an expected line, {LO..HI} stands for any
# number from LO to HI (both included): "position":[{2.99..3.01},{-0.01..0.01},0.0] expects the
# figures a scenario claims at the precision that matters to it, not the last digits of a float.
# A line of the output holding "error" fails the
# scenario unless x.expect expects it. The scenario is played twice and both outputs must be
# the same bytes (runs repeat exactly). Optional x.args holds extra program options.
get_filename_component(name ${SCRIPT} NAME_WE)
get_filename_component(dir ${SCRIPT} DIRECTORY)
set(expect_file ${dir}/${name}.expect)
set(args_file ${dir}/${name}.args)
file(MAKE_DIRECTORY ${WORK})
set(extra "")
if(EXISTS ${args_file})
  file(READ ${args_file} extra_text)
  string(STRIP "${extra_text}" extra_text)
  separate_arguments(extra UNIX_COMMAND "${extra_text}")
endif()

foreach(run 1 2)
  set(prefs ${WORK}/${name}.${run}.prefs)
  file(REMOVE ${prefs} ${prefs}-wal ${prefs}-shm)
  execute_process(
    COMMAND ${PLAYER} --headless --assets ${ASSETS} --prefs ${prefs} --script ${SCRIPT} ${extra}
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE out${run} ERROR_VARIABLE err${run} RESULT_VARIABLE rc${run}
    TIMEOUT 300)
  if(NOT rc${run} EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc${run}}\n--- stdout\n${out${run}}\n--- stderr\n${err${run}}")
  endif()
endforeach()
file(WRITE ${WORK}/${name}.out "${out1}")
if(NOT out1 STREQUAL out2)
  file(WRITE ${WORK}/${name}.out2 "${out2}")
  message(FATAL_ERROR "two runs of ${name} printed different output: compare ${WORK}/${name}.out and .out2")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/check_expected.cmake)
check_expected("${out1}" "${err1}" ${expect_file})
message(STATUS "scenario ${name} passed")
