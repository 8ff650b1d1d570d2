# Runs cmake/IniSetKey.cmake over a table of inputs and compares each result
# with what the installed settings file must hold: Database/Folder exactly
# once, right below [Database], every other line as it was.
#   cmake -DSCRIPT=.../IniSetKey.cmake -DWORK=<scratch folder> -P ini_set_key_cases.cmake
set(value "~/报刊订阅")

# name | input | expected output
set(case_names)
macro(add_case name input expected)
  list(APPEND case_names ${name})
  set(input_${name} "${input}")
  set(expected_${name} "${expected}")
endmacro()

add_case(keyMissing_insertedBelowHeader
  "[Database]\nPassword=abcdef\n\n[Site]\nAddress=http://a/\n"
  "[Database]\nFolder=${value}\nPassword=abcdef\n\n[Site]\nAddress=http://a/\n")
add_case(keyEmpty_replaced
  "[Database]\nPassword=abcdef\nFolder=\n"
  "[Database]\nFolder=${value}\nPassword=abcdef\n")
add_case(keyTwiceWithBlanks_keptOnce
  "[Database]\nFolder = /old\nPassword=abcdef\nFolder=/older\n"
  "[Database]\nFolder=${value}\nPassword=abcdef\n")
add_case(keyInOtherSection_leftAlone
  "[Other]\nFolder=keep\n[Database]\nPassword=abcdef\n"
  "[Other]\nFolder=keep\n[Database]\nFolder=${value}\nPassword=abcdef\n")
add_case(sectionMissing_appended
  "[Site]\nAddress=http://a/"
  "[Site]\nAddress=http://a/\n\n[Database]\nFolder=${value}\n")
add_case(specialCharacters_passThrough
  "[Database]\nPassword=a;b[c]\n[Product]\nTitle=报刊订阅系统 [1.0]; x\n"
  "[Database]\nFolder=${value}\nPassword=a;b[c]\n[Product]\nTitle=报刊订阅系统 [1.0]; x\n")
add_case(crlfInput_lfOutput
  "[Database]\r\nPassword=abcdef\r\n"
  "[Database]\nFolder=${value}\nPassword=abcdef\n")

set(failed 0)
file(MAKE_DIRECTORY "${WORK}")
foreach(name IN LISTS case_names)
  file(WRITE "${WORK}/${name}.in" "${input_${name}}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DIN=${WORK}/${name}.in -DOUT=${WORK}/${name}.out
            -DSECTION=Database -DKEY=Folder -DVALUE=${value} -P ${SCRIPT}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "FAIL ${name}: the script failed: ${err}")
    math(EXPR failed "${failed} + 1")
    continue()
  endif()
  file(READ "${WORK}/${name}.out" actual)
  if(NOT actual STREQUAL expected_${name})
    message(SEND_ERROR "FAIL ${name}:\n--- expected\n${expected_${name}}--- actual\n${actual}---")
    math(EXPR failed "${failed} + 1")
  elseif(EXISTS "${WORK}/${name}.out.tmp")
    message(SEND_ERROR "FAIL ${name}: the temporary file was left behind")
    math(EXPR failed "${failed} + 1")
  else()
    message(STATUS "PASS ${name}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed} case(s) failed")
endif()
