# What "cmake --install" puts where (GNUInstallDirs; "--strip" strips the
# program), and the Debian package that "cpack -G DEB" makes from the same
# rules.

install(TARGETS kelmopad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page goes in compressed, as Debian keeps its manual pages.
set(manual_page ${CMAKE_BINARY_DIR}/kelmopad.1.gz)
add_custom_command(OUTPUT ${manual_page}
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/docs/kelmopad.1 > ${manual_page}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/kelmopad.1
    VERBATIM)
add_custom_target(kelmo_manual_page ALL DEPENDS ${manual_page})
install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The README with the pictures it shows, and the demo nodes to copy from.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
    FILES_MATCHING PATTERN "*.png" PATTERN "*.md")
install(DIRECTORY examples/drive_c DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
    PATTERN HATCH.BAT EXCLUDE
    PATTERN HATCH.KPD EXCLUDE)
install(DIRECTORY examples/linux_node DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples USE_SOURCE_PERMISSIONS)

# A build directory of an earlier version may still hold the address on
# localhost, which Debian refuses as no address at all.
if(KELMOPAD_MAINTAINER MATCHES "@localhost>$")
    unset(KELMOPAD_MAINTAINER CACHE)
endif()
set(KELMOPAD_MAINTAINER "kelmopad developers <kelmopad-devel@kelmopad.example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

# What Debian asks of every package's documentation: the copyright file in
# its machine-readable form, and the package's changelog, compressed.
install(FILES ${CMAKE_SOURCE_DIR}/tools/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(${CMAKE_SOURCE_DIR}/tools/debian/changelog.in ${CMAKE_BINARY_DIR}/changelog.Debian @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/changelog.Debian > ${changelog}
    DEPENDS ${CMAKE_BINARY_DIR}/changelog.Debian
    VERBATIM)
add_custom_target(kelmo_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/tools/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME kelmopad)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelmopad)
set(CPACK_PACKAGE_CONTACT ${KELMOPAD_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen form that hatches a file into a FidoNet file echo")
set(CPACK_PACKAGE_DESCRIPTION
"kelmopad is a text-mode front-end for hatching one file into a file echo of
a FidoNet-technology network. The sysop picks an echo, typed or from the echo
processor's area table, picks a file, typed or in a browser over DOS drives
mapped onto host directories, types a one-line description and confirms.
kelmopad then writes a DOS batch file of up to three command lines built from
the templates of its control file; running that batch file, in DOSBox for
example, copies the file into the echo's directory and hands it to the echo
processor.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libarchive is loaded by name when an archive is read, so dpkg-shlibdeps
# does not see it: the library the build was made against is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libarchive13 (>= ${ARCHIVE_VERSION})")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS dosbox)
include(CPack)
