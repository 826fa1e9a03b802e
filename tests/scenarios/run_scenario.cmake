# Plays one scenario headless and checks its output.
#   -DPLAYER=<platformer> -DSCRIPT=<x.script> -DASSETS=<assets dir> -DWORK=<scratch dir>
# Beside x.script, x.expect lists lines that must appear in the output, in this order; each is
# matched as a substring of one output line. A line of the output holding "error" fails the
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

set(expected_errors FALSE)
if(EXISTS ${expect_file})
  # CMake lists do not split inside square brackets, so brackets are masked while the file is
  # cut into lines.
  file(READ ${expect_file} expect_text)
  string(REPLACE "[" "<LB>" expect_text "${expect_text}")
  string(REPLACE "]" "<RB>" expect_text "${expect_text}")
  string(REPLACE ";" "<SC>" expect_text "${expect_text}")
  string(REPLACE "\n" ";" expected "${expect_text}")
  set(rest "${out1}")
  foreach(line IN LISTS expected)
    string(REPLACE "<LB>" "[" line "${line}")
    string(REPLACE "<RB>" "]" line "${line}")
    string(REPLACE "<SC>" ";" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(line MATCHES "error")
      set(expected_errors TRUE)
    endif()
    string(FIND "${rest}" "${line}" pos)
    if(pos EQUAL -1)
      message(FATAL_ERROR "expected, in order, but not found:\n  ${line}\n--- output\n${out1}\n--- stderr\n${err1}")
    endif()
    string(LENGTH "${line}" len)
    math(EXPR pos "${pos} + ${len}")
    string(SUBSTRING "${rest}" ${pos} -1 rest)
  endforeach()
endif()
if(NOT expected_errors AND out1 MATCHES "\"error\"")
  message(FATAL_ERROR "the scenario printed an error:\n${out1}")
endif()
message(STATUS "scenario ${name} passed")
