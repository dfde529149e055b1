# Run by cpack (CPACK_POST_BUILD_SCRIPTS) after each Windows package. CPack writes a zip's
# entries in the order in which the file system lists the folder, which differs from one file
# system to another (ext4 orders names by a hash seeded per file system): the zip is written
# again from the same folder, its entries in byte order (and, as CPack's, with the time of
# SOURCE_DATE_EPOCH when it is set).
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
get_filename_component(parent ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${parent} ${CPACK_TEMPORARY_DIRECTORY}/*)
list(SORT entries)
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE ${zip})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${entries}
    WORKING_DIRECTORY ${parent} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
