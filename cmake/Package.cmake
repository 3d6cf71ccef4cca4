# The Debian package (cpack -G DEB in an optimised build): the program and the tool, their
# manual pages, the icon, the menu entry and the AppStream metadata, system-wide, with the
# copyright file and the changelog Debian asks for. The packaged program keeps each player's
# lists in the player's own folder (src/core/ProgramLocation.h), so an upgrade of the package
# reaches every player. scripts/package-check.sh builds it and runs Debian's checks on it.
include(GNUInstallDirs)
# cpack installs what is built and builds no more: the package needs the two programs and the
# compressed files (tavrolan_package_files), not every test program of the build folder.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(TAVROLAN_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(TAVROLAN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tavrolan)

# Manual pages and the changelog go compressed, without a time stamp, so that a rebuild of the
# same sources gives the same package.
set(TAVROLAN_COMPRESSED)
foreach(source tavrolan.1 tavrolan-tool.1 changelog)
  set(target ${CMAKE_BINARY_DIR}/packaging/${source}.gz)
  add_custom_command(OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9nc '${TAVROLAN_PACKAGING}/${source}' > '${target}'"
    DEPENDS ${TAVROLAN_PACKAGING}/${source} VERBATIM)
  list(APPEND TAVROLAN_COMPRESSED ${target})
endforeach()
add_custom_target(tavrolan_package_files ALL DEPENDS ${TAVROLAN_COMPRESSED})

install(TARGETS tavrolan tavrolan-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/tavrolan.1.gz
              ${CMAKE_BINARY_DIR}/packaging/tavrolan-tool.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TAVROLAN_PACKAGING}/copyright DESTINATION ${TAVROLAN_DOC_DIR})
# A native package: its changelog is the Debian changelog.
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${TAVROLAN_DOC_DIR})
install(FILES ${TAVROLAN_PACKAGING}/example.tavrolan.Tavrolan.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAVROLAN_PACKAGING}/example.tavrolan.Tavrolan.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/svg/MAINICON.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME tavrolan.svg)
install(FILES ${CMAKE_BINARY_DIR}/pictures/MAINICON@2x.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME tavrolan.png)

set(CPACK_PACKAGE_NAME tavrolan)
set(CPACK_PACKAGE_VENDOR "The Tavrolan developers")
set(CPACK_PACKAGE_CONTACT "The Tavrolan developers <support@tavrolan.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tavrolan developers <support@tavrolan.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "collection manager and army builder for HeroClix")
# cpack puts the summary on the first line of the description itself: this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tavrolan keeps a HeroClix player's collection: it shows every figure with its
combat dial, keeps inventories and trade lists, builds armies against a point
target and checks them against the inventory, and prints reports, a
tournament scorecard and a crib sheet.
.
The command-line tool tavrolan-tool does the same work without a window, for
scripts and club rosters. Each player's lists and settings live in a folder
of their own (~/Tavrolan by default).")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tavrolan.example/")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Folders and files as Debian installs them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
