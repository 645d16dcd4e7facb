# Installing the desktop game and packing it: `cmake --install build --prefix DIR` puts the
# program in bin/, its data in share/dewfall/Assets (found from the program's own folder, see
# engine/platform/AssetFiles.h), a desktop entry and icons in share/; `cpack` in the build
# folder makes a .deb and a .tar.gz of the same.
include(${CMAKE_CURRENT_LIST_DIR}/YuriIcon.cmake)

install(TARGETS dewfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dewfall/Assets
  PATTERN Scripts EXCLUDE
  PATTERN DONOTDELETE EXCLUDE
  PATTERN src EXCLUDE
  PATTERN CMakeLists.txt EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/app/dewfall.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(DW_DESKTOP_ICONS)
foreach(size 64 128 256)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}/dewfall.png)
  dw_yuri_icon(${icon} ${size})
  list(APPEND DW_DESKTOP_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${DW_DESKTOP_ICONS})

set(CPACK_PACKAGE_NAME dewfall)
set(CPACK_PACKAGE_VENDOR "The Dewfall team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A 2D platform game: a spirit of dew against the spiders")
set(CPACK_PACKAGE_CONTACT "The Dewfall team")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_FILE_NAME dewfall-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font is read from the system's copy (DW_FONT_FILE).
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)

if(DW_BUILD_TESTS AND NOT DW_SANITIZE)
  add_test(NAME package.InstalledGamePlays
    COMMAND ${PROJECT_SOURCE_DIR}/tools/package_test.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:dewfall>)
endif()
