# Each README's Installing section names the release files with their version and says which
# release is current: every version there must be VERSION, the one of project().
#   cmake -DREADME=README.md -DVERSION=1.0.0 -P ReadmeVersions.cmake
# A README in another language names the section and the sentence in its words:
#   -DSECTION=安装 -DCURRENT=当前版本为
if(NOT DEFINED SECTION)
  set(SECTION "Installing")
endif()
if(NOT DEFINED CURRENT)
  set(CURRENT "The current release is")
endif()
get_filename_component(readme_name "${README}" NAME)
file(READ ${README} text)
string(REPLACE "\r" "" text "${text}")
string(FIND "${text}" "\n## ${SECTION}\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${readme_name} has no ${SECTION} section")
endif()
math(EXPR start "${start} + 1")
string(SUBSTRING "${text}" ${start} -1 section)
string(FIND "${section}" "\n## " end)
string(SUBSTRING "${section}" 0 ${end} section)
string(REGEX MATCHALL "[0-9]+\\.[0-9]+\\.[0-9]+" named "${section}")
list(REMOVE_DUPLICATES named)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT named STREQUAL VERSION OR NOT section MATCHES "\n${CURRENT} ?\\*\\*${version_pattern}\\*\\*")
  message(FATAL_ERROR "${readme_name}: the ${SECTION} section must say \"${CURRENT} "
    "**${VERSION}**\" and name no other version (it names ${named})")
endif()
