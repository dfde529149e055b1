# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the Debian package's tree once the install rules
# have filled it: what Debian asks of a package beyond what `cmake --install` puts in place.
# Manual pages are compressed; the package's doc folder has its copyright and, the package
# being native, its changelog. gzip -n stores no name or time, so the package is the same for
# the same input.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${usr}/share/doc/${CPACK_DEBIAN_PACKAGE_NAME})
file(COPY ${CPACK_HJ212_DEBIAN_DOCS} DESTINATION ${doc}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(GLOB_RECURSE pages ${usr}/share/man/*)
foreach(file IN LISTS pages ITEMS ${doc}/changelog)
  execute_process(COMMAND gzip -9n ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
