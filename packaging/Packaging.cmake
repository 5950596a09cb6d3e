# `make package`: a Debian package by CPack, its dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_CONTACT "The Vantrel developers <maintainers@vantrel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chance of winning the patience game Vantrel, by simulation")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantrel is a one-deck patience game: the ranks Ace to King are called in a\n\
cycle while the stock is turned, a card of the called rank leaves the stock,\n\
and a set number of passes in a row without a hit lose the game.\n\
.\n\
This package plays the game millions of times to estimate the chance of a\n\
win, in a desktop window (vantrel) or on the command line (vantrel-sim, with\n\
text or JSON output), and replays any winning deal turn by turn.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# "math": a chance estimated by simulation. Section games would call for /usr/games, which is
# not on root's PATH.
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vantrel.example.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts the window asks for by name (Liberation Sans stands in for Arial).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
