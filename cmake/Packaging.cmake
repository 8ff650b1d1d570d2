# Install rules and the Debian package (cpack -G DEB in the build folder).
#
# Installed layout (prefix /usr in the package):
#   bin/vedosys, bin/vedosys-cli
#   libexec/vedosys/vedosys-cli-print     vedosys-cli's page-drawing build, for print
#   /etc/vedosys/vedosys.ini              absolute: the program's system-wide fallback; a conffile
#   share/vedosys/vedosys.gdb             demo database, built from data/demo by vedosys-cli
#   share/vedosys/demo/*.csv              the demo catalogue it was built from
#   share/applications, share/metainfo, share/icons/hicolor
#   share/vedosys/guide/                  the user guide (Markdown and its images), read by F1
#   share/bash-completion/completions/vedosys-cli
#   share/man/man1/*.1.gz, share/doc/vedosys/{copyright,changelog.gz}
include(GNUInstallDirs)

set(VEDOSYS_APP_ID org.vedosys.Vedosys)
set(VEDOSYS_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(VEDOSYS_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
# Where the installed program looks for vedosys.gdb; the program expands ~ and
# creates the folder when it is missing.
set(VEDOSYS_INSTALLED_DATABASE_FOLDER "~/报刊订阅")

find_program(GZIP_PROGRAM gzip REQUIRED)

# --- generated files ---------------------------------------------------------

# The installed settings: config/vedosys.ini plus Database/Folder. The copy
# beside the build-tree executables keeps no folder, so the tests and
# scripts/demo go on working in the current directory.
set(installed_ini ${VEDOSYS_PACKAGING_DIR}/vedosys.ini)
add_custom_command(
  OUTPUT ${installed_ini}
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/config/vedosys.ini -DOUT=${installed_ini}
          -DSECTION=Database -DKEY=Folder -DVALUE=${VEDOSYS_INSTALLED_DATABASE_FOLDER}
          -P ${CMAKE_SOURCE_DIR}/cmake/IniSetKey.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/config/vedosys.ini ${CMAKE_SOURCE_DIR}/cmake/IniSetKey.cmake
  COMMENT "Writing the installed vedosys.ini"
  VERBATIM)

# The demo database, built by our own vedosys-cli with the build tree's
# settings, which hold the same password as the installed ones. Leak checking
# is off for this one run: in a sanitizer build a leak report would fail the
# build here instead of in the tests, where it belongs.
set(demo_catalogue ${CMAKE_SOURCE_DIR}/data/demo/POST.csv ${CMAKE_SOURCE_DIR}/data/demo/NOPOST.csv
                   ${CMAKE_SOURCE_DIR}/data/demo/POSTFOREIGN.csv)
set(demo_database ${CMAKE_BINARY_DIR}/share/vedosys.gdb)
add_custom_command(
  OUTPUT ${demo_database}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share
  COMMAND ${CMAKE_COMMAND} -E env VEDOSYS_CONFIG=${CMAKE_BINARY_DIR}/bin/vedosys.ini QT_QPA_PLATFORM=offscreen
          ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:vedosys-cli> makedb --catalogue ${CMAKE_SOURCE_DIR}/data/demo --out ${demo_database} --force
  DEPENDS vedosys-cli ${demo_catalogue} ${CMAKE_BINARY_DIR}/bin/vedosys.ini
  COMMENT "Building the demo database share/vedosys.gdb"
  VERBATIM)

# Man pages and the changelog, compressed as Debian wants them (-n: no name or
# time stamp inside, so the package comes out the same every time).
set(compressed_files)
foreach(source man/vedosys.1 man/vedosys-cli.1 changelog)
  get_filename_component(name ${source} NAME)
  set(copy ${VEDOSYS_PACKAGING_DIR}/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${VEDOSYS_DIST_DIR}/${source} ${copy}
    COMMAND ${GZIP_PROGRAM} -9nf ${copy}
    DEPENDS ${VEDOSYS_DIST_DIR}/${source}
    VERBATIM)
  list(APPEND compressed_files ${copy}.gz)
endforeach()

add_custom_target(vedosys_package_files ALL DEPENDS ${installed_ini} ${demo_database} ${compressed_files})

# --- install rules -----------------------------------------------------------

# Debian's hardening: relocations resolved at start and then made read-only.
foreach(program vedosys vedosys-cli vedosys-cli-print)
  target_link_options(${program} PRIVATE LINKER:-z,relro LINKER:-z,now)
endforeach()
install(TARGETS vedosys vedosys-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# vedosys-cli finds it at ../libexec/vedosys from its own folder.
install(TARGETS vedosys-cli-print RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/vedosys)

# Absolute on purpose: the program reads /etc/vedosys/vedosys.ini whatever the prefix.
install(FILES ${installed_ini} DESTINATION /etc/vedosys)

install(FILES ${demo_database} DESTINATION ${CMAKE_INSTALL_DATADIR}/vedosys)
install(FILES ${demo_catalogue} DESTINATION ${CMAKE_INSTALL_DATADIR}/vedosys/demo)

# The window's F1 viewer reads the Markdown with its relative image links.
install(FILES ${CMAKE_SOURCE_DIR}/docs/guide/user-guide.md ${CMAKE_SOURCE_DIR}/docs/guide/serials.md DESTINATION ${CMAKE_INSTALL_DATADIR}/vedosys/guide)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/guide/images DESTINATION ${CMAKE_INSTALL_DATADIR}/vedosys/guide
        FILES_MATCHING PATTERN "*.png")
install(FILES ${VEDOSYS_DIST_DIR}/completion/vedosys-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

install(FILES ${VEDOSYS_DIST_DIR}/${VEDOSYS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VEDOSYS_DIST_DIR}/${VEDOSYS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${VEDOSYS_DIST_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${VEDOSYS_DIST_DIR}/icons/${VEDOSYS_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

install(FILES ${VEDOSYS_PACKAGING_DIR}/vedosys.1.gz ${VEDOSYS_PACKAGING_DIR}/vedosys-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VEDOSYS_DIST_DIR}/copyright ${VEDOSYS_PACKAGING_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vedosys)

# --- the .deb ----------------------------------------------------------------

# dpkg keeps a changed conffile on upgrade instead of overwriting it.
file(WRITE ${VEDOSYS_PACKAGING_DIR}/conffiles "/etc/vedosys/vedosys.ini\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vedosys)
set(CPACK_PACKAGE_VENDOR "The vedosys team")
set(CPACK_PACKAGE_CONTACT "The vedosys team <team@vedosys.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "newspaper and periodical subscription orders (报刊订阅系统)")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop program with which a subscriber browses a catalogue of newspapers
and periodicals in three tables, searches it, and builds an order list for
the coming subscription year. The order list is printed with the customer's
details or exported as a spreadsheet. vedosys-cli builds the encrypted
database from CSV files and searches, exports and prints from the command
line. A demo database is included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vedosys.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Needed at run time but invisible to dpkg-shlibdeps: the Chinese fonts, Qt's
# Chinese translations and the platform plugins are loaded, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, fonts-noto-cjk, fonts-liberation2, qt6-translations-l10n, qt6-qpa-plugins")
# Without Qt's Wayland plugin a Wayland session runs the window through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${VEDOSYS_PACKAGING_DIR}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
