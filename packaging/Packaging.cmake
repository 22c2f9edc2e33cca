# Install rules and the Debian package. Included from the top-level CMakeLists.txt;
# scripts/package builds the programs and the icons, then runs CPack on the optimised build.

include(GNUInstallDirs)

set(EMBER_PACKAGE_NAME tavelle-ember-editor)

# The programs under their command names, stripped: the build keeps the debug information.
install(PROGRAMS "$<TARGET_FILE:TavelleEmberEditor>" DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME tavelle-ember-editor)
install(PROGRAMS "$<TARGET_FILE:TavelleEmberEditorDemo>" DESTINATION ${CMAKE_INSTALL_BINDIR}
    RENAME tavelle-ember-editor-demo)
install(CODE "
    foreach(program tavelle-ember-editor tavelle-ember-editor-demo)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")

# The menu entry and its icon, drawn by the picture generator in the hicolor theme's sizes.
install(FILES "${PROJECT_SOURCE_DIR}/packaging/tavelle-ember-editor.desktop"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(EMBER_ICON_SIZES 32 48 64 128 256)
set(EMBER_ICON_DIR "${CMAKE_BINARY_DIR}/packaging/icons")
set(EMBER_ICON_FILES)
foreach(size IN LISTS EMBER_ICON_SIZES)
    list(APPEND EMBER_ICON_FILES "${EMBER_ICON_DIR}/${size}.png")
    install(FILES "${EMBER_ICON_DIR}/${size}.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${EMBER_PACKAGE_NAME}.png)
endforeach()

add_custom_command(OUTPUT ${EMBER_ICON_FILES}
    COMMAND ember_imagegen --icon "${EMBER_ICON_DIR}" ${EMBER_ICON_SIZES}
    DEPENDS ember_imagegen
    COMMENT "Drawing the application icon"
    VERBATIM)
add_custom_target(ember_icons DEPENDS ${EMBER_ICON_FILES})

# The licence, in Debian's machine-readable copyright format.
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${EMBER_PACKAGE_NAME})

# --- CPack: one .deb with both programs -----------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${EMBER_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Tavelle")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the Tavelle Ember tonewheel organ")
set(CPACK_PACKAGE_DESCRIPTION
    "Connects to the Tavelle Ember over USB MIDI, reads its whole memory and edits it live.\n\
Also installs tavelle-ember-editor-demo, the same editor with a simulated instrument.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${EMBER_PACKAGE_NAME})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tavelle Ember Editor developers <ember@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the programs link are found by dpkg-shlibdeps; the X libraries are opened at run
# time by the framework, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxcursor1, libxinerama1, libxrender1, libxrandr2")

include(CPack)
