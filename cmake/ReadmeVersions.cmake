# The README's Installing section names the release files with their version and says which
# release is current: every version there must be VERSION, the one of project().
#   cmake -DREADME=README.md -DVERSION=1.0.0 -P ReadmeVersions.cmake
file(READ ${README} text)
string(REPLACE "\r" "" text "${text}")
string(FIND "${text}" "\n## Installing\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "README.md has no Installing section")
endif()
math(EXPR start "${start} + 1")
string(SUBSTRING "${text}" ${start} -1 section)
string(FIND "${section}" "\n## " end)
string(SUBSTRING "${section}" 0 ${end} section)
string(REGEX MATCHALL "[0-9]+\\.[0-9]+\\.[0-9]+" named "${section}")
list(REMOVE_DUPLICATES named)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT named STREQUAL VERSION OR
   NOT section MATCHES "\nThe current release is \\*\\*${version_pattern}\\*\\*")
  message(FATAL_ERROR "README.md: the Installing section must say \"The current release is "
    "**${VERSION}**\" and name no other version (it names ${named})")
endif()
