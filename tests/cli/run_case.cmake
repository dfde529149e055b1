# Runs hj212crc once, as a ctest test: cmake -DTOOL=... -DFIXTURES=... -DEXPECTED=... -DSTATUS=...
#   [-DEMULATOR=wine64] [-DCONSOLE=cli_harness.exe] [-DSTDIN=file] [-DOUT_MATCH=regex]
#   -DARGS=a;b;c -P run_case.cmake
# in the fixtures directory (under EMULATOR, if given), and compares its exit status, standard
# output and standard error with EXPECTED.out and EXPECTED.err (empty when the file is absent),
# or standard output with OUT_MATCH where the exact text does not matter. With CONSOLE the
# program runs in a console of its own, and what the console shows counts as its output.
set(input_file /dev/null)
if(DEFINED STDIN)
  set(input_file ${FIXTURES}/${STDIN})
endif()
set(command ${TOOL} ${ARGS})
if(DEFINED CONSOLE)
  # The harness starts the program by its Windows name; Wine's drive Z: is the root.
  string(REPLACE "/" "\\" windows_tool "Z:${TOOL}")
  set(command ${CONSOLE} console ${windows_tool} ${ARGS})
endif()
execute_process(COMMAND ${EMULATOR} ${command}
  WORKING_DIRECTORY ${FIXTURES}
  INPUT_FILE ${input_file}
  OUTPUT_VARIABLE actual_out ERROR_VARIABLE actual_err RESULT_VARIABLE status)

set(problems "")
if(NOT status STREQUAL STATUS)
  string(APPEND problems "exit status ${status}, expected ${STATUS}\n")
endif()
foreach(stream out err)
  set(expected "")
  if(EXISTS ${EXPECTED}.${stream})
    file(READ ${EXPECTED}.${stream} expected)
  endif()
  set(actual "${actual_${stream}}")
  if(stream STREQUAL "out" AND DEFINED OUT_MATCH)
    if(NOT actual MATCHES "${OUT_MATCH}")
      string(APPEND problems "standard output does not match ${OUT_MATCH}:\n${actual}\n")
    endif()
  elseif(NOT actual STREQUAL expected)
    string(APPEND problems "standard ${stream}put:\n${actual}\nexpected:\n${expected}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "hj212crc ${ARGS}\n${problems}")
endif()
