# "cpack -G DEB" in a Release tree configured with -DCMAKE_INSTALL_PREFIX=/usr builds
# quillmark_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "Quillmark developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${QUILLMARK_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLMARK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLMARK_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries each program and module links come from the shared-library dependencies; Qt's
# WebP and TIFF readers, which a scan loads as plugins, and its Wayland platform (without it the
# app falls back to XWayland) are plugins the linker cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins, qt6-wayland")
# The folder opener and a Secret Service for the PIN and the guards' counters.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, gnome-keyring")
# The first line is the synopsis; CPack indents the rest and turns the empty line into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "offline vault for cryptocurrency recovery phrases
Quillmark seals BIP39 recovery phrases with AES-256-GCM under a
PBKDF2-HMAC-SHA512 key derived from a password, and writes each sealed
packet as a small JSON file into hidden .quillmark folders of the storage
locations the user picks (documents, USB sticks, added folders). It prints
packets as HTML or PDF sheets with a QR code, exports and imports backups,
guards each packet against password guessing and locks the app with a PIN.
It uses no server, no account and no network.

The package holds the desktop application and quillmark-cli, a command-line
tool that opens, checks and writes the same packets on a console.")
include(CPack)
