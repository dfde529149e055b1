# The release files, made by CPack from the install rules (scripts/package runs cpack in a
# build tree): for Windows a portable zip of the program and a 64-bit NSIS installer, for Linux
# a Debian package. Names and metadata take the version from project(), the one place it is set.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR Velquor)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check value (CRC-16) of HJ 212 packets")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
# The project's maintainers, at the address its commits carry.
set(CPACK_PACKAGE_CONTACT
  "Seed 5c9db482 maintainers <maintainers@users.noreply.c-seed-5c9db482.example>")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # Users get the program only; the library's development files are for cmake --install.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};application;/")
  set(CPACK_GENERATOR ZIP NSIS64)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackPerGenerator.cmake)

  # Without a version, so that a newer installer replaces the same folder and uninstall entry.
  set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
  # makensis builds a 32-bit installer, even for NSIS64, unless told the target.
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  # The names the program's own resources use: its caption for the Start menu (a name with
  # no "/", which would split the path), its product name for the uninstall entry.
  set(CPACK_NSIS_PACKAGE_NAME "CRC校验工具")
  set(CPACK_NSIS_DISPLAY_NAME "HJ/T212 校验工具")
  set(CPACK_NSIS_MENU_LINKS Hj212CheckTool.exe "CRC校验工具")
  set(CPACK_NSIS_INSTALLED_ICON_NAME Hj212CheckTool.exe)
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ui/res/check_tool.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/ui/res/check_tool.ico)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_NAME hj212-check)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

  # Debian's rules for the tree (compressed manual pages, copyright, changelog) are applied
  # to the package only: `cmake --install` stays as the install rules say.
  configure_file(packaging/debian/changelog.in debian/changelog @ONLY)
  set(CPACK_HJ212_DEBIAN_DOCS
    ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian/prepare_tree.cmake)
endif()

include(CPack)
