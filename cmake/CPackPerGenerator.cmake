# Read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE): the installer is named as one,
# so that it is not taken for the program beside the zip.
if(CPACK_GENERATOR STREQUAL "NSIS64")
  string(APPEND CPACK_PACKAGE_FILE_NAME -setup)
endif()
