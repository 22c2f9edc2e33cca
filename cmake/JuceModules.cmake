# Builds a static library from JUCE modules without pulling in the modules they depend on,
# so that the core and the GUI libraries each compile their own modules exactly once.
# Every module compiled anywhere in the project sees the same settings below.

set(EMBER_JUCE_DEFINITIONS
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_JACK=0
    JUCE_ALSA=1
    JUCE_USE_XSHM=1
    $<IF:$<CONFIG:Debug>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>)

find_package(PkgConfig REQUIRED)

function(ember_add_juce_module_library target)
    add_library(${target} STATIC)
    target_include_directories(${target} SYSTEM PUBLIC "${JUCE_MODULES_DIR}")
    target_compile_definitions(${target} PUBLIC ${EMBER_JUCE_DEFINITIONS})
    target_link_libraries(${target} PUBLIC juce::juce_recommended_config_flags)

    foreach(module IN LISTS ARGN)
        if(APPLE AND EXISTS "${JUCE_MODULES_DIR}/${module}/${module}.mm")
            target_sources(${target} PRIVATE "${JUCE_MODULES_DIR}/${module}/${module}.mm")
        else()
            target_sources(${target} PRIVATE "${JUCE_MODULES_DIR}/${module}/${module}.cpp")
        endif()
        target_compile_definitions(${target} PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
    endforeach()

    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        if("juce_core" IN_LIST ARGN)
            # Debian's JUCE builds against the system's zlib, libpng and libjpeg.
            find_package(Threads REQUIRED)
            pkg_check_modules(EMBER_ZLIB REQUIRED IMPORTED_TARGET zlib)
            target_link_libraries(${target} PUBLIC Threads::Threads dl rt atomic PkgConfig::EMBER_ZLIB)
        endif()
        if("juce_audio_devices" IN_LIST ARGN)
            pkg_check_modules(EMBER_ALSA REQUIRED IMPORTED_TARGET alsa)
            target_link_libraries(${target} PUBLIC PkgConfig::EMBER_ALSA)
        endif()
        if("juce_graphics" IN_LIST ARGN)
            pkg_check_modules(EMBER_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
            pkg_check_modules(EMBER_IMAGE_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg)
            target_link_libraries(${target} PUBLIC PkgConfig::EMBER_FREETYPE PkgConfig::EMBER_IMAGE_LIBS ember_juce_core)
        endif()
    endif()
endfunction()
