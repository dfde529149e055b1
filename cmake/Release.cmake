# The release history. CHANGES.md is the one place where a release's date and changes are
# written (its head gives the format); this makes from it, for the files that carry them:
#   HJ212_RELEASE_DATE        the newest release's date, YYYY-MM-DD (the manual pages' .TH)
#   HJ212_APPSTREAM_RELEASES  the AppStream entry's <release> elements, newest first
#   HJ212_DEBIAN_CHANGELOG    the Debian changelog, naming @CPACK_DEBIAN_PACKAGE_NAME@ and
#                             @CPACK_PACKAGE_CONTACT@, which cmake/Packaging.cmake fills in
# Configuring stops when the newest release is not the version of project(). (That the README
# names the same version is a test: tests/CMakeLists.txt.)

function(hj212_weekday year month day out)  # Sakamoto's method
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${weekday} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# One entry, "VERSION (YYYY-MM-DD)" and its items ("- " at the start of a line, continued on
# lines indented by two spaces), appended to the AppStream and Debian texts.
function(hj212_add_release entry)
  string(REGEX MATCH "^[^\n]*" heading "${entry}")
  if(NOT heading MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+) \\((([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]))\\)$")
    message(FATAL_ERROR "CHANGES.md: \"## ${heading}\" is not \"## VERSION (YYYY-MM-DD)\"")
  endif()
  set(version ${CMAKE_MATCH_1})
  set(date ${CMAKE_MATCH_2})
  set(year ${CMAKE_MATCH_3})
  set(day ${CMAKE_MATCH_5})
  math(EXPR month "1${CMAKE_MATCH_4} - 100")  # without the leading zero, which math() rejects
  math(EXPR day_of_month "1${day} - 100")
  if(month LESS 1 OR month GREATER 12 OR day_of_month LESS 1 OR day_of_month GREATER 31)
    message(FATAL_ERROR "CHANGES.md: ${date} is no date")
  endif()

  string(LENGTH "${heading}" heading_length)
  string(SUBSTRING "${entry}" ${heading_length} -1 body)
  string(STRIP "${body}" body)
  if(NOT body MATCHES "^- ")
    message(FATAL_ERROR "CHANGES.md: ${version} lists no change")
  endif()
  string(SUBSTRING "${body}" 2 -1 body)
  string(REPLACE "\n- " ";" items "${body}")
  set(debian_items "")
  set(appstream_items "")
  foreach(item IN LISTS items)
    string(REPLACE "\n  " "\n    " debian_item "${item}")
    string(APPEND debian_items "  * ${debian_item}\n")
    string(REPLACE "\n  " " " item "${item}")
    string(REPLACE "&" "&amp;" item "${item}")
    string(REPLACE "<" "&lt;" item "${item}")
    string(REPLACE ">" "&gt;" item "${item}")
    string(APPEND appstream_items "          <li>${item}</li>\n")
  endforeach()

  hj212_weekday(${year} ${month} ${day_of_month} weekday)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  string(APPEND appstream
    "    <release version=\"${version}\" date=\"${date}\">\n"
    "      <description>\n        <ul>\n${appstream_items}        </ul>\n      </description>\n"
    "    </release>\n")
  string(APPEND debian
    "@CPACK_DEBIAN_PACKAGE_NAME@ (${version}) unstable; urgency=medium\n\n${debian_items}\n"
    " -- @CPACK_PACKAGE_CONTACT@  ${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000\n\n")
  set(appstream "${appstream}" PARENT_SCOPE)
  set(debian "${debian}" PARENT_SCOPE)
  set(version ${version} PARENT_SCOPE)
  set(date ${date} PARENT_SCOPE)
endfunction()

function(hj212_read_release_history changes)
  # The text is cut into CMake lists, which ";" would cut too: it stands aside meanwhile as a
  # control character that no text holds.
  string(ASCII 30 entry_break)
  string(ASCII 31 semicolon)
  file(READ ${changes} text)
  string(REPLACE "\r" "" text "${text}")  # a checkout with CR LF line ends
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "\n## " "${entry_break}" text "${text}")
  string(REPLACE "${entry_break}" ";" entries "${text}")
  list(POP_FRONT entries)  # the head
  if(NOT entries)
    message(FATAL_ERROR "CHANGES.md has no release")
  endif()

  set(appstream "")
  set(debian "")
  foreach(entry IN LISTS entries)
    hj212_add_release("${entry}")
    if(NOT DEFINED newest_date)
      if(NOT version VERSION_EQUAL PROJECT_VERSION)
        message(FATAL_ERROR "CHANGES.md: the newest release is ${version}, project() says "
          "${PROJECT_VERSION}")
      endif()
      set(newest_date ${date})
    endif()
  endforeach()
  string(STRIP "${debian}" debian)
  string(REPLACE "${semicolon}" ";" appstream "${appstream}")
  string(REPLACE "${semicolon}" ";" debian "${debian}")
  set(HJ212_RELEASE_DATE ${newest_date} PARENT_SCOPE)
  set(HJ212_APPSTREAM_RELEASES "${appstream}" PARENT_SCOPE)
  set(HJ212_DEBIAN_CHANGELOG "${debian}\n" PARENT_SCOPE)
endfunction()

set(HJ212_CHANGES ${PROJECT_SOURCE_DIR}/CHANGES.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HJ212_CHANGES})
hj212_read_release_history(${HJ212_CHANGES})
