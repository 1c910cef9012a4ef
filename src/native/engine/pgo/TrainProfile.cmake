# Runs the trainer's bench once from no counts and checks that every object of the real core got
# its .gcda file. Arguments: TRAINER, REAL (the real core's object files), STAMP.
set(counts "")
foreach(object IN LISTS REAL)
  string(REGEX REPLACE "\\.o$" ".gcda" file "${object}")
  list(APPEND counts "${file}")
endforeach()
file(REMOVE ${counts}) # the counters of a run add to what a file holds

execute_process(
  COMMAND "${TRAINER}"
  INPUT_FILE "${CMAKE_CURRENT_LIST_DIR}/training.txt"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The profile's training run failed (${result}):\n${output}")
endif()

foreach(file IN LISTS counts)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "The training wrote no counts for ${file}: the instrumented objects' names "
                        "no longer match the real ones (configure with -DCHUHE_PGO=OFF to build without)")
  endif()
endforeach()
file(TOUCH "${STAMP}")
