# Installing the game: the program, its content, the menu entry with its icons and the AppStream
# entry, in the places the freedesktop rules give; and CPack's Debian package of all that.
include(GNUInstallDirs)

set(ZR_APP_ID org.zadarevu.ZadaRevu)
install(TARGETS zadarevu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program finds this folder from its own place (platform/device/ContentFolder).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zadarevu/content)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/${ZR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/content/icons/icon_small.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME ${ZR_APP_ID}.png)
install(FILES ${PROJECT_SOURCE_DIR}/content/icons/icon_large.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${ZR_APP_ID}.png)
set(ZR_RELEASE_DATE "2026-12-25" CACHE STRING "Date of this release, for the AppStream entry")
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/${ZR_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/${ZR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${ZR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zadarevu)
set(CPACK_PACKAGE_VENDOR "Zada & Revu")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D diagonal-swipe puzzle game for two characters")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zadarevu)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zada & Revu developers <dev@zadarevu.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the program links are read off it; the fonts it draws text with are files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
include(CPack)
