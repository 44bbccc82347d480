# The Debian package (cpack -G DEB, run by scripts/package). Its dependencies come from the
# shared libraries the programs link (dpkg-shlibdeps), plus what they load or start: the Qt SVG
# plugins for the icons, xdg-utils for opening files and folders; the outside encoders are
# recommended.
set(CPACK_PACKAGE_NAME "karvon-playlist-editor")
set(CPACK_PACKAGE_VERSION "${KRV_VERSION_LABEL}")
set(CPACK_PACKAGE_VENDOR "Karvon")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "playlist editor for large audio collections")
set(CPACK_PACKAGE_DESCRIPTION
    "Build one playlist from files, folders and other playlists (M3U, M3U8, PLS), see every\n"
    "item's stream properties and tags, reorder, sort, preview and save it. Includes the\n"
    "disc browser krvmp3fb and the Ogg Vorbis encoder audiocv.")
set(CPACK_PACKAGE_CONTACT "Karvon Playlist Editor developers <krvple30@users.noreply.github.com>"
    CACHE STRING "The package's maintainer")
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KRV_HOMEPAGE_URL}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "lame, flac, qt6-wayland")
set(CPACK_GENERATOR "DEB")
set(CPACK_STRIP_FILES ON)
include(CPack)
