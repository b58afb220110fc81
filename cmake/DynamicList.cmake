# Writes a linker dynamic list of every symbol the module MODULE refers to or defines in
# its dynamic table: the executable exports those of them it holds, so that the module's
# calls reach the engine and its copies of shared inline code (function-local statics,
# type information) bind to the executable's single copy.
execute_process(COMMAND ${NM} -D --format=posix ${MODULE}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(out "{\n")
foreach(line ${lines})
  string(REGEX MATCH "^[^ ]+" name "${line}")
  if(name AND NOT name MATCHES "@")
    string(APPEND out "  \"${name}\";\n")
  endif()
endforeach()
string(APPEND out "};\n")
file(WRITE ${OUT}.new "${out}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
