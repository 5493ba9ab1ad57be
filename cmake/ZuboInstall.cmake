# Installation and the Debian package: the clock, the skin tool, the bundled device template with
# the skins, the docs, a desktop entry and the icon that make_icon draws with the clock's own face.
include(GNUInstallDirs)
pkg_check_modules(ICON_PNG REQUIRED IMPORTED_TARGET libpng)

set(ZUBO_ICON_TOOL_LIBRARIES ${ZUBO_ALL_LIBRARIES})
list(REMOVE_ITEM ZUBO_ICON_TOOL_LIBRARIES platform_runtime)
file(GLOB icon_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/icon/*.cpp)
add_executable(make_icon ${icon_sources})
zubo_link(make_icon ${ZUBO_ICON_TOOL_LIBRARIES})
target_link_libraries(make_icon PRIVATE PkgConfig::ICON_PNG)

set(ZUBO_ICON_SIZES 48 64 128 256)
set(icon_files)
foreach(size ${ZUBO_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/zuboclock.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND make_icon ${size} ${icon}
    DEPENDS make_icon
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_files})

install(TARGETS zuboclock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET zuboclock_skin)
  install(TARGETS zuboclock_skin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The trailing slash installs the folder's contents, where the runner looks for them.
install(DIRECTORY ${CMAKE_BINARY_DIR}/device-template/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zuboclock/device-template)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zuboclock.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# An installed copy, run from another folder on a fresh home, uses the installed template.
add_test(NAME install_runs_from_any_folder
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/install_run_test.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zuboclock)
set(CPACK_PACKAGE_VENDOR "Zubo Clock")
set(CPACK_PACKAGE_CONTACT "Zubo Clock developers <zuboclock@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen analogue clock with skins on an emulated handheld")
set(CPACK_PACKAGE_DESCRIPTION "Zubo Clock shows the time as an analogue clock on an emulated 240 x 320 handheld screen, with a built-in face and skins; zuboclock-skin checks a skin folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The shared libraries (SDL2, libpng, FreeType, fontconfig, X11, the C++ runtime) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
