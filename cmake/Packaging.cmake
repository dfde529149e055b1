# The release files, made by CPack from the install rules (scripts/package runs cpack in a
# build tree): for Windows a portable zip of the program and a 64-bit NSIS installer, for Linux
# a Debian package. Names and metadata take the version from project(), the one place it is set.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR Velquor)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check value (CRC-16) of HJ 212 packets")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/packaging/description.txt)
# An address that takes no mail (.invalid): problems go to the repository's issues (README).
set(CPACK_PACKAGE_CONTACT "HJ 212 check tool authors <maintainers@hj212-check.invalid>")
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_STRIP_FILES ON)

# LICENSE's holders and terms as Debian's machine-readable copyright file has them: the terms
# indented by one space, an empty line as " .".
function(hj212_debian_licence licence_file)
  file(READ ${licence_file} licence)
  if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line followed by the terms")
  endif()
  set(HJ212_COPYRIGHT ${CMAKE_MATCH_1} PARENT_SCOPE)
  string(STRIP "${CMAKE_MATCH_2}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  set(HJ212_LICENSE_TERMS " ${terms}" PARENT_SCOPE)
endfunction()

if(WIN32)
  # Users get the program only; the library's development files are for cmake --install.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};application;/")
  set(CPACK_GENERATOR ZIP NSIS64)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackPerGenerator.cmake)
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/windows/sorted_zip.cmake)
  # The licence beside the program and on the installer's licence page, with the line ends
  # that every Windows editor shows.
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE WIN32)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION . COMPONENT application)
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt)
  # The installer's script is ours (packaging/nsis/NSIS.template.in): its languages, and no
  # file times, so that the same files give the same installer.
  set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/nsis)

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
  # A font with Chinese characters, which Qt's libraries do not bring: without one every text
  # of the dialogs is a row of empty boxes. WenQuanYi first, the font the dialogs' layout is
  # measured with (the program takes the first installed of a few CJK fonts); shlibdeps adds
  # the libraries' dependencies to these.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
  # Qt's Wayland platform plugin, so that the program runs on a Wayland desktop natively
  # rather than through XWayland; without it Qt falls back to X11.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

  # Debian's rules for the tree (compressed manual pages, copyright, changelog) are applied
  # to the package only: `cmake --install` stays as the install rules say. The changelog is
  # CHANGES.md's (cmake/Release.cmake).
  hj212_debian_licence(${PROJECT_SOURCE_DIR}/LICENSE)
  configure_file(packaging/debian/copyright.in debian/copyright @ONLY)
  file(CONFIGURE OUTPUT debian/changelog CONTENT "${HJ212_DEBIAN_CHANGELOG}" @ONLY)
  set(CPACK_HJ212_DEBIAN_DOCS ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian/prepare_tree.cmake)
endif()

include(CPack)
