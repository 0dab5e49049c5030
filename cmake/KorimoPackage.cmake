# The Debian package: `make deb` (cpack -G DEB in the build folder) writes
# korimo_<version>_<arch>.deb there, holding what `make install` installs under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korimo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(KORIMO_PACKAGE_MAINTAINER "JPEG Korimo developers <korimo@localhost>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${KORIMO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese viewer and editor for JPEG photographs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
JPEG Korimo browses folders and ZIP/LZH archives as thumbnails, shows pictures with
zoom and a navigator, plays movies and sounds and runs slideshows with music.

Regions of a picture can be scrambled reversibly on up to three layers and saved as a
baseline JPEG that carries the masked blocks' original pixels enciphered with a key,
so that whoever has the key can restore the picture.

korimo-cli gives scripts the same codec, masks, filters and restore.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the programs link come from dpkg-shlibdeps; what is loaded at run time
# without a link is named here: the media back end's plugins, the Japanese font and
# Qt's own Japanese texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, \
fonts-ipafont-gothic, qt6-translations-l10n")
# MIDI background music needs the bad plugins' FluidSynth and a General MIDI soundfont;
# a Wayland session runs the window natively with Qt's Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "gstreamer1.0-plugins-bad, timgm6mb-soundfont | sf2-soundfont-gm, qt6-wayland")
include(CPack)
