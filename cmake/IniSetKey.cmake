# Copies an INI file, setting one key of one section on the way:
#   cmake -DIN=in.ini -DOUT=out.ini -DSECTION=Database -DKEY=Folder -DVALUE=... -P IniSetKey.cmake
# The key is written right below the section's header; any line that already
# sets it in that section is dropped, so the result holds it exactly once
# whether or not the input had it. Other lines pass through unchanged.
foreach(arg IN ITEMS IN OUT SECTION KEY)
  if(NOT DEFINED ${arg} OR "${${arg}}" STREQUAL "")
    message(FATAL_ERROR "IniSetKey: -D${arg}= is missing")
  endif()
endforeach()

file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
if(NOT text MATCHES "\n$")
  string(APPEND text "\n")
endif()

# Walks the text line by line with string(FIND) rather than as a CMake list:
# a list would split values at ';' and treat '[' specially.
set(result "")
set(current "")
set(written FALSE)
while(NOT text STREQUAL "")
  string(FIND "${text}" "\n" nl)
  string(SUBSTRING "${text}" 0 ${nl} line)
  math(EXPR rest "${nl} + 1")
  string(SUBSTRING "${text}" ${rest} -1 text)
  string(STRIP "${line}" trimmed)
  if(trimmed MATCHES "^\\[(.*)\\]$")
    set(current "${CMAKE_MATCH_1}")
    string(APPEND result "${line}\n")
    if(current STREQUAL SECTION AND NOT written)
      string(APPEND result "${KEY}=${VALUE}\n")
      set(written TRUE)
    endif()
  elseif(current STREQUAL SECTION AND trimmed MATCHES "^${KEY}[ \t]*=")
    # the input's own value for the key: replaced by the line written above
  else()
    string(APPEND result "${line}\n")
  endif()
endwhile()
if(NOT written)
  string(APPEND result "\n[${SECTION}]\n${KEY}=${VALUE}\n")
endif()

# Written beside the target and renamed over it, so a failed run never leaves
# a half-written file that a later build would take as up to date.
file(WRITE "${OUT}.tmp" "${result}")
file(RENAME "${OUT}.tmp" "${OUT}")
