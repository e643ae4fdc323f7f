# Installing the game like any desktop program: the executable, its six data files, a desktop
# entry, icons drawn from the game's art, AppStream metadata, the manual page and the package
# documents; CPack turns the same install into a Debian package.
include(GNUInstallDirs)
set(APP_ID net.quorvane.Vornathel)
set(INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vornathel)
set(INSTALL_FULL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/vornathel)
set(DIST_DIR ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${DIST_DIR})

# The installed game looks for its data in the prefix it is built for, and beside itself. Only
# this one file is rebuilt when the prefix changes.
file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${INSTALL_FULL_DATA_DIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/hosts/install_paths.cpp PROPERTY COMPILE_DEFINITIONS
  VORNATHEL_INSTALL_DATA_DIR="${INSTALL_FULL_DATA_DIR}" VORNATHEL_DATA_FROM_BIN="${data_from_bin}")

# The icon in the sizes menus and software centres ask for, from the compiled portraits.
set(ICON_SIZES 16 24 32 48 64 128 256)
set(ICONS)
foreach(size ${ICON_SIZES})
  list(APPEND ICONS ${DIST_DIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${ICONS}
  COMMAND icons --data ${GAME_DIR} --out ${DIST_DIR}/icons --name ${APP_ID} ${ICON_SIZES}
  DEPENDS icons ${GAME_DIR}/krz-ret.dat
  COMMENT "Drawing the desktop icons"
  VERBATIM)

# The manual page names the data folder of this prefix; it and the changelog go compressed.
configure_file(${CMAKE_SOURCE_DIR}/dist/vornathel.6 ${DIST_DIR}/vornathel.6 @ONLY)
# The menu starts the game by its full path: a Debian package puts it in /usr/games, which a
# desktop session's PATH need not hold.
configure_file(${CMAKE_SOURCE_DIR}/dist/${APP_ID}.desktop ${DIST_DIR}/${APP_ID}.desktop @ONLY)
foreach(doc vornathel.6 changelog)
  if(doc STREQUAL "changelog")
    set(doc_source ${CMAKE_SOURCE_DIR}/dist/changelog)
  else()
    set(doc_source ${DIST_DIR}/${doc})
  endif()
  add_custom_command(
    OUTPUT ${DIST_DIR}/${doc}.gz
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${doc_source} ${DIST_DIR}/${doc}.gz
    DEPENDS ${doc_source}
    VERBATIM)
endforeach()

add_custom_target(dist_files ALL DEPENDS ${ICONS} ${DIST_DIR}/vornathel.6.gz ${DIST_DIR}/changelog.gz)
add_dependencies(dist_files game_data)

set(GAME_DATA_FILES KRZ-TILE.DAT KRZ-MAP.DAT KRZ-CHK.DAT krz-ret.dat krz-tex1.dat krz-tex2.dat)
list(TRANSFORM GAME_DATA_FILES PREPEND ${GAME_DIR}/)
install(TARGETS vornathel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${GAME_DATA_FILES} DESTINATION ${INSTALL_DATA_DIR})
install(FILES ${DIST_DIR}/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ICON_SIZES})
  install(FILES ${DIST_DIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${DIST_DIR}/vornathel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright ${DIST_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `make package` configures a build for the prefix /usr and runs cpack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornathel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_CONTACT "Quorvane <games@quorvane.net>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quorvane.net/vornathel/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down action game for a 16-colour PC display and the PC speaker")
# CPack puts the summary first and indents the rest, an empty line becoming " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "VORNATHEL 3 - Morvaleth. is a complete single-player, top-down action game
made for a 16-colour PC display and the PC speaker, played in a window
exactly as it played on its original machine.

Walk the hero over a world of 100 screens, talk to its people, open item
boxes, find heart containers, win the card and number games, beat the
bosses in their falling-star battles, gather the four crystals and face
Dharkan in his castle. Every text is in English and in Spanish.")
# The package is made from the targets `make package` builds, not from a build of everything.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)
