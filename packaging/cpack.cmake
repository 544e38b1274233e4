# The Debian package: fallorix_<version>-<revision>_<arch>.deb, installing under /usr, its
# library dependencies read off the binary by dpkg-shlibdeps. The build is reproducible: with
# SOURCE_DATE_EPOCH set, CPack stamps every file and archive member with that time.
set(CPACK_GENERATOR "DEB")
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME "fallorix")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_CONTACT "${FALLORIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game")
# Kept in lines of under 80 characters, as package tools show them.
set(CPACK_PACKAGE_DESCRIPTION [[
Fallorix is a small falling-block puzzle in one fixed-size window. Pieces
fall a row at a time down a board ten cells wide and fifteen high; shift and
turn them with the arrow keys so they fill whole rows. Every full row is
removed and earns 10 points.]])
set(CPACK_PACKAGE_HOMEPAGE_URL "${FALLORIX_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
# The package's own revision of this version; it starts again at 1 with each new version and
# matches the newest entry of packaging/debian/changelog.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FALLORIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its Wayland platform in a package of its own; without it the game runs through X11.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
