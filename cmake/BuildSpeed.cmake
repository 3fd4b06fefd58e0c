# Build time. Precompiled headers: the Qt and standard library headers that most sources include
# are parsed once per target instead of once per source. Applied to every C++ library and
# executable of the build with more than a couple of sources, after all of them are defined (so
# that new targets get them too): the Qt Core and standard set everywhere, the Widgets set where Qt
# Widgets is linked, Google Test and Qt Test where they are. DIALMAP_PCH=OFF builds without them.
# Test code: the executables defined below tests/ are compiled with DIALMAP_TEST_COMPILE_OPTIONS in
# a RelWithDebInfo build (-O1 -g1: half the compile time of -O2 -g; backtraces keep file and line).
# The code under test, in the libraries, keeps the build type's flags.
option(DIALMAP_PCH "Precompile the Qt, standard library and test framework headers" ON)
set(DIALMAP_TEST_COMPILE_OPTIONS "-O1;-g1" CACHE STRING
    "Compile options of the test executables and their support code in a RelWithDebInfo build")

set(dialmap_pch_core
    <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <optional> <set> <span>
    <string> <string_view> <utility> <vector>
    <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QObject> <QString> <QStringList>
    <QTimer>)
set(dialmap_pch_widgets
    <QApplication> <QComboBox> <QDialog> <QHeaderView> <QLabel> <QLineEdit> <QPushButton>
    <QTreeWidget> <QWidget>)
set(dialmap_pch_gtest <gtest/gtest.h>)
set(dialmap_pch_qttest <QTest>)

# The targets that TARGET links, directly or through the libraries of this build (a closure of
# names; Qt6::Widgets through dialmap_ui, for example), in OUT.
function(dialmap_link_closure target out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(NOT TARGET ${current} OR current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(type ${current} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            # $<LINK_ONLY:X> and the like: the name inside.
            string(REGEX REPLACE "^\\$<[A-Z_]+:([^>]+)>$" "\\1" link "${link}")
            if(TARGET ${link})
                get_target_property(aliased ${link} ALIASED_TARGET)
                if(aliased)
                    set(link ${aliased})
                endif()
                list(APPEND queue ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(dialmap_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        dialmap_targets_below(${subdir} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(dialmap_build_speed)
    set(widgets_target "")
    if(TARGET Qt6::Widgets)
        get_target_property(widgets_target Qt6::Widgets ALIASED_TARGET)
    endif()
    dialmap_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(source_dir ${target} SOURCE_DIR)
        # Executables only: the support libraries are linked by the benchmarks too, whose
        # figures must not depend on which copy of an inline function the linker keeps.
        if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" AND type STREQUAL "EXECUTABLE" AND
           source_dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
            target_compile_options(${target} PRIVATE ${DIALMAP_TEST_COMPILE_OPTIONS})
        endif()
        if(NOT DIALMAP_PCH)
            continue()
        endif()
        # A PCH costs about as much as two sources: not worth it for one or two.
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
        list(LENGTH sources count)
        if(count LESS 3)
            continue()
        endif()
        dialmap_link_closure(${target} closure)
        set(headers ${dialmap_pch_core})
        if(TARGET Qt6::Widgets AND (Qt6::Widgets IN_LIST closure OR
                                    (widgets_target AND widgets_target IN_LIST closure)))
            list(APPEND headers ${dialmap_pch_widgets})
        endif()
        foreach(kind gtest qttest)
            set(found FALSE)
            foreach(name IN LISTS closure)
                if((kind STREQUAL "gtest" AND name MATCHES "^(GTest::gtest|GTest::GTest|gtest)$") OR
                   (kind STREQUAL "qttest" AND name MATCHES "^Qt6::Test$|^Qt::Test$"))
                    set(found TRUE)
                endif()
            endforeach()
            if(found)
                list(APPEND headers ${dialmap_pch_${kind}})
            endif()
        endforeach()
        # C++ only: the build has no C sources.
        target_precompile_headers(${target} PRIVATE ${headers})
        if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            # No time stamp in clang's PCH, so that the compiler cache can reuse what uses it.
            target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
        endif()
    endforeach()
endfunction()
