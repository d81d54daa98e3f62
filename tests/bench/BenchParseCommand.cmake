# bench_parse as a command: what it prints and its exit status for a document that opens, one
# that does not, a missing file, and the training run the profiled build is made from.
# -DVAREK_PROGRAM=<bench_parse> -DVAREK_DATA=<folder of good.xml and broken.xml>

function(run_case label expected_status expected_output)
  execute_process(COMMAND "${VAREK_PROGRAM}" ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status
                  WORKING_DIRECTORY "${VAREK_DATA}")
  if(NOT status STREQUAL expected_status)
    message(FATAL_ERROR "${label}: exit status ${status}, not ${expected_status}; it printed:\n${output}")
  endif()
  if(NOT output STREQUAL expected_output)
    message(FATAL_ERROR "${label}: printed\n${output}\nnot\n${expected_output}")
  endif()
endfunction()

run_case("a document that opens" 0 "parse complete\n" good.xml)
# The fatal record, last: number, severity 0, file, line, column, text.
run_case("a broken document" 1
         "parse failed\n132 0 broken.xml 3 22 The end tag lien does not match the open element memo>line\n"
         broken.xml)
run_case("a missing file" 1 "parse failed\n- - no-such.xml - - no-such.xml: No such file or directory\n"
         no-such.xml)
run_case("the training run" 0 "" --train)
