# The Debian package (./package.sh, or cpack -G DEB in a build folder): what a
# system-wide install puts where, and the package's own metadata. A build that
# never packs is unchanged by this file.

include(GNUInstallDirs)

# Where the project has no address of its own yet, the metadata names this
# one; it is a placeholder, to be replaced by the real homepage.
set(LEDGERPINE_HOMEPAGE "https://ledgerpine.example.org" CACHE STRING "The program's homepage, named in the package's metadata")
# Software centres know the program by this name, the homepage's domain
# reversed; it changes with the homepage, and then never again.
set(LEDGERPINE_APPSTREAM_ID "org.example.ledgerpine" CACHE STRING "The program's AppStream component id")
set(LEDGERPINE_MAINTAINER "Ledgerpine developers <developers@ledgerpine.example.org>" CACHE STRING "The package's maintainer")

set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS ledgerpine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The template of a new application folder: what the program copies into a
# user's folder on the first start (it looks in <prefix>/share/ledgerpine).
install(FILES ${bundled_settings}/勘定科目 ${bundled_settings}/適用内容
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ledgerpine/設定)

# The menu entry names the program by its name on the PATH.
file(READ ${CMAKE_SOURCE_DIR}/desktop/ledgerpine.desktop.in desktop_entry)
string(REPLACE "Exec=\"@PROGRAM@\"" "Exec=ledgerpine" desktop_entry "${desktop_entry}")
file(GENERATE OUTPUT ${packaging_dir}/ledgerpine.desktop CONTENT "${desktop_entry}")
install(FILES ${packaging_dir}/ledgerpine.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Icons: the SVG, the small sizes drawn by hand, and larger sizes rendered from
# the SVG for menus and software centres that want pixels.
install(FILES ${CMAKE_SOURCE_DIR}/desktop/ledgerpine.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/ledgerpine-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ledgerpine.png)
endforeach()
set(rendered_icon_sizes 64 128 256)
set(rendered_icons)
foreach(size ${rendered_icon_sizes})
  list(APPEND rendered_icons ${packaging_dir}/icons/ledgerpine-${size}.png)
  install(FILES ${packaging_dir}/icons/ledgerpine-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ledgerpine.png)
endforeach()
add_executable(render-icon tools/render-icon.cpp)
target_link_libraries(render-icon PRIVATE Qt6::Gui)
add_custom_command(
  OUTPUT ${rendered_icons}
  COMMAND render-icon ${CMAKE_SOURCE_DIR}/desktop/ledgerpine.svg ${packaging_dir}/icons ${rendered_icon_sizes}
  DEPENDS render-icon ${CMAKE_SOURCE_DIR}/desktop/ledgerpine.svg
  COMMENT "Rendering the larger icons")

# AppStream metadata, for software centres.
configure_file(${CMAKE_SOURCE_DIR}/packaging/ledgerpine.metainfo.xml.in
               ${packaging_dir}/${LEDGERPINE_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${packaging_dir}/${LEDGERPINE_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages, English and Japanese, and the changelog, compressed as
# Debian keeps them (no name or time in the gzip header, so builds repeat).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)
function(compress source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  set(compressed ${compressed} ${output} PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY ${packaging_dir}/man/ja)
compress(${CMAKE_SOURCE_DIR}/packaging/ledgerpine.1 ${packaging_dir}/man/ledgerpine.1.gz)
compress(${CMAKE_SOURCE_DIR}/packaging/ledgerpine.ja.1 ${packaging_dir}/man/ja/ledgerpine.1.gz)
compress(${CMAKE_SOURCE_DIR}/packaging/changelog ${packaging_dir}/changelog.gz)
add_custom_target(package-files ALL DEPENDS ${compressed} ${rendered_icons})
install(FILES ${packaging_dir}/man/ledgerpine.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_dir}/man/ja/ledgerpine.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${packaging_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ledgerpine)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ledgerpine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LEDGERPINE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LEDGERPINE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program links come from dpkg-shlibdeps; what it loads or
# draws with at run time is named here: the SVG plugins for its icon, Qt's
# Japanese texts for the standard dialogs, and the Japanese fonts of the
# screen and the printed slip.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "keying in, checking and printing Japanese transfer slips
Ledgerpine (振替伝票) keys in the day's journal rows of Japanese transfer
vouchers in a six-column grid: debit amount, debit account, description,
mark, credit account and credit amount. Account titles and descriptions
come from button panels or by code. Every row and the balance are checked
before a save; each month is kept in one binary file in the MacJapanese
encoding, compatible with files from an old Mac. Slips that another
program leaves in a folder are taken in, and slips, account totals and
ledgers are printed on ruled pages.")
include(CPack)
