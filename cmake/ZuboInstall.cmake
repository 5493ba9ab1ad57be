# Installation and the Debian package: the clock, the skin tool, the bundled device template with
# the skins, the docs and manual pages, a desktop entry, AppStream data, bash completion and the
# icons that make_icon draws with the clock's own face.
include(GNUInstallDirs)
pkg_check_modules(ICON_PNG REQUIRED IMPORTED_TARGET libpng)
find_program(ZUBO_GZIP gzip REQUIRED)

# The project's one address and home page: the package's maintainer, the changelog, the copyright
# file and the AppStream data all take them from here.
set(ZUBO_MAINTAINER "Zubo Clock maintainers <maintainers@zuboclock.org>")
set(ZUBO_HOMEPAGE "https://zuboclock.org")
set(ZUBO_APPSTREAM_ID org.zuboclock.zuboclock)
string(REGEX REPLACE "^.*<(.*)>$" "\\1" ZUBO_MAINTAINER_ADDRESS "${ZUBO_MAINTAINER}")
include(${CMAKE_SOURCE_DIR}/cmake/ZuboRelease.cmake)

set(ZUBO_ICON_TOOL_LIBRARIES ${ZUBO_ALL_LIBRARIES})
list(REMOVE_ITEM ZUBO_ICON_TOOL_LIBRARIES platform_runtime)
file(GLOB icon_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/icon/*.cpp)
add_executable(make_icon ${icon_sources})
zubo_link(make_icon ${ZUBO_ICON_TOOL_LIBRARIES})
target_link_libraries(make_icon PRIVATE PkgConfig::ICON_PNG)

# One PNG for each size of the hicolor theme that desktops ask for, and the SVG for any other.
set(ZUBO_ICON_SIZES 16 22 24 32 48 64 128 256 scalable)
set(icon_files)
foreach(size ${ZUBO_ICON_SIZES})
  if(size STREQUAL scalable)
    set(folder scalable)
    set(icon ${CMAKE_BINARY_DIR}/icons/${folder}/zuboclock.svg)
  else()
    set(folder ${size}x${size})
    set(icon ${CMAKE_BINARY_DIR}/icons/${folder}/zuboclock.png)
  endif()
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${folder}
    COMMAND make_icon ${size} ${icon}
    DEPENDS make_icon
    COMMENT "Drawing the ${folder} icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_files})

# Files that name the version, the release date or the project's address are filled in from here;
# the changelog and the manual pages are shipped compressed, as Debian ships them.
set(ZUBO_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${ZUBO_PACKAGING_DIR}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/zuboclock.metainfo.xml
               ${ZUBO_PACKAGING_DIR}/${ZUBO_APPSTREAM_ID}.metainfo.xml @ONLY)
set(ZUBO_MANUAL_PAGES zuboclock.1 zuboclock-skin.1)
set(compressed_files)
foreach(file changelog ${ZUBO_MANUAL_PAGES})
  if(file STREQUAL changelog)
    set(plain ${ZUBO_PACKAGING_DIR}/changelog)
  else()
    set(plain ${CMAKE_BINARY_DIR}/man/${file})
    configure_file(${CMAKE_SOURCE_DIR}/docs/man/${file} ${plain} @ONLY)
  endif()
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND ${ZUBO_GZIP} -9 -n -k -f ${plain}
    DEPENDS ${plain}
    COMMENT "Compressing ${file}")
  list(APPEND compressed_files ${plain}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_files})

install(TARGETS zuboclock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET zuboclock_skin)
  install(TARGETS zuboclock_skin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# A stripped install (the package's) also drops the compilers' notes, as Debian's own strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program zuboclock zuboclock-skin)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
    endforeach()
  endif()")
# The trailing slash installs the folder's contents, where the runner looks for them.
install(DIRECTORY ${CMAKE_BINARY_DIR}/device-template/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zuboclock/device-template)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/debian/copyright ${ZUBO_PACKAGING_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} FILES_MATCHING PATTERN "*.md" PATTERN "*.png" PATTERN man EXCLUDE)
foreach(page ${ZUBO_MANUAL_PAGES})
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The example SVG theme that the Zenith skin is imported from, for skin authors to start from.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/themes/zenith DESTINATION ${CMAKE_INSTALL_DATADIR}/zuboclock/themes)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zuboclock.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZUBO_PACKAGING_DIR}/${ZUBO_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/bash-completion/zuboclock ${CMAKE_SOURCE_DIR}/packaging/bash-completion/zuboclock-skin
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# An installed copy, run from another folder on a fresh home, uses the installed template.
if(BUILD_TESTING)
  add_test(NAME install_runs_from_any_folder
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/install_run_test.cmake)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zuboclock)
set(CPACK_PACKAGE_VENDOR "Zubo Clock")
set(CPACK_PACKAGE_CONTACT "${ZUBO_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZUBO_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analogue clock with skins on an emulated handheld screen")
file(READ ${CMAKE_SOURCE_DIR}/packaging/description.txt CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The programs are shipped stripped; the build tree keeps their debug information.
set(CPACK_STRIP_FILES ON)
# The shared libraries (SDL2, libpng, FreeType, fontconfig, X11, the C++ runtime) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
