# The Debian package (cpack -G DEB): the installation above under /usr, with every package
# the programs need at run time. The libraries they link come from dpkg-shlibdeps; what they
# load by name (GStreamer's plug-ins, the soundfont, the fonts the
# layouts are measured with) is listed here, and tests/package checks the list against what
# the system actually loads.
set(CPACK_PACKAGE_NAME tulvex)
set(CPACK_PACKAGE_VENDOR "The Tulvex developers")
set(CPACK_PACKAGE_CONTACT ${TULVEX_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-file media player and playlist player")
# Debian shows the description on 80-column terminals: no line is longer than 79.
set(CPACK_PACKAGE_DESCRIPTION
  "TulvexMP plays one media file at a time (MP3, MIDI, WAV, AVI, MPEG, QuickTime,
Windows Media) with a seven-button bar, plays eight built-in animations and
shows a month calendar. Zolap keeps a list of MP3, WAV and MIDI files and plays
them one by one. Sample files to try them on are in /usr/share/tulvex/samples.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TULVEX_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, gstreamer1.0-x, gstreamer1.0-alsa, gstreamer1.0-pulseaudio, timgm6mb-soundfont | sf3-soundfont-gm, fonts-dejavu-core")
# The dialogs speak the user's language with Qt's catalogues and English without them; on a
# Wayland desktop the windows are Wayland's own with Qt's plug-in and the GL video sink,
# and go through XWayland without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland, gstreamer1.0-gl")
include(CPack)
